#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"

namespace Tovek {
namespace {

using engine::Vector3;
using testing::ExpectNear;

class RemoteGrabTest : public testing::GrabRig {
protected:
    void SetUp() override {
        GrabRig::SetUp();
        hand = MakeHand(ControllerHand::Right, {0, 1, 0});
        // The player holds the grip through a pull; long enough that it is stale and grabs nothing itself.
        SetGrip(ControllerHand::Right, 1.0f);
        Frames(30);
    }

    // Starts a pull the way the grabber's remote branch does.
    void Pull(Grabbable* item) {
        hand->RemoteGrabbingGrabbable = item;
        item->GrabRemoteItem(hand);
    }

    Grabber* hand = nullptr;
};

TEST_F(RemoteGrabTest, ALinearPullTravelsAtGrabSpeedAndIsGrabbedOnArrival) {
    Grabbable* item = MakeBox("Item", {0, 1, 2});
    Frames(1);
    Pull(item);
    // 15 m/s x 0.02 s = 0.3 m per step: 2 m are covered in the 7th step (6 x 0.3 + the last 0.2),
    // and the 8th finds it within 0.002 m and hands it over.
    Frames(1);
    EXPECT_TRUE(item->rigid()->isKinematic);
    ExpectNear(item->transform()->position(), {0, 1, 1.7f}, 1e-4f);
    Frames(6);
    ExpectNear(item->transform()->position(), {0, 1, 0}, 1e-4f);
    EXPECT_FALSE(item->BeingHeld);
    EXPECT_TRUE(item->RemoteGrabbing());
    Frames(1);
    EXPECT_TRUE(item->BeingHeld);
    EXPECT_EQ(hand->HeldGrabbable, item);
    EXPECT_FALSE(item->RemoteGrabbing());
    EXPECT_FALSE(hand->RemoteGrabbingItem());
}

TEST_F(RemoteGrabTest, AVelocityPullChangesTheVelocityByAtMostOnePerStep) {
    Grabbable* item = MakeBox("Item", {0, 1, 2});
    Frames(1);
    item->RemoteGrabMechanic = RemoteGrabMovement::Velocity;
    Pull(item);
    item->rigid()->useGravity = true;
    // Aim (0, 0, -2) x 3000 x 0.02 = -120 m/s; the velocity moves toward it by 1 m/s per step.
    Vector3 previous = Vector3::zero;
    for (int i = 1; i <= 5; ++i) {
        Frames(1);
        SCOPED_TRACE(i);
        ExpectNear(item->rigid()->velocity(), {0, 0, -static_cast<float>(i)}, 1e-4f);
        EXPECT_LE(Vector3::Distance(item->rigid()->velocity(), previous), 1.0f + 1e-4f);
        previous = item->rigid()->velocity();
    }
    EXPECT_FALSE(item->rigid()->useGravity);
    Frames(150);
    EXPECT_TRUE(item->BeingHeld);
    EXPECT_LE(Vector3::Distance(item->transform()->position(), hand->transform()->position()), 0.0025f);
}

struct AbandonedPullCase {
    const char* what;
    RemoteGrabMovement mechanic;
    bool destroyHand;  // else the grabber cancels (the player let go)
};
const AbandonedPullCase cAbandonedPullCases[] = {
    {.what = "velocity pull cancelled", .mechanic = RemoteGrabMovement::Velocity},
    {.what = "linear pull cancelled", .mechanic = RemoteGrabMovement::Linear},
    {.what = "velocity pull, hand destroyed", .mechanic = RemoteGrabMovement::Velocity, .destroyHand = true},
    {.what = "flick pull, hand destroyed", .mechanic = RemoteGrabMovement::Flick, .destroyHand = true},
};
using AbandonedPullTest = engine::testing::TableTest<RemoteGrabTest, AbandonedPullCase>;

TEST_P(AbandonedPullTest, AnAbandonedPullGivesTheBodyBackItsGravityAndDetection) {
    const AbandonedPullCase& c = GetParam();
    Grabber* puller = MakeHand(ControllerHand::Right, {3, 1, 0});
    // The body's settings at the item's creation are what it gets back.
    engine::GameObject* object = engine::GameObject::Create("Item");
    object->transform()->SetPosition({3, 1, 3});
    object->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    object->AddComponent<engine::Rigidbody>()->collisionDetectionMode =
        engine::CollisionDetectionMode::ContinuousDynamic;
    auto* item = object->AddComponent<Grabbable>();
    item->RemoteGrabMechanic = c.mechanic;
    item->CanDropMidGrab = true;
    Frames(1);
    puller->RemoteGrabbingGrabbable = item;
    item->GrabRemoteItem(puller);
    Frames(2);
    ASSERT_TRUE(item->RemoteGrabbing());
    if (c.destroyHand) {
        engine::Destroy(puller->gameObject());
    } else {
        // The player lets go (the item allows it mid-pull).
        SetGrip(ControllerHand::Right, 0.0f);
        Frames(1);
        SetGrip(ControllerHand::Right, 1.0f);
    }
    Frames(2);
    EXPECT_FALSE(item->RemoteGrabbing());
    EXPECT_TRUE(item->rigid()->useGravity);
    EXPECT_FALSE(item->rigid()->isKinematic);
    EXPECT_EQ(item->rigid()->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousDynamic);
    EXPECT_EQ(log.Count("The grabber pulling this item is gone; the pull ends."), c.destroyHand ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(RemoteGrab, AbandonedPullTest, ::testing::ValuesIn(cAbandonedPullCases),
                         engine::testing::RowName{});

TEST_F(RemoteGrabTest, AFlickLaunchesOnAnArcThatEndsAtTheHand) {
    Grabbable* item = MakeBox("Item", {0, 1, 3});
    item->RemoteGrabMechanic = RemoteGrabMovement::Flick;
    Frames(1);
    Pull(item);
    Frames(5);
    // Nothing happens until the controller turns at 1.5 rad/s.
    ExpectNear(item->rigid()->velocity(), Vector3::zero, 1e-4f);
    xr.sim.SetAngularVelocity(xr.right, {1.4f, 0, 0});
    Frames(1);
    ExpectNear(item->rigid()->velocity(), Vector3::zero, 1e-4f);

    // The body flies under its own gravity, which this item has only from now on.
    item->rigid()->useGravity = true;
    xr.sim.SetAngularVelocity(xr.right, {0, 1.5f, 0});
    Frames(1);
    // From 3 m the flight takes 0.5 s, aimed under 1.1 g = 10.791: sideways 3 / 0.5 = 6 m/s, upward
    // 0.5 x 10.791 x 0.5 = 2.69775 m/s. Gravity of this step is already in the read-back.
    const float g = -engine::Physics::gravity().y;
    ExpectNear(item->rigid()->velocity(), {0, 2.69775f - g * testing::cStep, -6.0f}, 1e-3f);
    const float launchTime = engine::Time::time();
    // While the controller keeps turning, later flicks relaunch only 0.1 s after the previous one.
    Frames(4);
    EXPECT_FLOAT_EQ(item->lastFlickTime, launchTime);
    xr.sim.SetAngularVelocity(xr.right, Vector3::zero);

    // 25 steps after the launch (0.5 s) it is level with the hand along z. Each step adds g x dt to
    // the velocity before moving, so the height is 1 + 2.69775 x 0.5 - g dt^2 (1 + ... + 25): the
    // extra tenth of gravity in the aim leaves it 7 cm high.
    Frames(20);
    const float expectedY = 1.0f + 0.55f * g * 0.5f * 0.5f - g * testing::cStep * testing::cStep * 325.0f;
    ExpectNear(item->transform()->position(), {0, expectedY, 0}, 2e-3f);
}

struct FlickTimeCase {
    const char* what;
    float distance;  // metres in front of the hand
    float time;      // expected flight, seconds
};
// Under 0.5 m a sixth of a second, under 1 m a third, else half a second.
const FlickTimeCase cFlickTimeCases[] = {
    {.what = "3 m", .distance = 3.0f, .time = 0.5f},
    {.what = "1 m", .distance = 1.0f, .time = 0.5f},
    {.what = "80 cm", .distance = 0.8f, .time = 1.0f / 3.0f},
    {.what = "50 cm", .distance = 0.5f, .time = 1.0f / 3.0f},
    {.what = "30 cm", .distance = 0.3f, .time = 1.0f / 6.0f},
};
using FlickTimeTest = engine::testing::TableTest<RemoteGrabTest, FlickTimeCase>;

TEST_P(FlickTimeTest, AFlickFromCloseByFliesAShorterTime) {
    const FlickTimeCase& c = GetParam();
    const float g = -engine::Physics::gravity().y;
    Grabbable* item = MakeBox("Item", {0, 1, c.distance});
    item->RemoteGrabMechanic = RemoteGrabMovement::Flick;
    Frames(1);
    Pull(item);
    xr.sim.SetAngularVelocity(xr.right, {0, 2.0f, 0});
    Frames(1);
    // Without gravity of its own the body keeps the launch: d / t toward the hand, 0.55 g t up.
    ExpectNear(item->rigid()->velocity(), {0, 0.55f * g * c.time, -c.distance / c.time}, 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(RemoteGrab, FlickTimeTest, ::testing::ValuesIn(cFlickTimeCases),
                         engine::testing::RowName{});

TEST_F(RemoteGrabTest, TheLaunchVelocityReachesTheTargetInTheGivenTime) {
    struct Case {
        const char* what;
        Vector3 target;
        Vector3 gravity;
        float time;
        Vector3 expected;
    };
    // clang-format off
    const Case cases[] = {
        // (height + 0.5 g t^2) / t = (2 + 0.5 x 10 x 0.25) / 0.5 = 6.5
        {.what = "straight up", .target = {0, 2, 0}, .gravity = {0, -10, 0}, .time = 0.5f,
         .expected = {0, 6.5f, 0}},
        // down 1: (-1 + 1.25) / 0.5 = 0.5
        {.what = "straight down", .target = {0, -1, 0}, .gravity = {0, -10, 0}, .time = 0.5f,
         .expected = {0, 0.5f, 0}},
        // 4 / 0.5 sideways plus an upward 0.5 g t = 2.5
        {.what = "level", .target = {4, 0, 0}, .gravity = {0, -10, 0}, .time = 0.5f,
         .expected = {8, 2.5f, 0}},
        // Without gravity, the straight line.
        {.what = "no gravity", .target = {3, 1, 0}, .gravity = {0, 0, 0}, .time = 0.5f,
         .expected = {6, 2, 0}},
        {.what = "no time", .target = {3, 1, 0}, .gravity = {0, -10, 0}, .time = 0.0f, .expected = {0, 0, 0}},
    };
    // clang-format on
    Grabbable* item = MakeBox("Item", {0, 1, 3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(item->GetVelocityToHitTargetByTime({0, 0, 0}, c.target, c.gravity, c.time), c.expected,
                   1e-4f);
    }
}

}  // namespace
}  // namespace Tovek
