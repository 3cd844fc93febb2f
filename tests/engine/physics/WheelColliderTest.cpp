/*
 * Checks wheel suspension, tyre slip and drive on a four-wheeled cart that is rebuilt for every
 * test. Wheels are set through their public fields, the world is stepped, and the outcome is read
 * from the cart's pose and from the ground hit of the first wheel, which stands for the others
 * because load and torque are equal. Expected values follow from the cart's weight, the wheel
 * radius and the suspension travel, so changing the setup means recomputing the tables.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/TableRows.h"

namespace engine {
namespace {

class WheelColliderTest : public testing::PhysicsScene {
protected:
    // A 1000 kg cart, 2 m x 0.4 m x 3 m, with four wheels of radius 0.3 at its corners.
    void SetUp() override {
        Floor(0.0f, {200.0f, 1.0f, 200.0f});
        // At 0.8 m the suspension is fully extended and the wheels just reach the ground: 0.3
        // radius + 0.3 travel + 0.2 from mount to centre.
        cart = Box("cart", {0.0f, 0.8f, 0.0f}, {2.0f, 0.4f, 3.0f});
        cart->GetComponent<Rigidbody>()->mass = 1000.0f;
        // Offsets from the cart's centre; -0.2 is its underside. The symmetry is what gives each
        // wheel a quarter of the weight.
        const Vector3 corners[] = {
            {-1, -0.2f, 1.2f}, {1, -0.2f, 1.2f}, {-1, -0.2f, -1.2f}, {1, -0.2f, -1.2f}};
        for (const Vector3& corner : corners) {
            GameObject* mount = GameObject::Create("wheel");
            mount->transform()->SetParent(cart->transform(), false);
            mount->transform()->SetLocalPosition(corner);
            auto* wheel = mount->AddComponent<WheelCollider>();
            wheel->radius = 0.3f;
            wheel->suspensionDistance = 0.3f;
            wheel->suspensionSpring = {50000.0f, 4000.0f, 0.5f};
            wheels.push_back(wheel);
        }
    }
    GameObject* cart = nullptr;
    // Filled in the order of the corners above, so index 0 is the wheel at x = -1, z = 1.2.
    std::vector<WheelCollider*> wheels;
};

struct SuspensionCase {
    const char* name;
    float targetPosition;
    float cartHeight;
};
const SuspensionCase cSuspensionCases[] = {
    {.name = "half", .targetPosition = 0.5f, .cartHeight = 0.65f},
    {.name = "three quarters", .targetPosition = 0.75f, .cartHeight = 0.725f},
};
using SuspensionTest = engine::testing::TableTest<WheelColliderTest, SuspensionCase>;

TEST_P(SuspensionTest, SuspensionRestsAtItsTargetPositionAndReportsGroundHits) {
    const SuspensionCase& c = GetParam();
    // Each wheel carries a quarter of 1000 kg at its rest point, (1 - target) x 0.3 m compressed;
    // the cart's centre is then 0.3 (radius) + 0.3 - compression + 0.2 above the ground.
    cart->transform()->SetPosition({0.0f, 0.8f, 0.0f});
    cart->transform()->SetRotation(Quaternion::identity);
    cart->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero);
    for (WheelCollider* wheel : wheels) {
        wheel->suspensionSpring.targetPosition = c.targetPosition;
    }
    Step(150);
    EXPECT_NEAR(cart->transform()->position().y, c.cartHeight, 0.005f);
    WheelHit hit;
    // The hit is filled in by this call, so a failure has to end the test before its fields are
    // read.
    ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
    EXPECT_TRUE(wheels[0]->isGrounded());
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // Settled, the four wheels together carry the weight: 9810 / 4 = 2452.5 N each.
    EXPECT_NEAR(hit.force, 1000.0f * 9.81f / 4.0f, 5.0f);
    Vector3 position;
    Quaternion rotation;
    wheels[0]->GetWorldPose(position, rotation);
    EXPECT_NEAR(position.y, 0.3f, 0.005f) << "the wheel centre sits a radius above the ground";
}
INSTANTIATE_TEST_SUITE_P(WheelCollider, SuspensionTest, ::testing::ValuesIn(cSuspensionCases),
                         engine::testing::RowName{});

// A torque of 600 asks for 2000 N, below the load, and slips 0.326; 1500 asks for 5000 N, beyond
// what the tyre can hold, and passes the extremum at 0.4.
struct SlipCase {
    const char* name;
    float motorTorque;
    float slip;
};
const SlipCase cSlipCases[] = {
    {.name = "no drive", .motorTorque = 0.0f, .slip = 0.0f},
    {.name = "some drive", .motorTorque = 600.0f, .slip = 0.326f},
    {.name = "spinning", .motorTorque = 1500.0f, .slip = 0.8155f},
};
using SlipTest = engine::testing::TableTest<WheelColliderTest, SlipCase>;

TEST_P(SlipTest, ForwardSlipGrowsWithTheAskedDriveAndPassesTheExtremumWhenItSpins) {
    const SlipCase& c = GetParam();
    // Load m g / 4 = 2452.5 N and grip 1 x 1: the slip is 0.4 x (torque / 0.3 m) / 2452.5 N.
    cart->transform()->SetPosition({0.0f, 0.65f, 0.0f});
    cart->transform()->SetRotation(Quaternion::identity);
    cart->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero);
    for (WheelCollider* wheel : wheels) {
        wheel->motorTorque = 0.0f;
    }
    // Starts at the rest height for a target of 0.5 and settles without drive, so the load matches
    // the formula when the torque is applied.
    Step(100);
    for (WheelCollider* wheel : wheels) {
        wheel->motorTorque = c.motorTorque;
    }
    // One driven step is enough, and it reads the slip before the cart has gained much speed or
    // shifted its load.
    Step();
    WheelHit hit;
    ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
    EXPECT_NEAR(hit.forwardSlip, c.slip, 0.01f);
}
INSTANTIATE_TEST_SUITE_P(WheelCollider, SlipTest, ::testing::ValuesIn(cSlipCases),
                         engine::testing::RowName{});

// Each wheel pushes with 600 / 0.3 = 2000 N, together about 8 m/s2 for 1000 kg. That would cover
// far more than 2 m in two seconds, so the bound checks direction and rough strength only.
TEST_F(WheelColliderTest, MotorTorqueDrivesTheCartForward) {
    Step(50);
    for (WheelCollider* wheel : wheels) {
        wheel->motorTorque = 600.0f;
    }
    Step(100);
    EXPECT_GT(cart->transform()->position().z, 2.0f);
    // Equal torque on both sides must not steer the cart.
    EXPECT_NEAR(cart->transform()->position().x, 0.0f, 0.05f);
    EXPECT_GT(wheels[0]->rpm(), 0.0f);
}

TEST_F(WheelColliderTest, WheelInTheAirIsNotGrounded) {
    cart->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    // The wheels start within reach of the floor; this step refreshes their contact state after
    // the lift.
    Step();
    WheelHit hit;
    EXPECT_FALSE(wheels[0]->isGrounded());
    EXPECT_FALSE(wheels[0]->GetGroundHit(hit));
}

}  // namespace
}  // namespace engine
