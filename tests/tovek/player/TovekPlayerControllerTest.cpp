/*
 * Drives a TovekPlayerController through whole frames of a test world and checks what it leaves
 * behind: ground distance, controller height, body and head poses, log lines and which components
 * are enabled. The usual path is to build a rig with MakeRig, add a movement component, step some
 * frames so that everything has started, change one input such as the eye's local pose, step again
 * and compare. The table tests call FreshWorld for each row, so the floor or rig of one row can't
 * affect the next. The members rig, eye and controller pointers belong to the current world and
 * must be fetched again after FreshWorld.
 */
#include "tovek/player/TovekPlayerController.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/support/XrRig.h"
#include "tests/tovek/player/PlayerRig.h"
#include "tovek/player/PlayerClimbingState.h"

namespace Tovek {
namespace {

using engine::CharacterController;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class TovekPlayerControllerTest : public testing::PlayerWorld {};

// The expected distance is the gap less the offset, with results close to 0 pulled to exactly 0.
// For example 0.002 - 0.0015 leaves 0.0005, which reads as 0, while 0.002 + 0.0015 = 0.0035 is
// reported as it is. The rows also bracket the grounded limit for a controller that made no move:
// 5 mm counts as grounded, 8 mm does not.
TEST_F(TovekPlayerControllerTest, GroundDistanceIsMeasuredFromTheBodyBottom) {
    struct Case {
        const char* what;
        float gap;  // metres between the controller's bottom and the floor
        float offset;
        // Copied to GroundedLayers; with 0 no floor can be found, and the distance is then the
        // greatest float instead of a measurement.
        int layers;
        float distance;
        // Rows that leave this out expect false, because members without a designated initializer
        // are value-initialized.
        bool grounded;
    };
    // clang-format off
    const Case cases[] = {
        {.what = "standing on the floor", .gap = 0.0f, .offset = 0.0f, .layers = 1, .distance = 0.0f,
         .grounded = true},
        {.what = "5 mm up is still grounded", .gap = 0.005f, .offset = 0.0f, .layers = 1, .distance = 0.005f,
         .grounded = true},
        {.what = "8 mm up is not, the controller made no move", .gap = 0.008f, .offset = 0.0f, .layers = 1,
         .distance = 0.008f},
        {.what = "2 mm less a 1.5 mm offset falls in the dead band", .gap = 0.002f, .offset = 0.0015f,
         .layers = 1, .distance = 0.0f, .grounded = true},
        {.what = "a negative offset adds", .gap = 0.002f, .offset = -0.0015f, .layers = 1,
         .distance = 0.0035f, .grounded = true},
        {.what = "0.4 mm below after the offset falls in the dead band", .gap = 0.001f, .offset = 0.0014f,
         .layers = 1, .distance = 0.0f, .grounded = true},
        {.what = "no ground layer: greatest float, offset not applied", .gap = 0.0f, .offset = 5.0f,
         .layers = 0, .distance = std::numeric_limits<float>::max()},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        MakeFloor();
        // Transform 1 m + skin above the controller's bottom.
        MakeRig(Vector3(0.0f, 1.001f + c.gap, 0.0f));
        AddController(rig->gameObject());
        // Keeps the controller's height from following the camera; a resize would move its bottom
        // and the gap would no longer be the one in the table.
        rig->ResizeCharacterHeightWithCamera = false;
        rig->DistanceFromGroundOffset = c.offset;
        rig->GroundedLayers = c.layers;
        StepFrames(2);
        // The comparison allows 4 units in the last place, so around 0 it is practically exact: a
        // leftover of 0.0005 in the dead band rows would fail.
        EXPECT_FLOAT_EQ(rig->DistanceFromGround, c.distance);
        EXPECT_EQ(rig->IsGrounded(), c.grounded);
    }
}

// The test adds no CharacterController of its own. The one it looks up comes from the set-up that
// SmoothLocomotion brings with it, and the rig has to pick it up although it was not there at the
// beginning.
TEST_F(TovekPlayerControllerTest, AutomaticControllerSetUpStandsOnTheFloor) {
    MakeFloor();
    // Eye height 1.526 sizes the controller to the set-up's own 1.5 m: -0.025 + 1.526 - 0.001.
    MakeRig(Vector3(0.0f, 1.001f, 0.0f), 1.526f);
    // Starts away from 0 so that the later check for 0 shows that the set-up really overwrote the
    // value.
    rig->DistanceFromGroundOffset = 0.3f;
    rig->gameObject()->AddComponent<SmoothLocomotion>();
    StepFrames(3);

    auto* controller = rig->GetComponent<CharacterController>();
    // Stops the test here when no controller was built, since the next line dereferences the
    // pointer.
    ASSERT_NE(controller, nullptr);
    EXPECT_NEAR(controller->height, 1.5f, 1e-5f);
    EXPECT_EQ(rig->DistanceFromGroundOffset, 0.0f);
    // Measured through the controller built after the rig started, not from the bare transform.
    EXPECT_EQ(rig->DistanceFromGround, 0.0f);
    EXPECT_TRUE(rig->IsGrounded());
}

// A body outside the range from minElevation to maxElevation is put back where it started, for
// example at -6001 with a minimum of -6000 or at 11 with a maximum of 10. With both bounds at 0
// the check is off, and the body stays at -6001 although that lies below the minimum.
TEST_F(TovekPlayerControllerTest, OutOfBoundsBodyReturnsToItsStart) {
    struct Case {
        const char* what;
        float minElevation;
        float maxElevation;
        float dropTo;
        bool rigidBody;
        bool returned;
    };
    // clang-format off
    const Case cases[] = {
        {.what = "controller below the default floor of the world", .minElevation = -6000.0f,
         .maxElevation = 6000.0f, .dropTo = -6001.0f, .returned = true},
        {.what = "controller above the ceiling", .minElevation = -10.0f, .maxElevation = 10.0f,
         .dropTo = 11.0f, .returned = true},
        {.what = "both bounds zero switch the check off", .minElevation = 0.0f, .maxElevation = 0.0f,
         .dropTo = -6001.0f},
        {.what = "falling rigid body comes back at rest", .minElevation = -6000.0f, .maxElevation = 6000.0f,
         .dropTo = -6001.0f, .rigidBody = true, .returned = true},
    };
    // clang-format on
    const Vector3 start(1.0f, 2.0f, 3.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        // The log is counted row by row, so messages from an earlier row must be gone before the
        // exact count of 1 or 0 is taken.
        log.Clear();
        MakeRig(start);
        rig->MinElevation = c.minElevation;
        rig->MaxElevation = c.maxElevation;
        engine::Rigidbody* body = nullptr;
        if (c.rigidBody) {
            body = rig->gameObject()->AddComponent<engine::Rigidbody>();
            // Without gravity the set velocity is the sole source of motion; one frame of gravity
            // would add about 0.2 m/s and break the check for rest.
            body->useGravity = false;
            rig->gameObject()->AddComponent<engine::CapsuleCollider>();
        } else {
            AddController(rig->gameObject());
        }
        // The rig has to run a frame at the start position before it is moved, so that this is the
        // place it returns to and not the dropped one.
        StepFrames(1);
        // Moves the height alone; x and z stay at the start, so nothing but the elevation can
        // trigger the return.
        rig->transform()->SetPosition(Vector3(start.x, c.dropTo, start.z));
        if (body != nullptr) {
            // A return that moved the transform but kept this speed would show up in the velocity
            // check at the end of the loop.
            body->SetVelocity(Vector3(0.0f, -50.0f, 0.0f));
        }
        StepFrames(1);

        const int logged = log.Count("Player out of bounds; Returning to initial position.");
        if (c.returned) {
            ExpectNear(rig->transform()->position(), start, 1e-4f);
            EXPECT_EQ(logged, 1);
        } else {
            EXPECT_NEAR(rig->transform()->position().y, c.dropTo, 1e-3f);
            EXPECT_EQ(logged, 0);
        }
        if (body != nullptr) {
            ExpectNear(body->velocity(), Vector3::zero, 1e-5f);
        }
    }
}

// When the head moves away from the body, the body follows by the same amount and the tracking
// space is shifted back, so the head keeps its place in the world. A step of 0.3 m moves the rig
// from x = 0 to 0.3 while the eye's world position stays what it was right after the step.
TEST_F(TovekPlayerControllerTest, BodySlidesUnderTheHeadThroughLocomotion) {
    MakeFloor();
    // Eye height 1.526 keeps the controller at its 1.5 m, so it stays where it stands.
    MakeRig(Vector3(0.0f, 1.001f, 0.0f), 1.526f);
    AddController(rig->gameObject());
    rig->gameObject()->AddComponent<SmoothLocomotion>();
    StepFrames(3);
    // Recording starts after the rig has settled, so moves made during the first three frames
    // don't get into the list.
    RecordMoveEvents();

    const Vector3 body = rig->transform()->position();
    // The player steps 0.3 m to the side in the tracking space.
    eye->SetLocalPosition(eye->localPosition() + Vector3(0.3f, 0.0f, 0.0f));
    // Read after the step but before the frame: this is where the player's head really is, and the
    // catch-up must not carry it along.
    const Vector3 head = eye->position();
    StepFrames(1);

    ExpectNear(rig->transform()->position(), body + Vector3(0.3f, 0.0f, 0.0f), 1e-4f);
    ExpectNear(eye->position(), head, 1e-4f);
    // Exactly one pair of events shows that the whole catch-up went through a single locomotion
    // move.
    EXPECT_EQ(moves.calls, (std::vector<std::string>{"before", "after"}));
}

TEST_F(TovekPlayerControllerTest, BodyTurnsWithTheHeadYawWhileTheTrackingSpaceStays) {
    MakeRig(Vector3(0.0f, 1.001f, 0.0f));
    AddController(rig->gameObject());
    StepFrames(3);
    // Pitch 20 and roll 10 are there to be ignored: the body may take over the yaw of 90 and
    // nothing else, or the capsule would tilt.
    eye->SetLocalRotation(Quaternion::Euler(20.0f, 90.0f, 10.0f));
    const Vector3 spacePosition = trackingSpace->position();
    const Quaternion spaceRotation = trackingSpace->rotation();
    StepFrames(1);

    // The tracking space turns with its parent, so its world pose can stay the same only if the
    // rig undoes its own turn on it.
    ExpectNear(rig->transform()->eulerAngles(), Vector3(0.0f, 90.0f, 0.0f), 1e-3f);
    ExpectNear(trackingSpace->position(), spacePosition, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(trackingSpace->rotation(), spaceRotation), 0.0f, 1e-3f);
}

// A rig driven by a Rigidbody checks the space above the target before it slides there. The box at
// 2.0 m lies beyond the 0.7875 m cast and the body moves the full 0.5 m; at 0.5 m the box is hit
// and the body doesn't move at all, not even part of the way.
TEST_F(TovekPlayerControllerTest, RigidBodyRigSlidesUnderTheHeadUnlessTheWayUpIsBlocked) {
    struct Case {
        const char* what;
        float blockerHeight;  // above the target; the capsule cast reaches 0.7875 m
        float expectedX;
    };
    const Case cases[] = {
        {.what = "free above", .blockerHeight = 2.0f, .expectedX = 0.5f},
        {.what = "box 0.5 m above the target", .blockerHeight = 0.5f, .expectedX = 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        MakeRig(Vector3(0.0f, 1.0f, 0.0f));
        auto* body = rig->gameObject()->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        rig->gameObject()->AddComponent<engine::CapsuleCollider>();
        rig->gameObject()->AddComponent<SmoothLocomotion>()->ControllerType = PlayerControllerType::Rigidbody;
        // The box hangs over the target at x = 0.5, not over the place where the rig stands.
        MakeBox(Vector3(0.5f, 1.0f + c.blockerHeight, 0.0f), Vector3(0.2f, 0.2f, 0.2f));
        StepFrames(2);
        eye->SetLocalPosition(eye->localPosition() + Vector3(0.5f, 0.0f, 0.0f));
        StepFrames(1);
        EXPECT_NEAR(rig->transform()->position().x, c.expectedX, 1e-4f);
    }
}

// Both rows use the same eye height, skin and MinimumCapsuleHeight, so the headset alone makes the
// difference. Worn: 0.5 - 0.025 - 0.01 = 0.465 is above the minimum of 0.4 and stays, and the
// camera rig sits at -0.025 - 0.2325 = -0.2575. Not worn: the lower limit is 1 instead of 0.4,
// giving -0.025 - 0.5 + 1.65 = 1.125.
TEST_F(TovekPlayerControllerTest, WithoutAHeadsetTheBodyIsAtLeastOneMetreAndTheCameraIsLifted) {
    struct Case {
        bool headset;
        float height;
        float cameraRigY;
    };
    // Eye 0.5 m up, skin 0.01, centre 0: height = clamp(0.5 - 0.025 - 0.01, minimum, 3), camera rig
    // at -0.025 + (0 - height / 2), plus 1.65 without a headset.
    const Case cases[] = {
        {.height = 1.0f, .cameraRigY = 1.125f},
        {.headset = true, .height = 0.465f, .cameraRigY = -0.2575f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headset ? "headset worn" : "no headset");
        FreshWorld();
        engine::testing::XrRig xr(*world);
        if (c.headset) {
            xr.ConnectAll();
        }
        MakeRig(Vector3(0.0f, 3.0f, 0.0f), 0.5f);
        auto* controller = rig->gameObject()->AddComponent<CharacterController>();
        // Ten times the 0.001 used in the other tests; a fixed 0.001 in the calculation would give
        // 0.474 instead of 0.465.
        controller->skinWidth = 0.01f;
        rig->MinimumCapsuleHeight = 0.4f;
        StepFrames(3);
        // Checked before the numbers, because without the intended headset state they would belong
        // to the other row.
        ASSERT_EQ(bridge->HMDActive, c.headset);
        EXPECT_NEAR(controller->height, c.height, 1e-5f);
        EXPECT_NEAR(cameraRig->localPosition().y, c.cameraRigY, 1e-5f);
    }
}

// Sitting makes the player a child of the seat and switches locomotion and controller off. Getting
// up restores the earlier parent, moves the player to the exit and gives each component back the
// enabled state it had before, which is why one of them starts out disabled.
TEST_F(TovekPlayerControllerTest, SeatHoldsThePlayerAndGivesBackWhatItTook) {
    GameObject* room = GameObject::Create("Room");
    MakeRig(Vector3(0.0f, 1.001f, 0.0f));
    // Gives the rig a parent before it sits, so that the test can tell restoring that parent from
    // simply clearing it.
    rig->transform()->SetParent(room->transform());
    auto* controller = AddController(rig->gameObject());
    auto* locomotion = rig->gameObject()->AddComponent<SmoothLocomotion>();
    auto* teleport = rig->gameObject()->AddComponent<PlayerTeleport>();
    teleport->SetEnabled(false);  // switched off before sitting: must stay off after
    int fades = 0;
    PlayerTeleport::OnBeforeTeleportFade.Subscribe(nullptr, [&fades] { ++fades; });
    GameObject* seat = GameObject::Create("Seat");
    seat->transform()->SetPositionAndRotation(Vector3(5.0f, 0.5f, 5.0f),
                                              Quaternion::Euler(0.0f, 45.0f, 0.0f));
    GameObject* otherSeat = GameObject::Create("Other Seat");
    StepFrames(1);

    rig->AttachPlayerToSeat(seat->transform());
    EXPECT_TRUE(rig->IsSeated());
    EXPECT_EQ(rig->transform()->parent(), seat->transform());
    ExpectNear(rig->transform()->position(), Vector3(5.0f, 0.5f, 5.0f), 1e-5f);
    EXPECT_FALSE(locomotion->enabled());
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(fades, 1);

    // A second seat is refused with a log line while the player is seated, and the first seat
    // stays the parent.
    rig->AttachPlayerToSeat(otherSeat->transform());
    EXPECT_EQ(log.Count("Already attached to another seat."), 1);
    EXPECT_EQ(rig->transform()->parent(), seat->transform());

    // The seat moves, not the rig: the player has to be carried along as its child.
    seat->transform()->SetPosition(Vector3(6.0f, 0.5f, 5.0f));
    StepFrames(2);
    ExpectNear(rig->transform()->position(), Vector3(6.0f, 0.5f, 5.0f), 1e-5f);

    GameObject* exit = GameObject::Create("Exit");
    exit->transform()->SetPositionAndRotation(Vector3(8.0f, 1.001f, 5.0f),
                                              Quaternion::Euler(0.0f, 90.0f, 0.0f));
    rig->DetachPlayerFromSeat(exit->transform());
    EXPECT_FALSE(rig->IsSeated());
    EXPECT_EQ(rig->transform()->parent(), room->transform());
    ExpectNear(rig->transform()->position(), Vector3(8.0f, 1.001f, 5.0f), 1e-5f);
    EXPECT_TRUE(locomotion->enabled());
    EXPECT_TRUE(controller->enabled());
    // Switching every component on would pass the checks above; this one needs the remembered
    // state.
    EXPECT_FALSE(teleport->enabled());
}

// Climbing state a test can set; the real climbing registers hands.
class GripSwitch : public PlayerClimbingState {
public:
    bool GrippingAtLeastOneClimbable() override { return gripping; }
    bool gripping = false;
};

// Counts the calls and still runs the base method, so the rig behaves as the plain controller
// does. MakeRig must be given this type, or the override is never reached.
class CountingRig : public TovekPlayerController {
public:
    void OnClimbingChange() override {
        ++changes;
        TovekPlayerController::OnClimbingChange();
    }
    int changes = 0;
};

// The height goes from 1.574 to 0.5 while gripping and back again. The hook fires when the grip
// state changes, not while it lasts: two frames of gripping give a count of 1, and two frames
// after the release give 2.
TEST_F(TovekPlayerControllerTest, ClimbingShrinksTheControllerAndReportsEachChange) {
    auto* counting = MakeRig<CountingRig>(Vector3(0.0f, 3.0f, 0.0f), 1.6f);
    auto* controller = AddController(rig->gameObject());
    auto* climbing = rig->gameObject()->AddComponent<GripSwitch>();
    climbing->ClimbingCapsuleCenter = -0.4f;
    StepFrames(2);
    // -0.025 + 1.6 - 0.001 while not climbing; the climbing centre applies while not gripping.
    EXPECT_NEAR(controller->height, 1.574f, 1e-5f);
    EXPECT_EQ(controller->center, Vector3(0.0f, -0.4f, 0.0f));

    climbing->gripping = true;
    StepFrames(2);
    EXPECT_FLOAT_EQ(controller->height, 0.5f);
    EXPECT_EQ(counting->changes, 1);

    climbing->gripping = false;
    StepFrames(2);
    EXPECT_NEAR(controller->height, 1.574f, 1e-5f);
    EXPECT_EQ(counting->changes, 2);
}

// Bad input must leave the body's pose finite and the controller's height as it was, and must not
// flood the log.
TEST_F(TovekPlayerControllerTest, BadHeadsetDataIsSkippedWithOneLogLine) {
    struct Case {
        const char* what;
        bool dropAnchors;
        Vector3 eyeLocal;
        // Part of the expected message; the log is searched for lines that contain it.
        const char* logged;
    };
    // clang-format off
    const Case cases[] = {
        // The host refuses a non-finite pose at the transform, so the rig never sees it.
        {.what = "headset position not finite", .eyeLocal = Vector3(NAN, 1.6f, 0.0f),
         .logged = "non-finite local position"},
        {.what = "headset height infinite", .eyeLocal = Vector3(0.0f, INFINITY, 0.0f),
         .logged = "non-finite local position"},
        {.what = "no anchors at all", .dropAnchors = true, .eyeLocal = Vector3(0.0f, 1.6f, 0.0f),
         .logged = "has no CenterEyeAnchor"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        log.Clear();
        MakeRig(Vector3(0.0f, 3.0f, 0.0f));
        auto* controller = AddController(rig->gameObject());
        rig->gameObject()->AddComponent<SmoothLocomotion>();
        StepFrames(2);
        // Taken once the rig has settled and before the bad input, as the value that has to
        // survive.
        const float height = controller->height;
        if (c.dropAnchors) {
            rig->CenterEyeAnchor = nullptr;
            rig->CameraRig = nullptr;
            rig->TrackingSpace = nullptr;
        }
        eye->SetLocalPosition(c.eyeLocal);
        // Several frames, so that a message repeated every frame would be counted five times
        // instead of once.
        StepFrames(5);
        EXPECT_TRUE(rig->transform()->position().IsFinite());
        EXPECT_TRUE(rig->transform()->rotation().IsFinite());
        EXPECT_FLOAT_EQ(controller->height, height);
        EXPECT_EQ(log.CountContaining(c.logged), 1);
    }
}

}  // namespace
}  // namespace Tovek
