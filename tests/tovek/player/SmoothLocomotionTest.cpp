/*
 * Exercises SmoothLocomotion with both kinds of body, a character controller and a rigid body.
 * Some tests call the move and jump methods directly; others set features on simulated devices and
 * let the input bridge carry them to the component during a frame. Speeds from the sticks are
 * measured as the change of position over one frame, after two frames in which the input settles.
 * Move events are static, so the fixture clears their subscribers whenever it fills a world. Tests
 * that need ground build a floor and a full rig, while the rest use a lone mover in the air.
 */
#include "tests/support/TableRows.h"
#include "tovek/player/SmoothLocomotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/XrRig.h"
#include "tests/tovek/player/PlayerRig.h"

namespace Tovek {
namespace {

using engine::CharacterController;
using engine::CommonUsages;
using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector2;
using engine::Vector3;

// Movers made here have no rig, floor or gravity component, so a controller body stays at y = 5
// until something moves it. A rigid body needs `useGravity` off or `isKinematic` on to stay there.
class SmoothLocomotionTest : public testing::PlayerWorld {
protected:
    /// A locomotion on its own object in the air; with `controller` it gets an authored controller.
    SmoothLocomotion* MakeMover(bool controller) {
        GameObject* object = GameObject::Create("Body");
        object->SetLayer(cPlayerLayer);
        object->transform()->SetPosition(Vector3(0.0f, 5.0f, 0.0f));
        // Without an authored controller the locomotion builds its own body when it first needs
        // one, which some tests rely on.
        if (controller) {
            AddController(object);
        }
        return object->AddComponent<SmoothLocomotion>();
    }

    // Leaves y out because the speed cap treats horizontal and vertical speed separately.
    static float HorizontalSpeed(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
};

// Magnitude is the length of the motion rounded to whole millimetres, and the events follow the
// rounded value: 0.0004 becomes 0 and stays silent, 0.0006 becomes 0.001 and raises both. The body
// moves by the unrounded motion in either case.
TEST_F(SmoothLocomotionTest, CentralMoveRaisesEventsOnlyFromOneMillimetre) {
    struct Case {
        const char* what;
        Vector3 motion;
        float magnitude;
        bool raises;
    };
    // clang-format off
    const Case cases[] = {
        {.what = "0.4 mm moves silently", .motion = Vector3(0.0004f, 0.0f, 0.0f), .magnitude = 0.0f},
        {.what = "0.6 mm rounds to 1 mm", .motion = Vector3(0.0006f, 0.0f, 0.0f), .magnitude = 0.001f,
         .raises = true},
        {.what = "a diagonal of 3 and 4 cm", .motion = Vector3(0.03f, 0.0f, 0.04f), .magnitude = 0.05f,
         .raises = true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        SmoothLocomotion* mover = MakeMover(true);
        // Other callers use the central move while the component is switched off.
        mover->SetEnabled(false);
        StepFrames(1);
        engine::Transform* body = mover->transform();
        const Vector3 start = body->position();
        // Where the body stands when each event is raised.
        std::vector<Vector3> seen;
        // Both handlers refer to locals of this row, so they must not run once the row is over.
        // FreshWorld drops them before the next row moves anything.
        SmoothLocomotion::OnBeforeMove.Subscribe(nullptr, [&] { seen.push_back(body->position()); });
        SmoothLocomotion::OnAfterMove.Subscribe(nullptr, [&] { seen.push_back(body->position()); });

        mover->MoveCharacter(c.motion);
        ExpectNear(body->position(), start + c.motion, 1e-6f);
        EXPECT_FLOAT_EQ(mover->Magnitude, c.magnitude);
        ASSERT_EQ(seen.size(), c.raises ? 2u : 0u);
        if (c.raises) {
            // The first event comes before the body moves and the second after it, so a listener
            // can work out the step from the two positions.
            ExpectNear(seen[0], start, 1e-6f);
            ExpectNear(seen[1], start + c.motion, 1e-6f);
        }
    }
}

TEST_F(SmoothLocomotionTest, ZeroMotionDoesNothingAtAllWhileAnyOtherBuildsTheBody) {
    SmoothLocomotion* mover = MakeMover(false);
    // Switched off, the component does not build a body in its own update, so a controller found
    // later can only come from MoveCharacter.
    mover->SetEnabled(false);
    RecordMoveEvents();
    StepFrames(1);

    // A zero motion returns before the body is looked up or built, and before the events.
    mover->MoveCharacter(Vector3::zero);
    EXPECT_EQ(mover->GetComponent<CharacterController>(), nullptr);
    EXPECT_TRUE(moves.calls.empty());

    mover->MoveCharacter(Vector3(0.0f, 0.0f, 0.002f));
    auto* built = mover->GetComponent<CharacterController>();
    ASSERT_NE(built, nullptr);
    // The built controller has the same radius as the one AddController sets up.
    EXPECT_FLOAT_EQ(built->radius, 0.1f);
    EXPECT_NEAR(mover->transform()->position().z, 0.002f, 1e-6f);
    EXPECT_EQ(moves.calls, (std::vector<std::string>{"before", "after"}));
}

// For a rigid body MoveCharacter only announces the move. The mover also has a character
// controller, which shows that the choice depends on ControllerType and not on the components
// present.
TEST_F(SmoothLocomotionTest, RigidBodyKindRaisesTheEventsWithoutMoving) {
    SmoothLocomotion* mover = MakeMover(true);
    mover->SetEnabled(false);
    mover->ControllerType = PlayerControllerType::Rigidbody;
    // Kinematic, so that gravity in the physics step does not change the height that is compared
    // below.
    mover->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    RecordMoveEvents();
    StepFrames(1);
    mover->MoveCharacter(Vector3(0.5f, 0.0f, 0.0f));
    ExpectNear(mover->transform()->position(), Vector3(0.0f, 5.0f, 0.0f), 1e-6f);
    EXPECT_EQ(moves.calls, (std::vector<std::string>{"before", "after"}));
}

TEST_F(SmoothLocomotionTest, NonFiniteMotionIsIgnoredWithOneLogLine) {
    SmoothLocomotion* mover = MakeMover(true);
    RecordMoveEvents();
    StepFrames(1);
    // The two calls put the bad value in different axes, since a check of x alone would let the
    // second one through.
    mover->MoveCharacter(Vector3(NAN, 0.0f, 0.0f));
    mover->MoveCharacter(Vector3(0.0f, INFINITY, 0.0f));
    // The tolerance is zero because a rejected motion must leave the position untouched, not
    // merely close.
    ExpectNear(mover->transform()->position(), Vector3(0.0f, 5.0f, 0.0f), 0.0f);
    EXPECT_TRUE(moves.calls.empty());
    // Two rejected calls share one log line, so a caller that passes a bad motion every frame
    // cannot flood the log.
    EXPECT_EQ(log.Count("SmoothLocomotion was given a motion that is not finite; it is ignored."), 1);
}

TEST_F(SmoothLocomotionTest, StickMovesAtTheSetSpeedsInTheForwardFrame) {
    struct Case {
        const char* what;
        Vector2 left;
        Vector2 right;
        bool bothSticks;
        bool sprint;
        Vector3 perFrame;  // with the forward frame turned 90 degrees: forward is +x, right is -z
    };
    // dt = 0.02: walk 1.25 * dt, sprint 1.5 * dt, strafe 1 * dt, sprint-strafe 1.25 * dt.
    // clang-format off
    const Case cases[] = {
        {.what = "forward", .left = {0.0f, 1.0f}, .right = {}, .perFrame = {0.025f, 0.0f, 0.0f}},
        {.what = "forward sprinting", .left = {0.0f, 1.0f}, .right = {}, .sprint = true,
         .perFrame = {0.03f, 0.0f, 0.0f}},
        {.what = "sideways", .left = {1.0f, 0.0f}, .right = {}, .perFrame = {0.0f, 0.0f, -0.02f}},
        {.what = "sideways sprinting", .left = {1.0f, 0.0f}, .right = {}, .sprint = true,
         .perFrame = {0.0f, 0.0f, -0.025f}},
        {.what = "the longer of two sticks wins", .left = {0.3f, 0.0f}, .right = {0.0f, -0.6f},
         .bothSticks = true, .perFrame = {-0.015f, 0.0f, 0.0f}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        // The simulated devices are tied to a world, so each row needs a new rig after FreshWorld.
        engine::testing::XrRig xr(*world);
        xr.ConnectAll();
        SmoothLocomotion* mover = MakeMover(true);
        GameObject* frame = GameObject::Create("Forward");
        frame->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        mover->ForwardDirection = frame->transform();
        mover->SprintInput = {ControllerBinding::LeftGrip};
        // The other rows keep the component's default axis, which reads the left stick.
        if (c.bothSticks) {
            mover->inputAxis = {InputAxis::LeftThumbStickAxis, InputAxis::RightThumbStickAxis};
        }
        xr.sim.SetFeature(xr.left, CommonUsages::primary2DAxis, c.left);
        xr.sim.SetFeature(xr.right, CommonUsages::primary2DAxis, c.right);
        xr.sim.SetFeature(xr.left, CommonUsages::grip, c.sprint ? 1.0f : 0.0f);
        StepFrames(2);
        const Vector3 before = mover->transform()->position();
        StepFrames(1);
        ExpectNear(mover->transform()->position() - before, c.perFrame, 1e-5f);
    }
}

TEST_F(SmoothLocomotionTest, AirborneStickFollowsAirControl) {
    struct Case {
        const char* what;
        // The second row leaves this false but sets the speed factor to 1, so standing still there
        // can only come from the switch.
        bool airControl;
        float airControlSpeed;
        float perFrameZ;
    };
    // Nothing grounds the mover: 1.25 * AirControlSpeed * dt forward, or nothing without air control.
    // clang-format off
    const Case cases[] = {
        {.what = "air control at half speed", .airControl = true, .airControlSpeed = 0.5f,
         .perFrameZ = 0.0125f},
        {.what = "no air control", .airControlSpeed = 1.0f, .perFrameZ = 0.0f},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        engine::testing::XrRig xr(*world);
        xr.ConnectAll();
        SmoothLocomotion* mover = MakeMover(true);
        mover->AirControl = c.airControl;
        mover->AirControlSpeed = c.airControlSpeed;
        xr.sim.SetFeature(xr.left, CommonUsages::primary2DAxis, Vector2(0.0f, 1.0f));
        StepFrames(2);
        const Vector3 before = mover->transform()->position();
        StepFrames(1);
        ExpectNear(mover->transform()->position() - before, Vector3(0.0f, 0.0f, c.perFrameZ), 1e-5f);
    }
}

// Sprinting through the action needs a full pull: at 0.99 the mover still walks 0.025 m a frame,
// and only 1.0 gives 0.03 m.
TEST_F(SmoothLocomotionTest, SprintActionSprintsOnlyAtExactlyOne) {
    struct Case {
        float trigger;
        float perFrameZ;
    };
    // Forward at 1.25 * dt, sprinting at 1.5 * dt.
    const Case cases[] = {{.trigger = 0.99f, .perFrameZ = 0.025f}, {.trigger = 1.0f, .perFrameZ = 0.03f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        FreshWorld();
        engine::testing::XrRig xr(*world);
        xr.ConnectAll();
        // The asset and the reference belong to this row, while the mover only gets a raw pointer
        // to the reference.
        auto asset = std::make_unique<engine::InputActionAsset>();
        asset->AddActionMap("Move").AddAction("Sprint").AddBinding("<XRController>{RightHand}/{trigger}");
        auto sprint = engine::InputActionReference::Create(*asset, "Move/Sprint");
        sprint->action()->Enable();
        SmoothLocomotion* mover = MakeMover(true);
        mover->SprintAction = sprint.get();
        xr.sim.SetFeature(xr.left, CommonUsages::primary2DAxis, Vector2(0.0f, 1.0f));
        xr.sim.SetFeature(xr.right, CommonUsages::trigger, c.trigger);
        StepFrames(2);
        const Vector3 before = mover->transform()->position();
        StepFrames(1);
        ExpectNear(mover->transform()->position() - before, Vector3(0.0f, 0.0f, c.perFrameZ), 1e-5f);
        // The reference dies at the end of the row but the mover lives until the world is
        // replaced, so the pointer is cleared first.
        mover->SprintAction = nullptr;
    }
}

TEST_F(SmoothLocomotionTest, ControllerJumpKeepsItsUpwardSpeedUntilGroundedAgain) {
    engine::testing::XrRig xr(*world);
    xr.ConnectAll();
    MakeFloor();
    // Eye height 1.526 keeps the controller at its 1.5 m, standing on the floor.
    MakeRig(Vector3(0.0f, 1.001f, 0.0f), 1.526f);
    AddController(rig->gameObject());
    auto* locomotion = rig->gameObject()->AddComponent<SmoothLocomotion>();
    locomotion->JumpInput = {ControllerBinding::LeftGrip};
    StepFrames(3);  // the body takes the head's height one frame late
    // The jump starts from the ground, so a body that has not settled would make the heights below
    // meaningless.
    ASSERT_TRUE(rig->IsGrounded());
    const float start = rig->transform()->position().y;

    xr.sim.SetFeature(xr.left, CommonUsages::grip, 1.0f);
    StepFrames(1);
    // The grip is held for one frame only, so the rise in the next two frames comes from the speed
    // kept and not from a second press.
    xr.sim.SetFeature(xr.left, CommonUsages::grip, 0.0f);
    // 3 m/s up is 0.06 m per frame; with nothing pulling it down the speed stays once airborne.
    EXPECT_NEAR(rig->transform()->position().y - start, 0.06f, 1e-4f);
    StepFrames(2);
    EXPECT_NEAR(rig->transform()->position().y - start, 0.18f, 1e-4f);
}

// A jump adds 3 m/s upward and leaves the sideways 2 m/s alone. The second call comes 5 frames
// (0.1 s) after the first and is refused; the third comes after 11 frames (0.22 s) and is
// accepted, giving 3 + 3 = 6 m/s. A refused call must not restart the wait, or the third would
// come only 6 frames after it and fail too.
TEST_F(SmoothLocomotionTest, RigidBodyJumpAddsOnlyUpwardSpeedAndIsSpacedOut) {
    SmoothLocomotion* mover = MakeMover(false);
    mover->ControllerType = PlayerControllerType::Rigidbody;
    mover->UpdateMovement = false;  // only the jump acts on the body
    auto* body = mover->gameObject()->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->mass = 50.0f;
    // With no drag and no gravity the velocity stays exact between jumps, so it can be compared
    // with whole numbers.
    body->drag = 0.0f;
    mover->gameObject()->AddComponent<engine::SphereCollider>();
    StepFrames(15);  // past the first 0.2 s, where jumps are held back
    body->SetVelocity(Vector3(2.0f, 0.0f, 0.0f));

    mover->DoRigidBodyJump();
    // The jump shows in the velocity only after a physics step.
    StepFrames(1);
    ExpectNear(body->velocity(), Vector3(2.0f, 3.0f, 0.0f), 1e-4f);

    StepFrames(4);  // 0.1 s later: too soon
    mover->DoRigidBodyJump();
    StepFrames(1);
    ExpectNear(body->velocity(), Vector3(2.0f, 3.0f, 0.0f), 1e-4f);

    StepFrames(5);
    mover->DoRigidBodyJump();
    StepFrames(1);
    ExpectNear(body->velocity(), Vector3(2.0f, 6.0f, 0.0f), 1e-4f);
}

struct SpeedCapCase {
    const char* name;
    Vector3 velocity;
    Vector3 capped;
};
// Horizontal speed is capped at 5 m/s by scaling x and z together, which keeps the direction:
// (4.2, 5.6) has length 7, and times 5/7 it becomes (3, 4). Vertical speed is limited to 10 m/s on
// its own, both up and down.
const SpeedCapCase cSpeedCapCases[] = {
    {.name = "7 m/s across, 12 m/s down", .velocity = {4.2f, -12.0f, 5.6f}, .capped = {3.0f, -10.0f, 4.0f}},
    {.name = "6 m/s across, 11 m/s up", .velocity = {0.0f, 11.0f, -6.0f}, .capped = {0.0f, 10.0f, -5.0f}},
    {.name = "within both caps", .velocity = {1.0f, -2.0f, 1.0f}, .capped = {1.0f, -2.0f, 1.0f}},
};
using SpeedCapTest = engine::testing::TableTest<SmoothLocomotionTest, SpeedCapCase>;

TEST_P(SpeedCapTest, RigidBodySpeedIsCappedInThePhysicsMove) {
    const SpeedCapCase& c = GetParam();
    SmoothLocomotion* mover = MakeMover(false);
    mover->ControllerType = PlayerControllerType::Rigidbody;
    // Keeps the component from moving the body itself; the direct call below still applies the
    // caps.
    mover->UpdateMovement = false;
    auto* body = mover->gameObject()->AddComponent<Rigidbody>();
    body->useGravity = false;
    mover->gameObject()->AddComponent<engine::SphereCollider>();
    StepFrames(1);
    body->SetVelocity(c.velocity);
    mover->MoveRigidCharacter();
    // Read without another step, because the cap is written to the body's velocity during the
    // call.
    ExpectNear(body->velocity(), c.capped, 1e-5f);
}
// Makes a separate test of each row in the table; without it the rows would not run.
INSTANTIATE_TEST_SUITE_P(SmoothLocomotion, SpeedCapTest, ::testing::ValuesIn(cSpeedCapCases),
                         engine::testing::RowName{});

TEST_F(SmoothLocomotionTest, RigidBodyPlayerWalksOnTheFloorWithinTheSpeedCap) {
    engine::testing::XrRig xr(*world);
    xr.ConnectAll();
    MakeFloor(40.0f);
    MakeRig(Vector3(0.0f, 0.01f, 0.0f));
    auto* locomotion = rig->gameObject()->AddComponent<SmoothLocomotion>();
    locomotion->ControllerType = PlayerControllerType::Rigidbody;
    StepFrames(25);  // the body is built and settles on its foot sphere
    // The test adds no Rigidbody itself, so this one was built by the locomotion for its body
    // kind.
    auto* body = rig->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 50.0f);
    // The locomotion also changes the rig here, giving it the ground offset that goes with this
    // body.
    EXPECT_EQ(rig->DistanceFromGroundOffset, -0.087f);
    EXPECT_TRUE(locomotion->IsGrounded());

    xr.sim.SetFeature(xr.left, CommonUsages::primary2DAxis, Vector2(0.0f, 1.0f));
    const Vector3 start = body->position();
    float fastest = 0.0f;
    for (int frame = 0; frame < 50; ++frame) {
        StepFrames(1);
        // The peak over all frames is kept, because a short overshoot would not show in the final
        // speed.
        fastest = std::max(fastest, HorizontalSpeed(body->velocity()));
    }
    // 50 frames are 1 s, so the cap allows at most about 5 m; asking for 3 m leaves room for the
    // time it takes to speed up.
    EXPECT_GT(body->position().z - start.z, 3.0f);
    EXPECT_LE(fastest, 5.0f + 1e-4f);
    EXPECT_NEAR(body->position().x, start.x, 0.05f);
}

TEST_F(SmoothLocomotionTest, GroundContactsCountOnlyTheLastStepEvenWithMovementOff) {
    MakeFloor();
    MakeRig(Vector3(0.0f, 0.01f, 0.0f));
    auto* locomotion = rig->gameObject()->AddComponent<SmoothLocomotion>();
    locomotion->ControllerType = PlayerControllerType::Rigidbody;
    StepFrames(25);
    // The count has to start again in each step even when movement is disabled, otherwise contacts
    // would pile up while the player is held still.
    locomotion->DisableMovement();
    StepFrames(50);
    // One step's worth from the foot sphere resting on the floor, not fifty steps added up.
    EXPECT_GE(locomotion->GroundContacts, 1);
    // Fifty steps added together would give at least 50, far above this limit.
    EXPECT_LE(locomotion->GroundContacts, 4);
    EXPECT_NEAR(locomotion->SurfaceAngle, 0.0f, 1.0f);
}

}  // namespace
}  // namespace Tovek
