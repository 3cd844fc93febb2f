#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/PhysicsScene.h"

namespace engine {
namespace {

class WheelColliderTest : public testing::PhysicsScene {
protected:
    // A 1000 kg cart, 2 m x 0.4 m x 3 m, with four wheels of radius 0.3 at its corners.
    void SetUp() override {
        Floor(0.0f, {200.0f, 1.0f, 200.0f});
        cart = Box("cart", {0.0f, 0.8f, 0.0f}, {2.0f, 0.4f, 3.0f});
        cart->GetComponent<Rigidbody>()->mass = 1000.0f;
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
    std::vector<WheelCollider*> wheels;
};

TEST_F(WheelColliderTest, SuspensionHoldsTheCartAndReportsGroundHits) {
    Step(150);
    // Four springs carry 1000 kg: each compresses m g / (4 k) = 0.04905 m.
    EXPECT_NEAR(cart->transform()->position().y, 0.2f + 0.3f + 0.3f - 0.04905f, 0.005f);
    WheelHit hit;
    ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
    EXPECT_TRUE(wheels[0]->isGrounded());
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.force, 1000.0f * 9.81f / 4.0f, 50.0f);
    Vector3 position;
    Quaternion rotation;
    wheels[0]->GetWorldPose(position, rotation);
    EXPECT_NEAR(position.y, 0.3f, 0.01f) << "the wheel centre sits a radius above the ground";
}

TEST_F(WheelColliderTest, MotorTorqueDrivesTheCartForward) {
    Step(50);
    for (WheelCollider* wheel : wheels) {
        wheel->motorTorque = 600.0f;
    }
    Step(100);
    EXPECT_GT(cart->transform()->position().z, 2.0f);
    EXPECT_NEAR(cart->transform()->position().x, 0.0f, 0.05f);
    EXPECT_GT(wheels[0]->rpm(), 0.0f);
}

TEST_F(WheelColliderTest, WheelInTheAirIsNotGrounded) {
    cart->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    Step();
    WheelHit hit;
    EXPECT_FALSE(wheels[0]->isGrounded());
    EXPECT_FALSE(wheels[0]->GetGroundHit(hit));
}

}  // namespace
}  // namespace engine
