#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "tests/support/PhysicsScene.h"

namespace engine {
namespace {

// A row of unit boxes along +X at x = 2, 4, 6: "near" on layer 0, "trigger" a trigger, "far" on layer 8.
class QueryTest : public testing::PhysicsScene {
protected:
    void SetUp() override {
        nearBox = Box("near", {2.0f, 0.0f, 0.0f}, Vector3::one, false);
        trigger = Box("trigger", {4.0f, 0.0f, 0.0f}, Vector3::one, false);
        trigger->GetComponent<BoxCollider>()->isTrigger = true;
        farBox = Box("far", {6.0f, 0.0f, 0.0f}, Vector3::one, false);
        farBox->SetLayer(8);
    }
    GameObject* nearBox = nullptr;
    GameObject* trigger = nullptr;
    GameObject* farBox = nullptr;
};

TEST_F(QueryTest, RaycastHitTable) {
    struct Case {
        const char* name;
        Vector3 origin;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {"nearest", {0, 0, 0}, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, "near", 1.5f},
        {"mask skips layer 0", {0, 0, 0}, 1 << 8, QueryTriggerInteraction::UseGlobal, "far", 5.5f},
        {"global setting hits triggers",
         {3, 0, 0},
         Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal,
         "trigger",
         0.5f},
        {"ignore triggers", {3, 0, 0}, Physics::AllLayers, QueryTriggerInteraction::Ignore, "far", 2.5f},
        {"start inside is not reported",
         {2, 0, 0},
         Physics::AllLayers,
         QueryTriggerInteraction::Ignore,
         "far",
         3.5f},
        {"mask of zero", {0, 0, 0}, 0, QueryTriggerInteraction::Collide, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, Vector3::right, hit, 100.0f, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider()->name(), c.expected);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            EXPECT_NEAR(hit.point.x, c.origin.x + c.distance, 1e-3f);
            EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
            EXPECT_EQ(hit.transform(), hit.collider()->transform());
        }
    }
}

TEST_F(QueryTest, RaycastEdgeCases) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::right, hit, 1.0f)) << "too short";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::right, hit, 0.0f));
    EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, Vector3::right, hit));
    // Layer 2 is left out of the default mask.
    nearBox->SetLayer(2);
    Step();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right, hit, 100.0f));
    EXPECT_EQ(hit.collider()->name(), "trigger");
}

TEST_F(QueryTest, RaycastAllIsSortedAndLinecastStopsAtTheEnd) {
    const auto hits = Physics::RaycastAll({0, 0, 0}, Vector3::right, 100.0f, Physics::AllLayers);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider()->name(), "near");
    EXPECT_EQ(hits[1].collider()->name(), "trigger");
    EXPECT_EQ(hits[2].collider()->name(), "far");
    std::array<RaycastHit, 2> two;
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, Vector3::right), two, 100.0f, Physics::AllLayers), 2);
    EXPECT_EQ(two[1].collider()->name(), "trigger");
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {1.4f, 0, 0}));
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {1.6f, 0, 0}));
}

TEST_F(QueryTest, QueriesSeeTransformWritesAtOnceAndHitsKeepCheckedHandles) {
    nearBox->transform()->SetPosition({2.0f, 10.0f, 0.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::right, hit, 100.0f));
    EXPECT_EQ(hit.collider()->name(), "near");
    DestroyImmediate(nearBox);
    EXPECT_EQ(hit.collider(), nullptr);
    EXPECT_EQ(hit.transform(), nullptr);
}

TEST_F(QueryTest, RayReportsTheBodyAndItsTransform) {
    GameObject* body = Box("body", {0.0f, 20.0f, 0.0f});
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(body->transform(), false);
    child->transform()->SetLocalPosition({2.0f, 0.0f, 0.0f});
    child->AddComponent<SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2.0f, 25.0f, 0.0f}, Vector3::down, hit, 100.0f));
    EXPECT_EQ(hit.collider()->name(), "child");
    EXPECT_EQ(hit.rigidbody(), body->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform(), body->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(QueryTest, SphereCastReportsTheCentreTravelAndSkipsWhatItStartsIn) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::right, hit, 100.0f, Physics::AllLayers));
    EXPECT_EQ(hit.collider()->name(), "near");
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-2f);
    ASSERT_TRUE(Physics::SphereCast({1.2f, 0, 0}, 0.5f, Vector3::right, hit, 100.0f, Physics::AllLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider()->name(), "far");
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.5f, Vector3::right, 100.0f, Physics::AllLayers).size(), 3u);
    ASSERT_TRUE(Physics::CapsuleCast({0, -0.5f, 0}, {0, 0.5f, 0}, 0.25f, Vector3::right, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 1.25f, 1e-3f);
}

TEST_F(QueryTest, OverlapsReportEachColliderOnceInCreationOrder) {
    struct Case {
        const char* name;
        Vector3 center;
        float radius;
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"inside one", {2, 0, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, {"near"}},
        {"touching two",
         {3, 0, 0},
         0.6f,
         Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal,
         {"near", "trigger"}},
        {"triggers ignored", {3, 0, 0}, 0.6f, Physics::AllLayers, QueryTriggerInteraction::Ignore, {"near"}},
        {"corner gap", {2.6f, 0.6f, 0.6f}, 0.15f, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, {}},
        {"all, masked", {4, 0, 0}, 3.0f, 1 << 8, QueryTriggerInteraction::UseGlobal, {"far"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> names;
        for (Collider* collider : Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers)) {
            names.push_back(collider->name());
        }
        EXPECT_EQ(names, c.expected);
    }
    EXPECT_TRUE(Physics::CheckSphere({2, 0, 0}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.4f));
    EXPECT_EQ(Physics::OverlapBox({4, 0, 0}, {1.6f, 0.1f, 0.1f}).size(), 3u);
    EXPECT_EQ(Physics::OverlapCapsule({2, -3, 0}, {2, 3, 0}, 0.1f).size(), 1u);
}

TEST_F(QueryTest, DisabledAndZeroScaleCollidersAreNeverReported) {
    nearBox->GetComponent<BoxCollider>()->SetEnabled(false);
    farBox->transform()->SetLocalScale({1.0f, 0.0f, 1.0f});
    Step();
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, Vector3::right, 100.0f, Physics::AllLayers).size(), 1u);
    farBox->transform()->SetLocalScale(Vector3::one);
    Step();
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, Vector3::right, 100.0f, Physics::AllLayers).size(), 2u);
}

TEST_F(QueryTest, ClosestPointAndBoundsPerShape) {
    auto* box = nearBox->GetComponent<BoxCollider>();
    EXPECT_EQ(box->ClosestPoint({0, 0, 0}), Vector3(1.5f, 0.0f, 0.0f));
    EXPECT_EQ(box->ClosestPoint({2.1f, 0.1f, 0}), Vector3(2.1f, 0.1f, 0.0f)) << "inside";
    GameObject* ball = Ball("ball", {0, 10, 0}, 0.5f, false);
    EXPECT_EQ(ball->GetComponent<SphereCollider>()->ClosestPoint({0, 13, 0}), Vector3(0.0f, 10.5f, 0.0f));
    GameObject* pill = GameObject::Create("pill");
    pill->transform()->SetPosition({0, -10, 0});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->direction = 2;  // along Z, 2 m long, radius 0.5
    EXPECT_EQ(capsule->ClosestPoint({0, -10, 5}), Vector3(0.0f, -10.0f, 1.0f));
    EXPECT_EQ(capsule->ClosestPoint({3, -10, 0.2f}), Vector3(0.5f, -10.0f, 0.2f));
    const Bounds bounds = capsule->bounds();
    EXPECT_NEAR(bounds.size().z, 2.0f, 1e-3f);
    EXPECT_NEAR(bounds.size().x, 1.0f, 1e-3f);
}

TEST_F(QueryTest, ConvexAndTriangleMeshes) {
    GameObject* hull = GameObject::Create("hull");
    hull->transform()->SetPosition({0, 30, 0});
    auto* convex = hull->AddComponent<MeshCollider>();
    convex->convex = true;
    convex->vertices = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                        {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, 20, 0});
    auto* mesh = ground->AddComponent<MeshCollider>();
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 35, 0}, Vector3::down, hit, 100.0f));
    EXPECT_EQ(hit.collider(), convex);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
    ASSERT_TRUE(Physics::Raycast({0, 28, 0}, Vector3::down, hit, 100.0f));
    EXPECT_EQ(hit.collider(), mesh);
    EXPECT_NEAR(hit.point.y, 20.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere({0, 30, 0}, 0.2f).size(), 1u) << "inside the hull";
    EXPECT_EQ(Physics::OverlapSphere({4, 20.1f, 4}, 0.2f).size(), 1u) << "on the triangle mesh";
}

TEST_F(QueryTest, MeshColliderUsesItsSharedMesh) {
    std::unique_ptr<Mesh> quad = Mesh::Create("quad");
    quad->SetVertices({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}});
    quad->SetTriangles({0, 2, 1, 0, 3, 2});
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, 20, 0});
    auto* collider = ground->AddComponent<MeshCollider>();
    collider->sharedMesh = quad.get();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({4, 28, 4}, Vector3::down, hit, 100.0f));
    EXPECT_EQ(hit.collider(), collider);
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);

    // Another mesh, one triangle 2 m higher covering only x + z < 0: rebuilt at the next step.
    std::unique_ptr<Mesh> ramp = Mesh::Create("ramp");
    ramp->SetVertices({{-5, 2, -5}, {5, 2, -5}, {-5, 2, 5}});
    ramp->SetTriangles({0, 2, 1});
    collider->sharedMesh = ramp.get();
    Step();
    EXPECT_FALSE(Physics::Raycast({4, 28, 4}, Vector3::down, hit, 100.0f));
    ASSERT_TRUE(Physics::Raycast({-4, 28, -4}, Vector3::down, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);

    // A destroyed mesh leaves the collider with its own (empty) lists: no shape.
    ramp.reset();
    Step();
    EXPECT_FALSE(Physics::Raycast({-4, 28, -4}, Vector3::down, hit, 100.0f));
}

TEST_F(QueryTest, ComputePenetrationGivesTheSeparatingMove) {
    auto* a = nearBox->GetComponent<BoxCollider>();
    auto* b = farBox->GetComponent<BoxCollider>();
    Vector3 direction;
    float distance = 0.0f;
    ASSERT_TRUE(Physics::ComputePenetration(a, {0, 0, 0}, Quaternion::identity, b, {0.8f, 0, 0},
                                            Quaternion::identity, direction, distance));
    EXPECT_NEAR(distance, 0.2f, 1e-3f);
    EXPECT_NEAR(direction.x, -1.0f, 1e-3f);
    EXPECT_FALSE(Physics::ComputePenetration(a, {0, 0, 0}, Quaternion::identity, b, {3, 0, 0},
                                             Quaternion::identity, direction, distance));
}

}  // namespace
}  // namespace engine
