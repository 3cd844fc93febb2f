/*
 * Puts doors, drawers, hinges, handles and jointed parts into chosen poses and checks how their
 * helper components answer. A test writes a transform, a velocity or a value, lets the helpers see
 * it, usually by running frames, and then compares sounds, body settings, snapped angles or
 * positions. Sounds are counted from the Play events the audio system records, by clip name and
 * over the whole test. Many tests run a frame at rest before they move anything, so that the
 * helpers meet the starting pose first. Rows of a table share one object, so their order is part
 * of the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "tests/tovek/props/PropsRig.h"
#include "tovek/core/VRUtils.h"
#include "tovek/props/DoorHelper.h"
#include "tovek/props/DrawerSound.h"
#include "tovek/props/HandleGFXHelper.h"
#include "tovek/props/HandleHelper.h"
#include "tovek/props/HingeHelper.h"
#include "tovek/props/JointBreaker.h"
#include "tovek/props/JointHelper.h"
#include "tovek/props/SlidingDoorMover.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::ExpectNear;

class DoorsTest : public testing::PropsRig {
protected:
    void SetUp() override {
        PropsRig::SetUp();
        // The clips need different names, because Played tells them apart by name alone.
        openClip = engine::AudioClip::Create("Open", 0.2f);
        closeClip = engine::AudioClip::Create("Close", 0.2f);
        GameObject::Create("Utils")->AddComponent<VRUtils>();
    }

    // Goes through all the recorded events each time, so the result is a running total. The tables
    // below therefore state totals and not the new sounds per step.
    int Played(const std::string& clip) const {
        int count = 0;
        for (const auto& event : world->GetSystem<engine::AudioSystem>().recorder().events()) {
            count += event.kind == engine::AudioEventKind::Play && event.clipName == clip ? 1 : 0;
        }
        return count;
    }

    /// A door closed at local yaw 180°, on a body without gravity.
    DoorHelper* MakeDoor() {
        GameObject* door = GameObject::Create("Door");
        door->transform()->SetPositionAndRotation({0, 1, 0}, engine::Quaternion::Euler(0, 180, 0));
        door->AddComponent<engine::BoxCollider>()->size = {1, 2, 0.05f};
        door->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* helper = door->AddComponent<DoorHelper>();
        // The door gets plain pointers. The fixture owns both clips and has to keep them for as
        // long as a door may play them.
        helper->DoorOpenSound = openClip.get();
        helper->DoorCloseSound = closeClip.get();
        return helper;
    }

    // Clears any spin, so the body does not carry the door on from the yaw just written, then runs
    // the frame in which the door reads it.
    void SetYaw(DoorHelper* door, float yaw) {
        door->transform()->SetLocalEulerAngles({0, yaw, 0});
        door->GetComponent<engine::Rigidbody>()->SetAngularVelocity(Vector3::zero);
        Frames(1);
    }

    std::unique_ptr<engine::AudioClip> openClip;
    std::unique_ptr<engine::AudioClip> closeClip;
};

// ---------------------------------------------------------------------------------------------
// Doors

TEST_F(DoorsTest, TheOpeningAngleIsTheFlooredYawAwayFrom180) {
    DoorHelper* door = MakeDoor();
    struct Case {
        float yaw;
        float angle;
        int openSounds;
    };
    // The angle is the distance from 180 in whole degrees, to either side: 185 gives 5, and 169.5
    // is floored to 169 and gives 11. The sound needs more than 10, so 170 is still silent. The
    // last row stays at one sound because the door has not been shut in between.
    const Case cases[] = {
        {.yaw = 185.0f, .angle = 5.0f, .openSounds = 0},
        {.yaw = 170.0f, .angle = 10.0f, .openSounds = 0},  // not past 10 yet
        {.yaw = 169.5f, .angle = 11.0f, .openSounds = 1},  // floor 169
        {.yaw = 160.0f, .angle = 20.0f, .openSounds = 1},  // once per opening
    };
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        SetYaw(door, c.yaw);
        EXPECT_FLOAT_EQ(door->angle, c.angle);
        EXPECT_EQ(Played("Open"), c.openSounds);
    }
}

TEST_F(DoorsTest, OpenAndCloseSoundsOncePerSwingAndCloseOnlyAfterAWideOpening) {
    DoorHelper* door = MakeDoor();
    Frames(1);
    // Swings out and back in steps of 5°, one frame each. The widest yaw is set twice, at the end
    // of one loop and the start of the other, and must not add a sound.
    auto swing = [&](float to) {
        for (float yaw = 180; yaw >= 180 - to; yaw -= 5) {
            SetYaw(door, yaw);
        }
        for (float yaw = 180 - to; yaw <= 180; yaw += 5) {
            SetYaw(door, yaw);
        }
    };
    swing(40);
    EXPECT_EQ(Played("Open"), 1);
    EXPECT_EQ(Played("Close"), 1);
    // 20° is past the 10° that the open sound needs but too narrow to arm the close sound, which
    // 40° did. The second open sound also shows that shutting the door re-arms it.
    swing(20);
    EXPECT_EQ(Played("Open"), 2);
    EXPECT_EQ(Played("Close"), 1);
}

TEST_F(DoorsTest, AClosedDoorStaysShutUntilItsHandleTurnsAndTheLatchFollowsTheHandle) {
    DoorHelper* door = MakeDoor();
    door->RequireHandleTurnToOpen = true;
    GameObject* follower = GameObject::Create("HandleFollower");
    follower->transform()->SetParent(door->transform(), false);
    // 270 is the handle's rest yaw, and turning it lowers the yaw, so a turn of 12 is written as
    // 258. The follower is a child of the door, so its local yaw does not change when the door
    // swings.
    follower->transform()->SetLocalEulerAngles({0, 270, 0});
    GameObject* latch = GameObject::Create("Latch");
    latch->transform()->SetParent(door->transform(), false);
    latch->transform()->SetLocalPosition({0.4f, 0, 0});
    door->HandleFollower = follower->transform();
    door->DoorLockTransform = latch->transform();
    auto* body = door->GetComponent<engine::Rigidbody>();
    Frames(1);

    struct Case {
        float turn;
        bool locked;
        float latchX;
    };
    // The bolt's x is 0.425 - 0.025 * r, where r is 55 / (55 - turn) and at most 2. At rest r is
    // 1, which gives 0.4; a turn of 5 gives r = 1.1 and 0.3975; from 27.5 on r is 2 and x stays at
    // 0.375. The lock lets go somewhere between 5 and 12.
    const Case cases[] = {
        {.turn = 0.0f, .locked = true, .latchX = 0.4f},  // bolt fully out
        {.turn = 5.0f, .locked = true, .latchX = 0.4f + 0.025f - 0.025f * 55.0f / 50.0f},
        {.turn = 12.0f, .latchX = 0.4f + 0.025f - 0.025f * 55.0f / 43.0f},
        {.turn = 27.5f, .latchX = 0.375f},  // fully in from half the full turn
        {.turn = 55.0f, .latchX = 0.375f},  // an infinite ratio still clamps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        follower->transform()->SetLocalEulerAngles({0, 270 - c.turn, 0});
        Frames(1);
        EXPECT_EQ(door->HandleLocked(), c.locked);
        // The lock works by making the body kinematic, so pushes cannot turn a locked door.
        EXPECT_EQ(body->isKinematic, c.locked);
        EXPECT_NEAR(latch->transform()->localPosition().x, c.latchX, 1e-4f);
    }

    // Pushed while the handle is turned, it swings open; let go of the handle, it opens on freely
    // and locks again only once it is back shut.
    body->SetAngularVelocity({0, 1, 0});
    // The table left the handle fully turned, so the body is free to take the push. At 1 radian
    // per second, ten frames of 0.02 s turn it about 11°, well past the 5 asked for.
    Frames(10);
    EXPECT_GT(door->angle, 5.0f);
    follower->transform()->SetLocalEulerAngles({0, 270, 0});
    Frames(1);
    EXPECT_FALSE(body->isKinematic);
    // A door resting a hair short of shut reads 1° open floored, but locks on the exact angle.
    SetYaw(door, 179.99f);
    EXPECT_FLOAT_EQ(door->angle, 1.0f);
    EXPECT_TRUE(body->isKinematic);
}

TEST_F(DoorsTest, ALockedDoorTurnsSpeculativeDetectionIntoKinematicAndBack) {
    DoorHelper* door = MakeDoor();
    door->DoorIsLocked = true;
    auto* body = door->GetComponent<engine::Rigidbody>();
    body->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
    Frames(1);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(body->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousSpeculative);
    // Unlocking sets ContinuousDynamic and not the Continuous the body began with, so the earlier
    // mode is not brought back.
    door->DoorIsLocked = false;
    Frames(1);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(body->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousDynamic);
}

TEST_F(DoorsTest, SlidingDoorEasesToItsOpenPosition) {
    GameObject* door = GameObject::Create("Sliding");
    auto* mover = door->AddComponent<SlidingDoorMover>();
    Frames(1);
    // The door slides to the negative side, so a target of 1 ends at x = -1.
    mover->SetTargetPosition(1.0f);
    Frames(1);
    EXPECT_NEAR(door->transform()->localPosition().x, -0.1f, 1e-5f);  // a tenth of the way at 5/s
    // A target that is not a number has to leave the earlier one in force. Each frame keeps nine
    // tenths of the remaining way, so after 101 frames about 0.00002 is left, inside the
    // tolerance.
    mover->SetTargetPosition(std::nanf(""));
    Frames(100);
    ExpectNear(door->transform()->localPosition(), {-1, 0, 0}, 1e-4f);
}

TEST_F(DoorsTest, DrawerSoundsPlayOnceAndReArmPastTheirThresholds) {
    GameObject* drawer = GameObject::Create("Drawer");
    auto* sound = drawer->AddComponent<DrawerSound>();
    sound->DrawerOpenSound = openClip.get();
    sound->DrawerCloseSound = closeClip.get();
    struct Step {
        float value;
        int open;
        int close;
    };
    const Step steps[] = {
        {.value = 50, .open = 1, .close = 1},  // the first value between the thresholds plays both
        {.value = 10, .open = 1, .close = 1},
        {.value = 70, .open = 1, .close = 2},  // back below 20 re-armed the close sound
        {.value = 90, .open = 1, .close = 2},
        {.value = 60, .open = 2, .close = 2},  // back above 80 re-armed the open sound
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        // Called directly with no frames in between, so the sounds have to start within the call
        // itself.
        sound->OnDrawerUpdate(s.value);
        EXPECT_EQ(Played("Open"), s.open);
        EXPECT_EQ(Played("Close"), s.close);
    }
}

// ---------------------------------------------------------------------------------------------
// Hinges

TEST_F(DoorsTest, HingeSnapsToStepsWithHalvesToEvenAndAZeroStepReportsTheAngle) {
    GameObject* dial = GameObject::Create("Dial");
    dial->SetActive(false);
    dial->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* hinge = dial->AddComponent<HingeHelper>();
    hinge->SnapToDegrees = true;
    GameObject* label = GameObject::Create("Label");
    auto* text = label->AddComponent<engine::Text>();
    hinge->LabelToUpdate = text;
    std::vector<float> snaps;
    hinge->onHingeSnapChange.AddListener([&](float angle) { snaps.push_back(angle); });
    Finish(dial)->GrabPhysics = GrabPhysics::None;
    struct Case {
        float degrees;
        float step;
        float snapped;
    };
    // 22 / 5 = 4.4 rounds to 4 steps, or 20. 357.6 / 5 = 71.52 rounds to 72 steps, or 360, which
    // is reported as 0. A step of 0 cannot be divided by, so the angle is passed on as it is.
    const Case cases[] = {
        {.degrees = 12.5f, .step = 5.0f, .snapped = 10.0f},  // 2.5 steps round to 2
        {.degrees = 22.0f, .step = 5.0f, .snapped = 20.0f},
        {.degrees = 357.6f, .step = 5.0f, .snapped = 0.0f},  // 360 reads 0
        {.degrees = 33.0f, .step = 0.0f, .snapped = 33.0f},  // no step: the angle itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        hinge->SnapDegrees = c.step;
        dial->transform()->SetLocalEulerAngles({0, c.degrees, 0});
        Frames(1);
        // Reading the last element of an empty vector is undefined, so the test has to stop here
        // if nothing was reported.
        ASSERT_FALSE(snaps.empty());
        EXPECT_NEAR(snaps.back(), c.snapped, 1e-3f);
    }
    // One report per row, because each row snaps to a value different from the one before.
    EXPECT_EQ(snaps.size(), 4u);
    Frames(3);
    EXPECT_EQ(snaps.size(), 4u) << "nothing new while it rests";
    EXPECT_EQ(text->text, "33");
}

TEST_F(DoorsTest, HingeStepsPulseTheHoldingHandAndReleaseStopsTheDial) {
    Grabber* hand = StaleHand({0, 1, 0.2f});
    GameObject* dial = ItemObject("Dial", {0, 1, 0});
    auto* hinge = dial->AddComponent<HingeHelper>();
    hinge->SnapToDegrees = true;
    Grabbable* item = Finish(dial);
    item->GrabPhysics = GrabPhysics::None;
    Frames(1);
    hand->GrabGrabbable(item);
    // SnapDegrees is left at its default here, so the turn of 10° has to reach a new step of that
    // size for the hand to feel a pulse.
    dial->transform()->SetLocalEulerAngles({0, 10, 0});
    Frames(1);
    const auto pulses = xr.sim.HapticImpulsesOf(xr.right);
    ASSERT_FALSE(pulses.empty());
    EXPECT_FLOAT_EQ(pulses.back().amplitude, 0.5f);
    EXPECT_FLOAT_EQ(pulses.back().duration, 0.01f);

    dial->GetComponent<engine::Rigidbody>()->SetAngularVelocity({0, 3, 0});
    hand->TryRelease();
    // Checked without running a frame, so the stop has to come from the release itself and not
    // from drag.
    ExpectNear(dial->GetComponent<engine::Rigidbody>()->angularVelocity(), Vector3::zero);
}

// ---------------------------------------------------------------------------------------------
// Handles and joints

TEST_F(DoorsTest, AHandlePulledTooFarIsDroppedWithoutAThrowAndSnapsBack) {
    GameObject* door = GameObject::Create("Door");
    door->transform()->SetPosition({0, 1, 0});
    door->AddComponent<engine::BoxCollider>()->size = {1, 2, 0.05f};
    auto* doorBody = door->AddComponent<engine::Rigidbody>();
    doorBody->useGravity = false;
    GameObject* home = GameObject::Create("HandleHome");
    home->transform()->SetParent(door->transform(), false);
    // Added to the door's position this gives (0.4, 1, 0.1), the same point at which the handle is
    // made below.
    home->transform()->SetLocalPosition({0.4f, 0, 0.1f});

    GameObject* handle = ItemObject("Handle", {0.4f, 1, 0.1f});
    // Keeps the world pose, so the handle starts at local zero, which is also where it has to
    // return.
    handle->transform()->SetParent(home->transform(), true);
    auto* helper = handle->AddComponent<HandleHelper>();
    helper->ParentRigid = doorBody;
    helper->HandleTransform = home->transform();
    Grabbable* item = Finish(handle);
    item->GrabPhysics = GrabPhysics::Kinematic;
    item->BreakDistance = 0.2f;
    Frames(1);
    EXPECT_FALSE(item->CanBeSnappedToSnapZone);
    // Door and handle move close together, so the pair must be ignored or their colliders could
    // push each other.
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(door->GetComponent<engine::BoxCollider>(),
                                                    handle->GetComponent<engine::BoxCollider>()));

    Grabber* hand = StaleHand({0.4f, 1, 0.1f});
    hand->GrabGrabbable(item);
    Frames(2);
    // This is 0.4 from the handle's home, twice its BreakDistance. The test never releases the
    // handle, so the pull alone has to end the hold.
    hand->transform()->SetPosition({0.4f, 1, 0.5f});
    Frames(10);
    EXPECT_FALSE(item->BeingHeld);
    EXPECT_FALSE(hand->HoldingItem());
    Frames(1);
    ExpectNear(handle->transform()->localPosition(), Vector3::zero, 1e-4f);
    ExpectNear(item->rigid()->velocity(), Vector3::zero, 1e-4f);
}

TEST_F(DoorsTest, AJointBreakerBreaksAtItsDistanceAndReportsTheHoldingHandOnce) {
    GameObject* anchor = GameObject::Create("Anchor");
    anchor->transform()->SetPosition({0, 1, 0});
    GameObject* part = ItemObject("Arm", {0, 1, 0});
    part->transform()->SetParent(anchor->transform(), true);
    part->AddComponent<engine::ConfigurableJoint>();
    auto* breaker = part->AddComponent<JointBreaker>();
    std::vector<Grabber*> reports;
    breaker->OnBreakEvent.AddListener([&](Grabber* grabber) { reports.push_back(grabber); });
    Grabbable* item = Finish(part);
    item->GrabPhysics = GrabPhysics::None;
    Frames(1);

    // Pulled out of range while nobody holds it: the joint goes, nothing is reported yet.
    part->transform()->SetLocalPosition({0, 0, 0.3f});
    Frames(1);
    // Asking for the base type finds a joint of any kind, so null means that none is left.
    EXPECT_EQ(part->GetComponent<engine::Joint>(), nullptr);
    EXPECT_TRUE(reports.empty());
    // Broken follows the report and not the joint: it stays false, although the joint is gone,
    // until there is a holding hand to name.
    EXPECT_FALSE(breaker->Broken());

    Grabber* hand = StaleHand({0, 1, 0.3f});
    hand->GrabGrabbable(item);
    // Written again after the grab, so the part is 0.3 out whatever the grab did to its pose.
    // Three frames then give a repeated report the chance to show up.
    part->transform()->SetLocalPosition({0, 0, 0.3f});
    Frames(3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], hand);
    EXPECT_TRUE(breaker->Broken());
    EXPECT_NEAR(breaker->JointDistance, 0.3f, 1e-4f);
}

TEST_F(DoorsTest, AJointBreakerWithAnEventButNoItemOnlyBreaksItsJoint) {
    GameObject* part = GameObject::Create("Loose");
    part->AddComponent<engine::Rigidbody>()->useGravity = false;
    part->AddComponent<engine::HingeJoint>();
    auto* breaker = part->AddComponent<JointBreaker>();
    int reports = 0;
    // The part has no Grabbable, so there is never a holding hand to pass on. The listener must
    // stay uncalled while the joint still breaks.
    breaker->OnBreakEvent.AddListener([&](Grabber*) { ++reports; });
    Frames(1);
    part->transform()->SetLocalPosition({0.5f, 0, 0});
    Frames(2);
    EXPECT_EQ(part->GetComponent<engine::Joint>(), nullptr);
    EXPECT_EQ(reports, 0);
}

TEST_F(DoorsTest, JointHelperHoldsTheLockedAxesAtTheirStart) {
    GameObject* part = GameObject::Create("Part");
    part->transform()->SetLocalPosition({1, 2, 3});
    auto* helper = part->AddComponent<JointHelper>();
    helper->LockYPosition = true;
    helper->LockYRotation = true;
    // Up to here the part has to keep its starting pose, since that is what the locked axes go
    // back to.
    Frames(1);
    part->transform()->SetLocalPosition({4, 5, 6});
    part->transform()->SetLocalScale({2, 2, 2});
    part->transform()->SetLocalEulerAngles({10, 20, 0});
    Frames(1);
    ExpectNear(part->transform()->localPosition(), {4, 2, 6});
    // The test sets no lock for scale, yet the scale returns to 1, so scale is held by default.
    ExpectNear(part->transform()->localScale(), Vector3::one);
    // Compared as rotations, because different Euler angles can describe the same one. Only the 20
    // about y is taken back; the 10 about x stays.
    EXPECT_LT(
        engine::Quaternion::Angle(part->transform()->localRotation(), engine::Quaternion::Euler(10, 0, 0)),
        0.01f);
}

TEST_F(DoorsTest, HandleGraphicTurnsTowardItsTargetWithinItsWindowAndWithoutOneLogsOnce) {
    GameObject* graphic = GameObject::Create("HandleGraphic");
    graphic->transform()->SetLocalEulerAngles({0, 240, 0});
    auto* helper = graphic->AddComponent<HandleGFXHelper>();
    Frames(3);
    // Three frames without a target give one message, not three.
    EXPECT_EQ(log.CountContaining("HandleGFXHelper has no LookAt"), 1);

    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({0, 0, -1});  // straight behind: yaw 180, outside the window
    helper->LookAt = target->transform();
    Frames(200);
    // From 240 the graphic turns down towards 180 and stops at 215, the edge of its window on that
    // side. The 200 frames leave it time to get there.
    EXPECT_NEAR(graphic->transform()->localEulerAngles().y, 215.0f, 0.01f);
}

}  // namespace
}  // namespace Tovek
