#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/TableRows.h"

namespace engine {
namespace {

class BodyQueryTest : public testing::PhysicsScene {
protected:
    // A body with no gravity or drag, so velocities stay as written.
    Rigidbody* FreeBody(GameObject* object) {
        auto* body = object->GetComponent<Rigidbody>();
        body->useGravity = false;
        body->angularDrag = 0.0f;
        return body;
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

enum class Wall { Solid, Trigger, IgnoredPair, IgnoredLayers };
struct ThinWallCase {
    const char* name;
    CollisionDetectionMode mode;
    Wall wall;
    bool stopped;
};
// clang-format off
const ThinWallCase cThinWallCases[] = {
    {.name = "discrete tunnels", .mode = CollisionDetectionMode::Discrete, .wall = Wall::Solid},
    {.name = "continuous", .mode = CollisionDetectionMode::Continuous, .wall = Wall::Solid,
     .stopped = true},
    {.name = "continuous dynamic", .mode = CollisionDetectionMode::ContinuousDynamic, .wall = Wall::Solid,
     .stopped = true},
    {.name = "continuous speculative", .mode = CollisionDetectionMode::ContinuousSpeculative,
     .wall = Wall::Solid, .stopped = true},
    {.name = "triggers do not stop it", .mode = CollisionDetectionMode::Continuous,
     .wall = Wall::Trigger},
    {.name = "ignored pair does not stop it", .mode = CollisionDetectionMode::Continuous,
     .wall = Wall::IgnoredPair},
    {.name = "layer matrix does not stop it", .mode = CollisionDetectionMode::Continuous,
     .wall = Wall::IgnoredLayers},
};
// clang-format on
using ThinWallTest = engine::testing::TableTest<BodyQueryTest, ThinWallCase>;

TEST_P(ThinWallTest, ContinuousModesStopAFastSmallBallAtAThinWall) {
    const ThinWallCase& c = GetParam();
    // A 0.05 m ball at 150 m/s covers 3 m per step; the 2 cm wall stands at x = 2.
    GameObject* wall = Box("wall", {2.0f, 0.0f, 0.0f}, {0.02f, 4.0f, 4.0f}, false);
    GameObject* ball = Ball("ball", {0.0f, 0.0f, 0.0f}, 0.05f);
    auto* body = FreeBody(ball);
    body->collisionDetectionMode = c.mode;
    switch (c.wall) {
        case Wall::Solid:
            break;
        case Wall::Trigger:
            wall->GetComponent<BoxCollider>()->isTrigger = true;
            break;
        case Wall::IgnoredPair:
            Physics::IgnoreCollision(wall->GetComponent<BoxCollider>(), ball->GetComponent<SphereCollider>());
            break;
        case Wall::IgnoredLayers:
            wall->SetLayer(9);
            ball->SetLayer(10);
            Physics::IgnoreLayerCollision(9, 10);
            break;
    }
    body->SetVelocity({150.0f, 0.0f, 0.0f});
    Step();
    if (c.stopped) {
        for (int i = 0; i < 5; ++i) {
            Step();
            EXPECT_LT(ball->transform()->position().x, 1.99f) << "through the wall after step " << i + 2;
        }
    } else {
        EXPECT_NEAR(ball->transform()->position().x, 3.0f, 1e-3f);
    }
}
INSTANTIATE_TEST_SUITE_P(BodyQuery, ThinWallTest, ::testing::ValuesIn(cThinWallCases),
                         engine::testing::RowName{});

TEST_F(BodyQueryTest, ContinuousModeActsOnAKinematicBodyTurnedDynamic) {
    // Stored on a kinematic body, the mode must take effect once the body becomes dynamic.
    Box("wall", {2.0f, 0.0f, 0.0f}, {0.02f, 4.0f, 4.0f}, false);
    GameObject* ball = Ball("ball", {0.0f, 0.0f, 0.0f}, 0.05f);
    auto* body = FreeBody(ball);
    body->isKinematic = true;
    body->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
    Step();
    body->isKinematic = false;
    Step();
    body->SetVelocity({150.0f, 0.0f, 0.0f});
    Step(3);
    EXPECT_LT(ball->transform()->position().x, 1.99f);
}

struct PointVelocityCase {
    const char* name;
    Vector3 velocity;
    Vector3 angular;
    Vector3 centerOfMass;  // body space
    Vector3 teleport;      // new body position, written just before the read
    Vector3 point;         // relative to the body position
    Vector3 expected;
};
// clang-format off
const PointVelocityCase cPointVelocityCases[] = {
    {.name = "linear only", .velocity = {1, 0, 0}, .angular = {0, 0, 0}, .centerOfMass = {0, 0, 0},
     .teleport = {0, 10, 0}, .point = {3, -2, 1}, .expected = {1, 0, 0}},
    {.name = "spin about z, point above", .velocity = {0, 0, 0}, .angular = {0, 0, 2},
     .centerOfMass = {0, 0, 0}, .teleport = {0, 10, 0}, .point = {0, 1, 0}, .expected = {-2, 0, 0}},
    {.name = "both, point to the side", .velocity = {0, 1, 0}, .angular = {0, 3, 0},
     .centerOfMass = {0, 0, 0}, .teleport = {0, 10, 0}, .point = {1, 0, 0}, .expected = {0, 1, -3}},
    {.name = "offset centre of mass", .velocity = {0, 0, 0}, .angular = {0, 0, 2},
     .centerOfMass = {0.5f, 0, 0}, .teleport = {0, 10, 0}, .point = {0.5f, 1, 0}, .expected = {-2, 0, 0}},
    {.name = "after a teleport", .velocity = {0, 0, 0}, .angular = {0, 0, 2}, .centerOfMass = {0, 0, 0},
     .teleport = {5, 10, 0}, .point = {0, 1, 0}, .expected = {-2, 0, 0}},
};
// clang-format on
using PointVelocityTest = engine::testing::TableTest<BodyQueryTest, PointVelocityCase>;

TEST_P(PointVelocityTest, PointVelocityAddsTheSpinAboutTheCentreOfMass) {
    const PointVelocityCase& c = GetParam();
    // v(p) = v + w x (p - centre of mass); the unit box sits at (0, 10, 0).
    GameObject* box = Box("box", {0.0f, 10.0f, 0.0f});
    auto* body = FreeBody(box);
    body->SetCenterOfMass(c.centerOfMass);
    Step();
    body->SetPosition(c.teleport);
    body->SetVelocity(c.velocity);
    body->SetAngularVelocity(c.angular);
    ExpectNear(body->GetPointVelocity(c.teleport + c.point), c.expected, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(BodyQuery, PointVelocityTest, ::testing::ValuesIn(cPointVelocityCases),
                         engine::testing::RowName{});

TEST_F(BodyQueryTest, KinematicBodyReportsNoPointVelocity) {
    GameObject* box = Box("box", {0.0f, 10.0f, 0.0f});
    auto* body = box->GetComponent<Rigidbody>();
    body->isKinematic = true;
    Step();
    body->MovePosition({1.0f, 10.0f, 0.0f});
    Step();
    EXPECT_EQ(body->GetPointVelocity({1.0f, 11.0f, 0.0f}), Vector3::zero);
}

struct RelativeForceCase {
    const char* name;
    bool torque;
    Vector3 value;
    ForceMode mode;
    Vector3 expected;  // velocity or angular velocity after one step
};
// clang-format off
const RelativeForceCase cRelativeForceCases[] = {
    {.name = "impulse along local z", .value = {0, 0, 1}, .mode = ForceMode::Impulse,
     .expected = {1, 0, 0}},
    {.name = "force along local x", .value = {10, 0, 0}, .mode = ForceMode::Force,
     .expected = {0, 0, -0.2f}},
    {.name = "torque impulse about local x", .torque = true, .value = {1, 0, 0},
     .mode = ForceMode::Impulse, .expected = {0, 0, -12.0f / 13.0f}},
    {.name = "torque velocity change about local z", .torque = true, .value = {0, 0, 1},
     .mode = ForceMode::VelocityChange, .expected = {1, 0, 0}},
};
// clang-format on
using RelativeForceTest = engine::testing::TableTest<BodyQueryTest, RelativeForceCase>;

TEST_P(RelativeForceTest, RelativeForcesAreTurnedByTheBodyRotation) {
    const RelativeForceCase& c = GetParam();
    // A 1 x 2 x 3 box of 1 kg turned 90 degrees about Y: local X points along world -Z, local Z
    // along world +X. About its local X the inertia is (2^2 + 3^2) / 12 = 13/12 kg m^2.
    GameObject* box = Box("box", {0.0f, 10.0f, 0.0f}, {1.0f, 2.0f, 3.0f});
    box->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    auto* body = FreeBody(box);
    Step();
    if (c.torque) {
        body->AddRelativeTorque(c.value, c.mode);
    } else {
        body->AddRelativeForce(c.value, c.mode);
    }
    Step();
    ExpectNear(c.torque ? body->angularVelocity() : body->velocity(), c.expected, 1e-3f);
    ExpectNear(c.torque ? body->velocity() : body->angularVelocity(), Vector3::zero, 1e-5f);
}
INSTANTIATE_TEST_SUITE_P(BodyQuery, RelativeForceTest, ::testing::ValuesIn(cRelativeForceCases),
                         engine::testing::RowName{});

TEST_F(BodyQueryTest, RelativeForceUsesARotationWrittenJustBefore) {
    GameObject* box = Box("box", {0.0f, 10.0f, 0.0f});
    auto* body = FreeBody(box);
    Step();
    body->SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));  // local X along world +Y
    body->AddRelativeForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    Step();
    ExpectNear(body->velocity(), {0.0f, 1.0f, 0.0f}, 1e-4f);
    box->GetComponent<Rigidbody>()->isKinematic = true;
    Step();
    body->AddRelativeForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    Step();
    EXPECT_EQ(body->velocity(), Vector3::zero) << "ignored on a kinematic body";
}

// A body of two unit boxes, at (0, 10, 0) and a child 3 m along +X; their bounds span
// x -0.5..3.5, y 9.5..10.5, z -0.5..0.5.
class TwoBoxBody : public BodyQueryTest {
protected:
    void SetUp() override {
        root = Box("root", {0.0f, 10.0f, 0.0f});
        body = FreeBody(root);
        GameObject* child = GameObject::Create("child");
        child->transform()->SetParent(root->transform(), false);
        child->transform()->SetLocalPosition({3.0f, 0.0f, 0.0f});
        child->AddComponent<BoxCollider>();
        Step();
    }
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(TwoBoxBody, ClosestPointOnBoundsCoversEveryCollider) {
    struct Case {
        const char* name;
        Vector3 position;
        Vector3 expected;
    };
    const Case cases[] = {
        {.name = "beyond the child", .position = {10, 10, 0}, .expected = {3.5f, 10, 0}},
        {.name = "above the gap", .position = {1.5f, 20, 0}, .expected = {1.5f, 10.5f, 0}},
        {.name = "inside the gap", .position = {1.5f, 10, 0.2f}, .expected = {1.5f, 10, 0.2f}},
        {.name = "below a corner", .position = {-5, 0, 5}, .expected = {-0.5f, 9.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(body->ClosestPointOnBounds(c.position), c.expected, 1e-4f);
    }
    body->SetPosition({0.0f, 20.0f, 0.0f});
    SCOPED_TRACE("after a teleport");
    ExpectNear(body->ClosestPointOnBounds({10, 10, 0}), {3.5f, 19.5f, 0}, 1e-4f);
}

TEST_F(TwoBoxBody, SweepTestFindsTheNearestHitOfAnyCollider) {
    // Static unit boxes: "east" with its face at x = 5.5, "west" at x = -1.5, "trigger" above at
    // y 12.5, and "touching" overlapping the root box from below.
    Box("east", {6.0f, 10.0f, 0.0f}, Vector3::one, false);
    Box("west", {-2.0f, 10.0f, 0.0f}, Vector3::one, false);
    Box("trigger", {0.0f, 13.0f, 0.0f}, Vector3::one, false)->GetComponent<BoxCollider>()->isTrigger = true;
    Box("touching", {0.0f, 9.2f, 0.0f}, Vector3::one, false);
    Box("floor", {0.0f, 5.0f, 0.0f}, {20.0f, 1.0f, 20.0f}, false);
    struct Case {
        const char* name;
        Vector3 direction;
        float maxDistance;
        QueryTriggerInteraction triggers;
        const char* expected;  // nullptr: no hit
        float distance;
        Vector3 normal;
    };
    // clang-format off
    const Case cases[] = {
        {.name = "child leads toward +x", .direction = {1, 0, 0}, .maxDistance = 100.0f,
         .triggers = QueryTriggerInteraction::UseGlobal, .expected = "east", .distance = 2.0f,
         .normal = {-1, 0, 0}},
        {.name = "root leads toward -x", .direction = {-2, 0, 0}, .maxDistance = 100.0f,
         .triggers = QueryTriggerInteraction::UseGlobal, .expected = "west", .distance = 1.0f,
         .normal = {1, 0, 0}},
        {.name = "too short", .direction = {1, 0, 0}, .maxDistance = 1.9f,
         .triggers = QueryTriggerInteraction::UseGlobal, .expected = nullptr, .distance = 0.0f, .normal = {}},
        {.name = "trigger hit by default", .direction = {0, 1, 0}, .maxDistance = 100.0f,
         .triggers = QueryTriggerInteraction::UseGlobal, .expected = "trigger", .distance = 2.0f,
         .normal = {0, -1, 0}},
        {.name = "trigger ignored", .direction = {0, 1, 0}, .maxDistance = 100.0f,
         .triggers = QueryTriggerInteraction::Ignore, .expected = nullptr, .distance = 0.0f, .normal = {}},
        {.name = "skips what it starts in", .direction = {0, -1, 0}, .maxDistance = 100.0f,
         .triggers = QueryTriggerInteraction::UseGlobal, .expected = "floor", .distance = 4.0f,
         .normal = {0, 1, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = body->SweepTest(c.direction, hit, c.maxDistance, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider()->name(), c.expected);
            EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
            ExpectNear(hit.normal, c.normal, 1e-3f);
        }
    }
    EXPECT_EQ(root->transform()->position(), Vector3(0.0f, 10.0f, 0.0f)) << "a sweep does not move the body";
}

TEST_F(TwoBoxBody, SweepTestStartsFromAPoseWrittenJustBefore) {
    Box("east", {6.0f, 10.0f, 0.0f}, Vector3::one, false);
    root->transform()->SetPosition({1.0f, 10.0f, 0.0f});
    RaycastHit hit;
    ASSERT_TRUE(body->SweepTest({1, 0, 0}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 1.0f, 2e-3f);
    body->SetPosition({-1.0f, 10.0f, 0.0f});
    ASSERT_TRUE(body->SweepTest({1, 0, 0}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 3.0f, 2e-3f);
}

}  // namespace
}  // namespace engine
