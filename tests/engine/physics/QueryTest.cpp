/*
 * Checks the physics queries against shapes whose answers can be worked out by hand: rays, sphere
 * and capsule casts, overlaps, closest points and penetration. Each test starts from the same
 * three boxes, adds shapes of its own away from that row, and compares the reported collider,
 * distance, point or normal with the geometry. Many tests are tables run through one loop, with a
 * trace naming the failing case. Others change transforms, layers, sizes or meshes between
 * queries, and whether they call Step() first is part of what they check.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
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
    // The boxes are 1 m wide, so their near faces lie at x = 1.5, 3.5 and 5.5 and their far faces
    // at 2.5, 4.5 and 6.5. Nearly every expected distance in the tests below is counted from these
    // faces. The last argument is false here; tests that use a Rigidbody leave it out.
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

// Casts along +X, so each expected distance is the near face of the box minus the start. From x =
// 3 the trigger is 3.5 - 3 = 0.5 away, and with triggers ignored "far" is 5.5 - 3 = 2.5 away. From
// x = 2 the ray starts inside "near", which is passed over, leaving "far" at 3.5.
TEST_F(QueryTest, RaycastHitTable) {
    struct Case {
        const char* name;
        Vector3 origin;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    // clang-format off
    const Case cases[] = {
        {.name = "nearest", .origin = {0, 0, 0}, .mask = Physics::AllLayers,
         .triggers = QueryTriggerInteraction::UseGlobal, .expected = "near", .distance = 1.5f},
        {.name = "mask skips layer 0", .origin = {0, 0, 0}, .mask = 1 << 8,
         .triggers = QueryTriggerInteraction::UseGlobal, .expected = "far", .distance = 5.5f},
        {.name = "global setting hits triggers", .origin = {3, 0, 0}, .mask = Physics::AllLayers,
         .triggers = QueryTriggerInteraction::UseGlobal, .expected = "trigger", .distance = 0.5f},
        {.name = "ignore triggers", .origin = {3, 0, 0}, .mask = Physics::AllLayers,
         .triggers = QueryTriggerInteraction::Ignore, .expected = "far", .distance = 2.5f},
        {.name = "start inside is not reported", .origin = {2, 0, 0}, .mask = Physics::AllLayers,
         .triggers = QueryTriggerInteraction::Ignore, .expected = "far", .distance = 3.5f},
        {.name = "mask of zero", .origin = {0, 0, 0}, .mask = 0, .triggers = QueryTriggerInteraction::Collide,
         .expected = nullptr, .distance = 0.0f},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, Vector3::right, hit, 100.0f, c.mask, c.triggers);
        // ASSERT ends the whole test on a mismatch, so the cases after a wrong one do not run. It
        // also guarantees that the expected name is not null in the block below.
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider()->name(), c.expected);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            // The ray runs along +X with unit length, so the hit point is the start plus the
            // distance. The normal faces back towards the start, hence -1 in x.
            EXPECT_NEAR(hit.point.x, c.origin.x + c.distance, 1e-3f);
            EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
            // The hit boxes have no parent body, so the reported transform is that of the collider
            // itself. RayReportsTheBodyAndItsTransform covers the case where the two differ.
            EXPECT_EQ(hit.transform(), hit.collider()->transform());
        }
    }
}

// Input that cannot hit gives false: a zero direction, a length of 1 m when the first face is at
// 1.5 m, a length of zero and an origin that is not a number.
TEST_F(QueryTest, RaycastEdgeCases) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::right, hit, 1.0f)) << "too short";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::right, hit, 0.0f));
    EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, Vector3::right, hit));
    // Layer 2 is left out of the default mask.
    nearBox->SetLayer(2);
    // After the step, the ray below passes no mask, so "near" on layer 2 is skipped and the
    // trigger behind it becomes the first hit.
    Step();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right, hit, 100.0f));
    EXPECT_EQ(hit.collider()->name(), "trigger");
}

// A teleport arc steps in centimetre rays, each starting where the last one ended.
TEST_F(QueryTest, ShortRaysStartingJustOffASurfaceHitItAndNothingBehindThem) {
    // Ball, pill and "near" share the centre x = 2 and a half width of 0.5, at y = 3, 6 and 0. A
    // ray along +X at the height of each centre therefore meets the surface at x = 1.5 and leaves
    // it at 2.5.
    Ball("ball", {2.0f, 3.0f, 0.0f}, 0.5f, false);
    GameObject* pill = GameObject::Create("pill");
    pill->transform()->SetPosition({2.0f, 6.0f, 0.0f});
    // The capsule is 2 m long and upright, so the centre of its upper end sphere is at y = 6.5. A
    // ray at y = 6.9 passes 0.4 above that centre, where the half width is sqrt(0.25 - 0.16) =
    // 0.3, which puts the surface at x = 2 - 0.3 = 1.7.
    pill->AddComponent<CapsuleCollider>()->radius = 0.5f;
    struct Case {
        const char* name;
        Vector3 origin;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    // clang-format off
    const Case cases[] = {
        {.name = "box 2 mm ahead", .origin = {1.498f, 0.0f, 0.0f}, .expected = "near", .distance = 0.002f},
        {.name = "sphere 2 mm ahead", .origin = {1.498f, 3.0f, 0.0f}, .expected = "ball", .distance = 0.002f},
        {.name = "capsule side 2 mm ahead", .origin = {1.498f, 6.0f, 0.0f}, .expected = "pill",
         .distance = 0.002f},
        {.name = "capsule end 2 mm ahead", .origin = {1.698f, 6.9f, 0.0f}, .expected = "pill",
         .distance = 0.002f},  // the end sphere is met at x = 1.7
        {.name = "box just behind the start", .origin = {2.501f, 0.0f, 0.0f}, .expected = nullptr,
         .distance = 0.0f},
        {.name = "sphere just behind the start", .origin = {2.501f, 3.0f, 0.0f}, .expected = nullptr,
         .distance = 0.0f},
        {.name = "capsule just behind the start", .origin = {2.501f, 6.0f, 0.0f}, .expected = nullptr,
         .distance = 0.0f},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The ray is 1 cm long. Starting at 1.498 it ends at 1.508, just past the face at 1.5.
        // Starting at 2.501 it is already 1 mm beyond the far side, so nothing is in reach. The
        // mask of 1 selects layer 0 alone.
        const bool found =
            Physics::Raycast(c.origin, Vector3::right, hit, 0.01f, 1, QueryTriggerInteraction::Ignore);
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider()->name(), c.expected);
            // The tolerance is a tenth of the 2 mm being measured. The 1e-3 used by other tests
            // would accept an answer that is wrong by half.
            EXPECT_NEAR(hit.distance, c.distance, 2e-4f);
        }
    }
}

// Compares the ways of asking for more than the first hit, or only up to a point. The results must
// come nearest first, since the checks index into them by position.
TEST_F(QueryTest, RaycastAllIsSortedAndLinecastStopsAtTheEnd) {
    const auto hits = Physics::RaycastAll({0, 0, 0}, Vector3::right, 100.0f, Physics::AllLayers);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider()->name(), "near");
    EXPECT_EQ(hits[1].collider()->name(), "trigger");
    EXPECT_EQ(hits[2].collider()->name(), "far");
    // With room for two of the three hits, the buffer must hold the two nearest in order, and the
    // return value is the number written, not the number of colliders on the ray.
    std::array<RaycastHit, 2> two;
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, Vector3::right), two, 100.0f, Physics::AllLayers), 2);
    EXPECT_EQ(two[1].collider()->name(), "trigger");
    // The first line ends at x = 1.4, short of the face at 1.5. The second ends at 1.6, just
    // inside the box.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {1.4f, 0, 0}));
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {1.6f, 0, 0}));
}

// There is no Step() between the move and the ray, so the query itself has to pick up the new
// transform. The hit is then kept while its object is destroyed, to show that it turns null
// instead of pointing at a dead collider.
TEST_F(QueryTest, QueriesSeeTransformWritesAtOnceAndHitsKeepCheckedHandles) {
    nearBox->transform()->SetPosition({2.0f, 10.0f, 0.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::right, hit, 100.0f));
    EXPECT_EQ(hit.collider()->name(), "near");
    DestroyImmediate(nearBox);
    // The same hit named "near" a moment ago. After the object is gone both accessors give null,
    // so code that stores a hit has to test it before use.
    EXPECT_EQ(hit.collider(), nullptr);
    EXPECT_EQ(hit.transform(), nullptr);
}

// A collider two levels below a plain object, and one on a body's child: moved through their
// parents (once or several times between queries, after a query or not) they are found where they
// are now; a size written without any move counts from the next step.
TEST_F(QueryTest, QueriesFindCollidersMovedThroughTheirParentsAndResizedInPlace) {
    // The chain is top, middle, leaf, with the box on the last one. The world position of the leaf
    // is the sum of the local offsets, because nothing here is rotated or scaled.
    GameObject* top = GameObject::Create("top");
    GameObject* middle = GameObject::Create("middle");
    middle->transform()->SetParent(top->transform(), false);
    GameObject* leaf = Box("leaf", Vector3::zero, Vector3::one, false);
    leaf->transform()->SetParent(middle->transform(), false);
    GameObject* body = Box("body", {0.0f, 0.0f, 30.0f});
    // Without gravity the body stays where it was put during the steps below, so the positions
    // expected for it and its child remain plain sums.
    body->GetComponent<Rigidbody>()->useGravity = false;
    GameObject* part = Box("part", Vector3::zero, Vector3::one, false);
    part->transform()->SetParent(body->transform(), false);
    part->transform()->SetLocalPosition({0.0f, 0.0f, 3.0f});

    // Names the collider found at a position by casting 10 m straight down from 5 m above it. A
    // miss gives an empty string, so one comparison can check both that a collider is present and
    // that a place has been left.
    const auto hitAt = [](const Vector3& at) {
        RaycastHit hit;
        return Physics::Raycast(at + Vector3(0.0f, 5.0f, 0.0f), Vector3::down, hit, 10.0f)
                   ? hit.collider()->name()
                   : std::string();
    };
    // This is the first query after the hierarchy is built, and no step has run yet.
    top->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    EXPECT_EQ(hitAt({0.0f, 0.0f, 10.0f}), "leaf");
    // Three writes at two levels come before the next query. They must add up to one result: z =
    // 14 from the top and x = 1 from the middle object.
    top->transform()->SetPosition({0.0f, 0.0f, 12.0f});
    middle->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    top->transform()->SetPosition({0.0f, 0.0f, 14.0f});
    EXPECT_EQ(hitAt({1.0f, 0.0f, 14.0f}), "leaf");
    // Checks that the leaf is gone from its earlier place as well. A query that added the new pose
    // but kept the old one would pass the line above and fail here.
    EXPECT_EQ(hitAt({0.0f, 0.0f, 10.0f}), "");
    // Repeats the move through the parent after a step, so that following parents is shown to work
    // both before and after the simulation has run.
    Step();
    middle->transform()->SetLocalPosition({-1.0f, 0.0f, 0.0f});
    EXPECT_EQ(hitAt({-1.0f, 0.0f, 14.0f}), "leaf");

    // The part sits at the body's z plus its own offset: 30 + 5 = 35. When the body alone then
    // moves to 40, the part has to follow to 45.
    part->transform()->SetLocalPosition({0.0f, 0.0f, 5.0f});
    EXPECT_EQ(hitAt({0.0f, 0.0f, 35.0f}), "part");
    body->transform()->SetPosition({0.0f, 0.0f, 40.0f});
    EXPECT_EQ(hitAt({0.0f, 0.0f, 45.0f}), "part");
    EXPECT_EQ(hitAt({0.0f, 0.0f, 40.0f}), "body");

    // The leaf is centred at x = -1. At its old width of 1 it covers -1.5 to -0.5, and at a width
    // of 4 it covers -3 to 1, so a hit at x = -2.5 is possible only with the new size. No
    // transform is written here, which is why the step is needed before the query.
    leaf->GetComponent<BoxCollider>()->size = {4.0f, 1.0f, 1.0f};
    Step();
    EXPECT_EQ(hitAt({-2.5f, 0.0f, 14.0f}), "leaf");
}

// The sphere belongs to a child without a body of its own, so the hit names the child's collider
// but gives the parent's Rigidbody and transform. The sphere is centred at y = 20 with radius 0.5,
// so the ray from y = 25 travels 25 - 20.5 = 4.5.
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

// The distance of a sphere cast is how far the centre moves, not how far away the surface is. A
// radius of 0.5 touches the face at x = 1.5 once the centre has reached 1.0, while the reported
// point lies on the face itself.
TEST_F(QueryTest, SphereCastReportsTheCentreTravelAndSkipsWhatItStartsIn) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::right, hit, 100.0f, Physics::AllLayers));
    EXPECT_EQ(hit.collider()->name(), "near");
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-2f);
    // At x = 1.2 the sphere reaches to 1.7 and already overlaps "near". That box is left out and
    // the trigger is ignored, so "far" is the first hit.
    ASSERT_TRUE(Physics::SphereCast({1.2f, 0, 0}, 0.5f, Vector3::right, hit, 100.0f, Physics::AllLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider()->name(), "far");
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.5f, Vector3::right, 100.0f, Physics::AllLayers).size(), 3u);
    // Only the radius counts along the cast, since the capsule stands upright: 1.5 - 0.25 = 1.25.
    ASSERT_TRUE(Physics::CapsuleCast({0, -0.5f, 0}, {0, 0.5f, 0}, 0.25f, Vector3::right, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 1.25f, 1e-3f);
}

// Each sphere is placed relative to known faces. At x = 3 a radius of 0.6 reaches both 2.5 and
// 3.5. At (2.6, 0.6, 0.6) the nearest corner is about 0.173 away, so 0.15 touches nothing,
// although a test against the sphere's bounding box would report "near".
TEST_F(QueryTest, OverlapsReportEachColliderOnceInCreationOrder) {
    struct Case {
        const char* name;
        Vector3 center;
        float radius;
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {.name = "inside one", .center = {2, 0, 0}, .radius = 0.1f, .mask = Physics::AllLayers,
         .triggers = QueryTriggerInteraction::UseGlobal, .expected = {"near"}},
        {.name = "touching two", .center = {3, 0, 0}, .radius = 0.6f, .mask = Physics::AllLayers,
         .triggers = QueryTriggerInteraction::UseGlobal, .expected = {"near", "trigger"}},
        {.name = "triggers ignored", .center = {3, 0, 0}, .radius = 0.6f, .mask = Physics::AllLayers,
         .triggers = QueryTriggerInteraction::Ignore, .expected = {"near"}},
        {.name = "corner gap", .center = {2.6f, 0.6f, 0.6f}, .radius = 0.15f, .mask = Physics::AllLayers,
         .triggers = QueryTriggerInteraction::UseGlobal, .expected = {}},
        {.name = "all, masked", .center = {4, 0, 0}, .radius = 3.0f, .mask = 1 << 8,
         .triggers = QueryTriggerInteraction::UseGlobal, .expected = {"far"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> names;
        for (Collider* collider : Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers)) {
            names.push_back(collider->name());
        }
        // Comparing whole vectors checks order and duplicates too, not only which colliders were
        // found.
        EXPECT_EQ(names, c.expected);
    }
    EXPECT_TRUE(Physics::CheckSphere({2, 0, 0}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.4f));
    // The box size is given as half extents: 1.6 around x = 4 covers 2.4 to 5.6 and so touches all
    // three boxes. Read as a full size it would cover 3.2 to 4.8 and find the trigger alone.
    EXPECT_EQ(Physics::OverlapBox({4, 0, 0}, {1.6f, 0.1f, 0.1f}).size(), 3u);
    EXPECT_EQ(Physics::OverlapCapsule({2, -3, 0}, {2, 3, 0}, 0.1f).size(), 1u);
}

// "near" is disabled and "far" is flat in y, which leaves only the trigger. AllLayers is needed
// because "far" is on layer 8.
TEST_F(QueryTest, DisabledAndZeroScaleCollidersAreNeverReported) {
    nearBox->GetComponent<BoxCollider>()->SetEnabled(false);
    farBox->transform()->SetLocalScale({1.0f, 0.0f, 1.0f});
    Step();
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, Vector3::right, 100.0f, Physics::AllLayers).size(), 1u);
    farBox->transform()->SetLocalScale(Vector3::one);
    // Restoring the scale brings "far" back, so a zero scale is not a lasting state. "near" stays
    // disabled, hence two hits and not three.
    Step();
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, Vector3::right, 100.0f, Physics::AllLayers).size(), 2u);
}

// A point outside is moved to the surface and a point inside is returned as it is. The ball's top
// is at 10 + 0.5 = 10.5.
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
    // Along its axis the capsule reaches 1 m from the centre, so the tip is at z = 1. The next
    // point is beside the straight part at z = 0.2, so it keeps its z and only x is pulled in to
    // the radius of 0.5.
    EXPECT_EQ(capsule->ClosestPoint({0, -10, 5}), Vector3(0.0f, -10.0f, 1.0f));
    EXPECT_EQ(capsule->ClosestPoint({3, -10, 0.2f}), Vector3(0.5f, -10.0f, 0.2f));
    const Bounds bounds = capsule->bounds();
    EXPECT_NEAR(bounds.size().z, 2.0f, 1e-3f);
    EXPECT_NEAR(bounds.size().x, 1.0f, 1e-3f);
}

// Sets up the two kinds of mesh collider one above the other: a hull given by points alone, and an
// open surface that also needs a triangle list.
TEST_F(QueryTest, ConvexAndTriangleMeshes) {
    GameObject* hull = GameObject::Create("hull");
    hull->transform()->SetPosition({0, 30, 0});
    auto* convex = hull->AddComponent<MeshCollider>();
    convex->convex = true;
    // These are the eight corners of a 2 m cube, so at its position the hull covers y = 29 to 31.
    // A ray from y = 35 meets it after 4 m.
    convex->vertices = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                        {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, 20, 0});
    auto* mesh = ground->AddComponent<MeshCollider>();
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // The winding decides which way a triangle faces. In the order 0, 2, 1 the right-hand normal
    // points along +Y, which matches the upward normal expected below.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 35, 0}, Vector3::down, hit, 100.0f));
    EXPECT_EQ(hit.collider(), convex);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
    // Starting at y = 28 puts the ray below the hull's underside at 29, so the ground is the only
    // thing left to hit.
    ASSERT_TRUE(Physics::Raycast({0, 28, 0}, Vector3::down, hit, 100.0f));
    EXPECT_EQ(hit.collider(), mesh);
    EXPECT_NEAR(hit.point.y, 20.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere({0, 30, 0}, 0.2f).size(), 1u) << "inside the hull";
    // The surface has no thickness, so the sphere must reach it: its centre is 0.1 above the
    // ground and its radius is 0.2.
    EXPECT_EQ(Physics::OverlapSphere({4, 20.1f, 4}, 0.2f).size(), 1u) << "on the triangle mesh";
}

// Follows one collider through three states of its shared mesh: set, replaced and destroyed. The
// test owns the meshes through unique_ptr and the collider merely refers to them, so deleting a
// mesh is possible while the collider still exists.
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
    // The replacement takes effect in this step. The triangle ends at the line x + z = 0, so the
    // ray at (4, 4), which hit the quad before, now misses. At (-4, -4) it meets the triangle at y
    // = 20 + 2 = 22, which is 6 m below the start.
    Step();
    EXPECT_FALSE(Physics::Raycast({4, 28, 4}, Vector3::down, hit, 100.0f));
    ASSERT_TRUE(Physics::Raycast({-4, 28, -4}, Vector3::down, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);

    // A destroyed mesh leaves the collider with its own (empty) lists: no shape.
    ramp.reset();
    // The step lets the collider notice that its mesh is gone. The ray that has just hit at 6 m
    // must then find nothing.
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

// Compares each component on its own, so a failure shows which axis is off. A tolerance of zero
// demands equal values. Failures are reported at the lines in here, so in table loops the caller's
// SCOPED_TRACE is what tells the cases apart.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each shape brings in one thing that a wrong change between local and world space would lose: a
// rotation, an offset centre together with a rotation, a scale, or a hull built from points.
TEST_F(QueryTest, ClosestPointFollowsRotationCentreAndScale) {
    GameObject* turned = Box("turned", {0, 50, 0}, {2, 1, 1}, false);
    turned->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // long side along Z
    GameObject* diamond = Box("diamond", {0, 60, 0}, Vector3::one, false);
    diamond->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    GameObject* offset = Box("offset", {10, 50, 0}, Vector3::one, false);
    // The offset is in local space, so the rotation set next swings the box around the object's
    // origin. The collider ends up 2 m to the side and not 2 m above.
    offset->GetComponent<BoxCollider>()->center = {0, 2, 0};
    offset->transform()->SetRotation(
        Quaternion::Euler(0, 0, 90));  // local Y along world -X: box at (8, 50, 0)
    GameObject* grown = Ball("grown", {20, 50, 0}, 0.5f, false);
    // The collider's radius stays 0.5 and the scale doubles it to 1 in the world, so the top of
    // the sphere is at y = 51.
    grown->transform()->SetLocalScale({2, 2, 2});
    GameObject* hull = GameObject::Create("hull");
    hull->transform()->SetPosition({30, 50, 0});
    auto* convex = hull->AddComponent<MeshCollider>();
    convex->convex = true;
    convex->vertices = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                        {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
    struct Case {
        const char* name;
        Collider* collider;
        Vector3 position;
        Vector3 expected;
        float tolerance;
    };
    // Half the diagonal of a unit square, about 0.707. Turned by 45 degrees about Y, the box
    // points a vertical edge along +X, and that edge is this far from the centre.
    const float h = std::sqrt(0.5f);
    // clang-format off
    const Case cases[] = {
        {.name = "turned, along its long side", .collider = turned->GetComponent<BoxCollider>(),
         .position = {0, 50, 5}, .expected = {0, 50, 1}, .tolerance = 1e-4f},
        {.name = "turned, across", .collider = turned->GetComponent<BoxCollider>(), .position = {5, 50, 0},
         .expected = {0.5f, 50, 0}, .tolerance = 1e-4f},
        {.name = "corner of a diamond", .collider = diamond->GetComponent<BoxCollider>(),
         .position = {5, 60, 0}, .expected = {h, 60, 0}, .tolerance = 1e-4f},
        {.name = "offset centre", .collider = offset->GetComponent<BoxCollider>(), .position = {8, 60, 0},
         .expected = {8, 50.5f, 0}, .tolerance = 1e-4f},
        {.name = "inside the offset centre", .collider = offset->GetComponent<BoxCollider>(),
         .position = {8.2f, 50, 0}, .expected = {8.2f, 50, 0}, .tolerance = 0},
        {.name = "scaled sphere", .collider = grown->GetComponent<SphereCollider>(), .position = {20, 55, 0},
         .expected = {20, 51, 0}, .tolerance = 1e-4f},
        {.name = "convex hull face", .collider = convex, .position = {35, 50.5f, 0},
         .expected = {31, 50.5f, 0}, .tolerance = 1e-2f},
        {.name = "inside the hull", .collider = convex, .position = {30.5f, 50, 0},
         .expected = {30.5f, 50, 0}, .tolerance = 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases with a point inside the shape use a tolerance of 0, because the position has
        // to come back unchanged. The hull's outside case allows 1e-2, more than the 1e-4 given to
        // boxes and spheres.
        ExpectNear(c.collider->ClosestPoint(c.position), c.expected, c.tolerance);
    }
}

// A mesh that is not convex has no closest point to offer: the position comes back as it was
// given, even though the surface is 3 or 4 m below it. Two calls leave a single error, so calling
// this every frame does not flood the log.
TEST_F(QueryTest, ClosestPointOnATriangleMeshLogsOnceAndReturnsThePoint) {
    GameObject* ground = GameObject::Create("ground");
    auto* mesh = ground->AddComponent<MeshCollider>();
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    LogCapture log;
    EXPECT_EQ(mesh->ClosestPoint({1, 3, 1}), Vector3(1, 3, 1));
    EXPECT_EQ(mesh->ClosestPoint({1, 4, 1}), Vector3(1, 4, 1));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// The body is moved after the step and no other step follows. The answer has to come from the new
// pose, 45 + 0.5 = 45.5; the pose from the step would give a point near 40.5.
TEST_F(QueryTest, ClosestPointSeesABodyTeleportedBeforeTheStep) {
    GameObject* box = Box("body", {0, 40, 0});
    Step();
    box->GetComponent<Rigidbody>()->SetPosition({0, 45, 0});
    ExpectNear(box->GetComponent<BoxCollider>()->ClosestPoint({0, 50, 0}), {0, 45.5f, 0}, 1e-4f);
}

TEST_F(QueryTest, ComputePenetrationTable) {
    // Shapes placed at the given poses, whatever their scene poses; B stays still, A moves.
    GameObject* ball = Ball("ball", {0, -20, 0}, 0.5f, false);
    // This box is centred 1 m above its object, so when placed at the origin it covers y = 0.5 to
    // 1.5. It overlaps a unit box at y = 1.8, whose underside is at 1.3, by 0.2.
    GameObject* raised = Box("raised", {0, -30, 0}, Vector3::one, false);
    raised->GetComponent<BoxCollider>()->center = {0, 1, 0};
    GameObject* doubled = Box("doubled", {0, -40, 0}, Vector3::one, false);
    // The scale is still read from the object even though the pose is passed in. The box reaches x
    // = 1 instead of 0.5 and so overlaps one centred at 1.3, which starts at 0.8.
    doubled->transform()->SetLocalScale({2, 2, 2});
    auto* plank = Box("plank", {0, -50, 0}, {2, 0.5f, 0.5f}, false)->GetComponent<BoxCollider>();
    auto* unit = nearBox->GetComponent<BoxCollider>();
    struct Case {
        const char* name;
        Collider* a;
        Vector3 positionA;
        Quaternion rotationA;
        Vector3 positionB;
        Quaternion rotationB;
        // Cases that miss leave this out, and a member omitted from the initializer becomes false.
        bool overlaps;
        Vector3 direction;
        float distance;
        Collider* b = nullptr;  // null: a unit box
    };
    const Quaternion none = Quaternion::identity;
    // A quarter turn about Z brings the plank's long side from X to Y. Its top is then at y = 1
    // and overlaps a unit box at 1.3 by 0.2. Unturned, the top is at 0.25 and the two do not meet.
    const Quaternion upright = Quaternion::Euler(0, 0, 90);
    // clang-format off
    const Case cases[] = {
        {.name = "boxes side by side", .a = unit, .positionA = {0, 0, 0}, .rotationA = none,
         .positionB = {0.8f, 0, 0}, .rotationB = none, .overlaps = true, .direction = {-1, 0, 0},
         .distance = 0.2f},
        {.name = "sphere resting into a box", .a = ball->GetComponent<SphereCollider>(),
         .positionA = {0, 0.9f, 0}, .rotationA = none, .positionB = {0, 0, 0}, .rotationB = none,
         .overlaps = true, .direction = {0, 1, 0}, .distance = 0.1f},
        {.name = "sphere centre inside a box", .a = ball->GetComponent<SphereCollider>(),
         .positionA = {0, 0.4f, 0}, .rotationA = none, .positionB = {0, 0, 0}, .rotationB = none,
         .overlaps = true, .direction = {0, 1, 0}, .distance = 0.6f},
        // The 2 x 0.5 x 0.5 plank turned upright spans y -1..1.
        {.name = "turned A", .a = plank, .positionA = {0, 0, 0}, .rotationA = upright,
         .positionB = {0, 1.3f, 0}, .rotationB = none, .overlaps = true, .direction = {0, -1, 0},
         .distance = 0.2f},
        {.name = "turned B", .a = unit, .positionA = {0, 1.3f, 0}, .rotationA = none, .positionB = {0, 0, 0},
         .rotationB = upright, .overlaps = true, .direction = {0, 1, 0}, .distance = 0.2f, .b = plank},
        {.name = "unturned plank misses", .a = plank, .positionA = {0, 0, 0}, .rotationA = none,
         .positionB = {0, 1.3f, 0}, .rotationB = none, .direction = {}, .distance = 0},
        {.name = "centre offset counts", .a = raised->GetComponent<BoxCollider>(), .positionA = {0, 0, 0},
         .rotationA = none, .positionB = {0, 1.8f, 0}, .rotationB = none, .overlaps = true,
         .direction = {0, -1, 0}, .distance = 0.2f},
        {.name = "scale counts", .a = doubled->GetComponent<BoxCollider>(), .positionA = {0, 0, 0},
         .rotationA = none, .positionB = {1.3f, 0, 0}, .rotationB = none, .overlaps = true,
         .direction = {-1, 0, 0}, .distance = 0.2f},
        {.name = "apart", .a = unit, .positionA = {0, 0, 0}, .rotationA = none, .positionB = {1.1f, 0, 0},
         .rotationB = none, .direction = {}, .distance = 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from values that no case expects, so an overlap that is reported without its
        // outputs being written fails the checks below.
        Vector3 direction{9, 9, 9};
        float distance = 9.0f;
        // Without an explicit B the partner is a unit box: normally the one from "near", but the
        // one from "far" when A is already that box, so a collider is not tested against itself.
        const bool overlaps = Physics::ComputePenetration(
            c.a, c.positionA, c.rotationA,
            c.b != nullptr ? c.b : (unit == c.a ? farBox->GetComponent<BoxCollider>() : unit), c.positionB,
            c.rotationB, direction, distance);
        ASSERT_EQ(overlaps, c.overlaps);
        if (overlaps) {
            // The direction is checked only for overlaps. With the sphere's centre at y = 0.4
            // inside the box, the way out is up: the centre must reach 0.5 + 0.5 = 1.0, which
            // gives the expected 0.6.
            ExpectNear(direction, c.direction, 1e-3f);
            EXPECT_NEAR(distance, c.distance, 1e-3f);
        }
    }
}

// The poses would overlap in each of the calls that pass two colliders, so false comes from the
// state or kind of a collider and not from distance. No step runs between the changes and the
// calls, which means that disabling and scaling count at once.
TEST_F(QueryTest, ComputePenetrationRefusesWhatIsNotInTheSimulation) {
    auto* a = nearBox->GetComponent<BoxCollider>();
    auto* b = farBox->GetComponent<BoxCollider>();
    GameObject* ground = GameObject::Create("ground");
    auto* mesh = ground->AddComponent<MeshCollider>();
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    Vector3 direction;
    float distance = 0.0f;
    const Quaternion none = Quaternion::identity;
    // The box around the origin straddles the ground plane, but a triangle mesh that is not convex
    // is refused here.
    EXPECT_FALSE(Physics::ComputePenetration(a, {0, 0, 0}, none, mesh, {0, 0, 0}, none, direction, distance));
    EXPECT_FALSE(
        Physics::ComputePenetration(nullptr, {0, 0, 0}, none, b, {0, 0, 0}, none, direction, distance));
    b->SetEnabled(false);
    EXPECT_FALSE(Physics::ComputePenetration(a, {0, 0, 0}, none, b, {0.5f, 0, 0}, none, direction, distance))
        << "disabled";
    // Enabled again before the next check, so that the zero scale alone is left to explain the
    // refusal.
    b->SetEnabled(true);
    farBox->transform()->SetLocalScale({1, 0, 1});
    EXPECT_FALSE(Physics::ComputePenetration(a, {0, 0, 0}, none, b, {0.5f, 0, 0}, none, direction, distance))
        << "zero scale";
}

// The distance is how far the capsule moves until its surface touches. The leading surface counts:
// upright, lying along or lying across, a radius of 0.25 in front of x = 0 gives 1.5 - 0.25 =
// 1.25. The case with direction (2, 0, 0) expects the same 1.25, so the length of the direction
// does not scale the result.
TEST_F(QueryTest, CapsuleCastTable) {
    // "near" spans x 1.5..2.5, y and z -0.5..0.5; the trigger starts at x 3.5, "far" at 5.5.
    struct Case {
        const char* name;
        // The two points are the centres of the end spheres, and the radius extends beyond them.
        // Falling from point1 at y = 3 with radius 0.5, the lowest part starts at 2.5 and meets
        // the top of the box at 0.5 after 2 m. Equal points make it a plain sphere.
        Vector3 point1;
        Vector3 point2;
        float radius;
        Vector3 direction;
        // The limit applies to the travel of the capsule. At 1.2 it stops just short of the 1.25
        // that the upright case needs.
        float maxDistance;
        // The two cases that start inside "near" differ in this field. The front end reaches x =
        // 2.25, so the trigger is 3.5 - 2.25 = 1.25 away, and with triggers ignored "far" is 5.5 -
        // 2.25 = 3.25 away.
        QueryTriggerInteraction triggers;
        const char* expected;  // nullptr: no hit
        float distance;
        Vector3 normal;
        Vector3 point;
    };
    // clang-format off
    const Case cases[] = {
        {.name = "upright", .point1 = {0, -0.5f, 0}, .point2 = {0, 0.5f, 0}, .radius = 0.25f,
         .direction = {1, 0, 0}, .maxDistance = 100, .triggers = QueryTriggerInteraction::UseGlobal,
         .expected = "near", .distance = 1.25f, .normal = {-1, 0, 0}, .point = {1.5f, 0, 0}},
        {.name = "lying along the cast", .point1 = {-1, 0, 0}, .point2 = {0, 0, 0}, .radius = 0.25f,
         .direction = {1, 0, 0}, .maxDistance = 100, .triggers = QueryTriggerInteraction::UseGlobal,
         .expected = "near", .distance = 1.25f, .normal = {-1, 0, 0}, .point = {1.5f, 0, 0}},
        {.name = "lying across the cast", .point1 = {0, 0, -2}, .point2 = {0, 0, 2}, .radius = 0.25f,
         .direction = {2, 0, 0}, .maxDistance = 100, .triggers = QueryTriggerInteraction::UseGlobal,
         .expected = "near", .distance = 1.25f, .normal = {-1, 0, 0}, .point = {1.5f, 0, 0}},
        {.name = "falling onto the top", .point1 = {2, 3, 0}, .point2 = {2, 4, 0}, .radius = 0.5f,
         .direction = {0, -1, 0}, .maxDistance = 100, .triggers = QueryTriggerInteraction::UseGlobal,
         .expected = "near", .distance = 2.0f, .normal = {0, 1, 0}, .point = {2, 0.5f, 0}},
        {.name = "no length is a sphere", .point1 = {0, 0, 0}, .point2 = {0, 0, 0}, .radius = 0.5f,
         .direction = {1, 0, 0}, .maxDistance = 100, .triggers = QueryTriggerInteraction::UseGlobal,
         .expected = "near", .distance = 1.0f, .normal = {-1, 0, 0}, .point = {1.5f, 0, 0}},
        {.name = "skips what it starts in", .point1 = {1.5f, 0, 0}, .point2 = {2, 0, 0}, .radius = 0.25f,
         .direction = {1, 0, 0}, .maxDistance = 100, .triggers = QueryTriggerInteraction::Collide,
         .expected = "trigger", .distance = 1.25f, .normal = {-1, 0, 0}, .point = {3.5f, 0, 0}},
        {.name = "triggers ignored", .point1 = {1.5f, 0, 0}, .point2 = {2, 0, 0}, .radius = 0.25f,
         .direction = {1, 0, 0}, .maxDistance = 100, .triggers = QueryTriggerInteraction::Ignore,
         .expected = "far", .distance = 3.25f, .normal = {-1, 0, 0}, .point = {5.5f, 0, 0}},
        {.name = "too short", .point1 = {0, -0.5f, 0}, .point2 = {0, 0.5f, 0}, .radius = 0.25f,
         .direction = {1, 0, 0}, .maxDistance = 1.2f, .triggers = QueryTriggerInteraction::UseGlobal,
         .expected = nullptr, .distance = 0, .normal = {}, .point = {}},
        {.name = "passes beside", .point1 = {0, 0, 1}, .point2 = {0, 0, 2}, .radius = 0.25f,
         .direction = {1, 0, 0}, .maxDistance = 100, .triggers = QueryTriggerInteraction::UseGlobal,
         .expected = nullptr, .distance = 0, .normal = {}, .point = {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::CapsuleCast(c.point1, c.point2, c.radius, c.direction, hit, c.maxDistance,
                                                Physics::AllLayers, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider()->name(), c.expected);
            EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
            ExpectNear(hit.normal, c.normal, 1e-3f);
            // The z of the point is not compared. A capsule lying across the cast touches the face
            // along a line in z, so more than one z would be a valid answer.
            EXPECT_NEAR(hit.point.x, c.point.x, 1e-2f);
            EXPECT_NEAR(hit.point.y, c.point.y, 1e-2f);
        }
    }
    RaycastHit hit;
    // A mask of zero, an end point that is not a number and a negative radius each return false,
    // although the first capsule stands in front of "near" and would hit it with a normal mask.
    EXPECT_FALSE(Physics::CapsuleCast({0, 0, 0}, {0, 1, 0}, 0.25f, {1, 0, 0}, hit, 100, 0)) << "mask of zero";
    EXPECT_FALSE(Physics::CapsuleCast({NAN, 0, 0}, {0, 1, 0}, 0.25f, {1, 0, 0}, hit, 100));
    EXPECT_FALSE(Physics::CapsuleCast({0, 0, 0}, {0, 1, 0}, -1.0f, {1, 0, 0}, hit, 100));
}

// CheckSphere answers yes or no, so each rule is shown by cases that flip the answer: a radius
// just below and just above the distance to a corner, and the same sphere with different masks and
// trigger settings.
TEST_F(QueryTest, CheckSphereTable) {
    // "near" has its corner at (2.5, 0.5, 0.5); the point (2.6, 0.6, 0.6) is 0.1732 m from it.
    nearBox->SetLayer(Physics::IgnoreRaycastLayer);
    struct Case {
        const char* name;
        Vector3 center;
        float radius;
        int mask;
        QueryTriggerInteraction triggers;
        // Left out in the cases that expect no contact, where it becomes false.
        bool expected;
    };
    // clang-format off
    const Case cases[] = {
        {.name = "short of the corner", .center = {2.6f, 0.6f, 0.6f}, .radius = 0.17f,
         .mask = Physics::AllLayers, .triggers = QueryTriggerInteraction::UseGlobal},
        {.name = "reaches the corner", .center = {2.6f, 0.6f, 0.6f}, .radius = 0.18f,
         .mask = Physics::AllLayers, .triggers = QueryTriggerInteraction::UseGlobal, .expected = true},
        {.name = "wholly inside", .center = {2, 0, 0}, .radius = 0.1f, .mask = Physics::AllLayers,
         .triggers = QueryTriggerInteraction::UseGlobal, .expected = true},
        {.name = "default mask leaves out layer 2", .center = {2, 0, 0}, .radius = 0.1f,
         .mask = Physics::DefaultRaycastLayers, .triggers = QueryTriggerInteraction::UseGlobal},
        {.name = "trigger by default", .center = {4, 0, 0}, .radius = 0.1f, .mask = Physics::AllLayers,
         .triggers = QueryTriggerInteraction::UseGlobal, .expected = true},
        {.name = "trigger ignored", .center = {4, 0, 0}, .radius = 0.1f, .mask = Physics::AllLayers,
         .triggers = QueryTriggerInteraction::Ignore},
        {.name = "mask of zero", .center = {2, 0, 0}, .radius = 0.1f, .mask = 0,
         .triggers = QueryTriggerInteraction::Collide},
        {.name = "negative radius", .center = {2, 0, 0}, .radius = -0.1f, .mask = Physics::AllLayers,
         .triggers = QueryTriggerInteraction::Collide},
        {.name = "not finite", .center = {NAN, 0, 0}, .radius = 0.1f, .mask = Physics::AllLayers,
         .triggers = QueryTriggerInteraction::Collide},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Physics::CheckSphere(c.center, c.radius, c.mask, c.triggers), c.expected);
    }
    // Here too no step follows the change: a disabled collider drops out of the very next check.
    farBox->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::CheckSphere({6, 0, 0}, 0.1f, Physics::AllLayers)) << "disabled";
    GameObject* body = Box("body", {0, 40, 0});
    // The step puts the body into the simulation at about y = 40 before it is moved. The two
    // checks after the move then show that it is found at the new place and no longer at the old
    // one.
    Step();
    body->GetComponent<Rigidbody>()->SetPosition({0, 45, 0});
    EXPECT_TRUE(Physics::CheckSphere({0, 45, 0}, 0.1f)) << "teleported body";
    EXPECT_FALSE(Physics::CheckSphere({0, 40, 0}, 0.1f));
}

TEST_F(QueryTest, RaycastNonAllocFillsTheNearestIntoTheBuffer) {
    struct Case {
        size_t size;
        float maxDistance;
        int expected;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {.size = 0, .maxDistance = 100, .expected = 0, .names = {}},
        {.size = 1, .maxDistance = 100, .expected = 1, .names = {"near"}},
        {.size = 3, .maxDistance = 100, .expected = 3, .names = {"near", "trigger", "far"}},
        {.size = 5, .maxDistance = 100, .expected = 3, .names = {"near", "trigger", "far"}},
        {.size = 5, .maxDistance = 4, .expected = 2, .names = {"near", "trigger"}},
    };
    // The near faces seen from the origin, in the same order as the names. They serve as distances
    // and as x positions alike, because the rays start at x = 0.
    const float distances[] = {1.5f, 3.5f, 5.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        SCOPED_TRACE(c.maxDistance);
        std::vector<RaycastHit> buffer(c.size);
        for (RaycastHit& hit : buffer) {
            hit.distance = -1.0f;  // marks entries the query must leave alone
        }
        // A direction that is not unit length still measures distances in metres.
        const int count =
            Physics::RaycastNonAlloc(Ray({0, 0, 0}, {3, 0, 0}), buffer, c.maxDistance, Physics::AllLayers);
        // Has to be an ASSERT: the loop below indexes the buffer, the names and the distances up
        // to this count, and a wrong count could run past their ends.
        ASSERT_EQ(count, c.expected);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(buffer[i].collider()->name(), c.names[i]);
            EXPECT_NEAR(buffer[i].distance, distances[i], 1e-3f);
            EXPECT_NEAR(buffer[i].point.x, distances[i], 1e-3f);
        }
        // The entries after the count keep the -1 marker and a null collider, so a caller that
        // reuses a buffer may only read as many entries as the call returned.
        for (size_t i = static_cast<size_t>(count); i < buffer.size(); ++i) {
            EXPECT_EQ(buffer[i].distance, -1.0f);
            EXPECT_EQ(buffer[i].collider(), nullptr);
        }
    }
    std::array<RaycastHit, 4> buffer;
    // The mask is applied before the buffer is filled, so "far" lands in the first entry although
    // two nearer colliders lie on the ray.
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, {1, 0, 0}), buffer, 100, 1 << 8), 1) << "masked";
    EXPECT_EQ(buffer[0].collider()->name(), "far");
    // The skip rules of the single raycast hold here as well: the box around the start is left
    // out, and only "far" remains.
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({2, 0, 0}, {1, 0, 0}), buffer, 100, Physics::AllLayers,
                                       QueryTriggerInteraction::Ignore),
              1)
        << "starts inside near, trigger ignored";
    EXPECT_EQ(buffer[0].collider()->name(), "far");
}

}  // namespace
}  // namespace engine
