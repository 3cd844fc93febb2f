#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/TableRows.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/XrRig.h"
#include "tovek/grab/Grabber.h"
#include "tovek/grab/VelocityTracker.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr float cStep = 0.02f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class VelocityTrackerTest : public engine::testing::WorldFixture {
protected:
    void SetUp() override {
        engine::Time::SetFixedDeltaTime(cStep);
        rig.ConnectAll();
        // One physics step per frame: the bridge would otherwise match the step to the display.
        InputBridge::Instance()->CheckFixedDeltaTime = false;
        hand = GameObject::Create("Hand");
        tracker = hand->AddComponent<VelocityTracker>();
        tracker->controllerHand = ControllerHand::Right;
        world->Step(cStep);
    }

    // One physics step with the hand moved by `delta` before it.
    void MoveAndStep(const Vector3& delta) {
        hand->transform()->SetPosition(hand->transform()->position() + delta);
        world->Step(cStep);
    }

    engine::testing::XrRig rig{*world};
    GameObject* hand = nullptr;
    VelocityTracker* tracker = nullptr;
};

TEST_F(VelocityTrackerTest, AveragesTheLastSamplesOfPositionDifferences) {
    tracker->trackingType = VelocityTrackingType::PerFrame;
    // The first step after enabling only records the pose: the hand was placed, not moved.
    EXPECT_EQ(tracker->GetAveragedVelocity(), Vector3::zero);
    // 2, 4, 6 cm per 0.02 s step: 1, 2 and 3 m/s.
    for (float metres : {0.02f, 0.04f, 0.06f}) {
        MoveAndStep({metres, 0, 0});
    }
    ExpectNear(tracker->GetAveragedVelocity(), {2, 0, 0});
    MoveAndStep({0.08f, 0, 0});
    ExpectNear(tracker->GetAveragedVelocity(), {3, 0, 0});

    // Lowered to one: the held 2, 3, 4 m/s shrink by one sample per step.
    tracker->AverageVelocityCount = 1;
    MoveAndStep({0.10f, 0, 0});  // 2, 3, 4, 5 -> 4, 5
    ExpectNear(tracker->GetAveragedVelocity(), {4.5f, 0, 0});
    MoveAndStep({0.12f, 0, 0});  // 4, 5, 6 -> 6
    ExpectNear(tracker->GetAveragedVelocity(), {6, 0, 0});
    MoveAndStep({0.14f, 0, 0});
    ExpectNear(tracker->GetAveragedVelocity(), {7, 0, 0});
}

struct DeviceVelocityCase {
    const char* what;
    bool trackingSpace;
    ControllerHand hand;
    Vector3 device;
    Vector3 expected;
};
// clang-format off
const DeviceVelocityCase cDeviceVelocityCases[] = {
    {.what = "unrotated without a tracking space", .hand = ControllerHand::Right, .device = {0, 0, 2},
     .expected = {0, 0, 2}},
    // A quarter turn about Y takes +Z to +X.
    {.what = "turned with the tracking space", .trackingSpace = true, .hand = ControllerHand::Right,
     .device = {0, 0, 2}, .expected = {2, 0, 0}},
    // Exactly zero falls back to the hand's own movement: 1 cm per step.
    {.what = "zero falls back to movement", .hand = ControllerHand::Right, .device = {0, 0, 0},
     .expected = {0, 0.5f, 0}},
    // The input layer answers None with the right controller.
    {.what = "no hand reads the right controller", .hand = ControllerHand::None, .device = {0, 0, 2},
     .expected = {0, 0, 2}},
};
// clang-format on
using DeviceVelocityTest = engine::testing::TableTest<VelocityTrackerTest, DeviceVelocityCase>;

TEST_P(DeviceVelocityTest, DeviceVelocityIsRotatedIntoTheTrackingSpace) {
    const DeviceVelocityCase& c = GetParam();
    if (c.trackingSpace) {
        GameObject* space = GameObject::Create("TrackingSpace");
        space->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    }
    GameObject* object = GameObject::Create("Tracked");
    auto* probe = object->AddComponent<VelocityTracker>();
    probe->controllerHand = c.hand;
    rig.sim.SetVelocity(rig.right, c.device);
    world->Step(cStep);
    for (int i = 0; i < 3; ++i) {
        object->transform()->SetPosition(object->transform()->position() + Vector3(0, 0.01f, 0));
        world->Step(cStep);
    }
    ExpectNear(probe->GetAveragedVelocity(), c.expected);
}
INSTANTIATE_TEST_SUITE_P(VelocityTracker, DeviceVelocityTest, ::testing::ValuesIn(cDeviceVelocityCases),
                         engine::testing::RowName{});

TEST_F(VelocityTrackerTest, AGrabberSetsTheHandOnlyOnATrackerItAddsItself) {
    GameObject* bare = GameObject::Create("BareHand");
    auto* adds = bare->AddComponent<Grabber>();
    adds->HandSide = ControllerHand::Left;
    GameObject* equipped = GameObject::Create("EquippedHand");
    auto* found = equipped->AddComponent<VelocityTracker>();
    auto* keeps = equipped->AddComponent<Grabber>();
    keeps->HandSide = ControllerHand::Left;
    world->Step(cStep);
    ASSERT_NE(adds->velocityTracker, nullptr);
    EXPECT_EQ(adds->velocityTracker->controllerHand, ControllerHand::Left);
    EXPECT_EQ(keeps->velocityTracker, found);
    EXPECT_EQ(found->controllerHand, ControllerHand::None);
}

TEST_F(VelocityTrackerTest, AngularVelocityTakesTheShortestArc) {
    tracker->trackingType = VelocityTrackingType::PerFrame;
    // 10 degrees about Y per 0.02 s step: 0.17453 rad / 0.02 s = 8.7266 rad/s.
    hand->transform()->SetRotation(Quaternion::Euler(0, 10, 0));
    world->Step(cStep);
    ExpectNear(tracker->GetAveragedAngularVelocity(), {0, 8.7266f, 0});
    // The same 10 degree turn written with a negative w must not read as a 350 degree one.
    const Quaternion turn = Quaternion::Euler(0, 20, 0);
    hand->transform()->SetRotation(Quaternion(-turn.x, -turn.y, -turn.z, -turn.w));
    world->Step(cStep);
    ExpectNear(tracker->GetAveragedAngularVelocity(), {0, 8.7266f, 0});
}

}  // namespace
}  // namespace Tovek
