#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/player/PlayerRotation.h"
#include "tovek/player/PlayerTeleport.h"
#include "tovek/player/SmoothLocomotion.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using testing::ExpectNear;

class HoldPhysicsTest : public testing::HoldRig {
protected:
    void SetUp() override {
        HoldRig::SetUp();
        SmoothLocomotion::OnBeforeMove.ResetForTests();
        SmoothLocomotion::OnAfterMove.ResetForTests();
        PlayerTeleport::OnBeforeTeleport.ResetForTests();
        PlayerTeleport::OnAfterTeleport.ResetForTests();
        PlayerRotation::OnBeforeRotate.ResetForTests();
        PlayerRotation::OnAfterRotate.ResetForTests();
        right = MakeHand(ControllerHand::Right, {0, 1, 0});
        left = MakeHand(ControllerHand::Left, {5, 1, 0});
        // Squeezed long enough to be stale: the hands keep what they are given and take nothing
        // themselves. This also leaves the first 0.1 s of game time, in which every item counts as
        // having just collided.
        SetGrip(ControllerHand::Right, 1.0f);
        SetGrip(ControllerHand::Left, 1.0f);
        Steps(45);
    }

    static float DegreesBetween(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }

    Grabber* right = nullptr;
    Grabber* left = nullptr;
};

struct HoldEndCase {
    const char* what;
    GrabPhysics physics;
    GrabMechanic mechanic;
    float metres;   // position tolerance
    float degrees;  // rotation tolerance
};
// clang-format off
const HoldEndCase cHoldEndCases[] = {
    // The corrective velocity snaps the last 2 mm.
    {.what = "velocity", .physics = GrabPhysics::Velocity, .mechanic = GrabMechanic::Precise,
     .metres = 0.002f, .degrees = 1.0f},
    {.what = "kinematic precise", .physics = GrabPhysics::Kinematic, .mechanic = GrabMechanic::Precise,
     .metres = 1e-4f, .degrees = 0.1f},
    {.what = "kinematic snap", .physics = GrabPhysics::Kinematic, .mechanic = GrabMechanic::Snap,
     .metres = 1e-4f, .degrees = 0.1f},
    // Dragged by a point 5 cm from its centre, the item swings before the drive settles it.
    {.what = "physics joint precise", .physics = GrabPhysics::PhysicsJoint, .mechanic = GrabMechanic::Precise,
     .metres = 0.002f, .degrees = 1.0f},
    {.what = "physics joint snap", .physics = GrabPhysics::PhysicsJoint, .mechanic = GrabMechanic::Snap,
     .metres = 0.002f, .degrees = 1.0f},
    {.what = "fixed joint precise", .physics = GrabPhysics::FixedJoint, .mechanic = GrabMechanic::Precise,
     .metres = 0.002f, .degrees = 1.0f},
    {.what = "fixed joint snap", .physics = GrabPhysics::FixedJoint, .mechanic = GrabMechanic::Snap,
     .metres = 0.002f, .degrees = 1.0f},
};
// clang-format on
using HoldEndTest = engine::testing::TableTest<HoldPhysicsTest, HoldEndCase>;

TEST_P(HoldEndTest, EachHoldEndsAtTheHandAfterTheHandMovesAndStops) {
    const HoldEndCase& c = GetParam();
    Grabbable* item = MakeBox("Item", {0, 1, 0.05f});
    item->GrabPhysics = c.physics;
    item->GrabMechanic = c.mechanic;
    Steps(1);
    right->GrabGrabbable(item);
    // Precise keeps the 5 cm the item had in front of the hand; Snap brings its origin onto it.
    const Vector3 offset = c.mechanic == GrabMechanic::Precise ? Vector3(0, 0, 0.05f) : Vector3::zero;
    MoveHand(right, {0.3f, 0.2f, 0}, 20);
    Steps(72);
    const Vector3 expected = Vector3(0.3f, 1.2f, 0) + offset;
    EXPECT_LT(Vector3::Distance(item->transform()->position(), expected), c.metres);
    EXPECT_LT(DegreesBetween(item->transform()->rotation(), Quaternion::identity), c.degrees);
}
INSTANTIATE_TEST_SUITE_P(Holds, HoldEndTest, ::testing::ValuesIn(cHoldEndCases), engine::testing::RowName{});

TEST_F(HoldPhysicsTest, AKinematicSnapCoversItsGrabDistanceAtGrabSpeed) {
    // 3 m at 15 m/s: 0.2 s, that is 14.4 steps.
    Grabbable* item = MakeBox("Item", {0, 1, 3});
    item->GrabPhysics = GrabPhysics::Kinematic;
    item->GrabMechanic = GrabMechanic::Snap;
    Steps(1);
    right->GrabGrabbable(item);
    Steps(7);
    EXPECT_GT(Vector3::Distance(item->transform()->position(), {0, 1, 0}), 0.1f);
    Steps(9);
    ExpectNear(item->transform()->position(), {0, 1, 0}, 1e-4f);
}

struct TwoHandedCase {
    const char* what;
    TwoHandedRotationType rotation;
    float amount;
    float expectedYaw;  // of the item once the second hand has turned 90 degrees
};
// clang-format off
const TwoHandedCase cTwoHandedCases[] = {
    {.what = "slerp halfway", .rotation = TwoHandedRotationType::Slerp, .amount = 0.5f, .expectedYaw = 45.0f},
    {.what = "lerp all the way", .rotation = TwoHandedRotationType::Lerp, .amount = 1.0f,
     .expectedYaw = 90.0f},
    {.what = "no blend: the primary hand only", .rotation = TwoHandedRotationType::None, .amount = 0.5f,
     .expectedYaw = 0.0f},
};
// clang-format on
using TwoHandedTest = engine::testing::TableTest<HoldPhysicsTest, TwoHandedCase>;

TEST_P(TwoHandedTest, TwoHandedRotationBlendsTheHandsByItsSetting) {
    const TwoHandedCase& c = GetParam();
    left->transform()->SetPosition({0, 1, 0.2f});
    Grabbable* item = MakeBox("Item", {0, 1, 0.1f});
    item->GrabMechanic = GrabMechanic::Snap;
    item->SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
    item->TwoHandedRotation = c.rotation;
    item->TwoHandedRotationLerpAmount = c.amount;
    Steps(1);
    right->GrabGrabbable(item);
    left->GrabGrabbable(item);
    ASSERT_TRUE(item->BeingHeldWithTwoHands());
    left->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Steps(50);
    EXPECT_LT(DegreesBetween(item->transform()->rotation(), Quaternion::Euler(0, c.expectedYaw, 0)), 1.0f);
    // The position target lies halfway between the hands (Lerp 0.5 by default).
    ExpectNear(item->transform()->position(), {0, 1, 0.1f}, 0.002f);
}
INSTANTIATE_TEST_SUITE_P(Holds, TwoHandedTest, ::testing::ValuesIn(cTwoHandedCases),
                         engine::testing::RowName{});

TEST_F(HoldPhysicsTest, ALookAtHoldAimsFromThePrimaryHandAtTheForegrip) {
    left->transform()->SetPosition({0, 1, 0.3f});
    Grabbable* rifle = MakeBox("Rifle", {0, 1, 0});
    Grabbable* foregrip = MakeBox("Foregrip", {0, 1, 0.3f});
    rifle->GrabMechanic = GrabMechanic::Snap;
    rifle->SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
    rifle->TwoHandedRotation = TwoHandedRotationType::LookAtSecondary;
    rifle->SecondaryGrabbable = foregrip;
    foregrip->GrabMechanic = GrabMechanic::Snap;
    Steps(1);
    right->GrabGrabbable(rifle);
    left->GrabGrabbable(foregrip);
    // The second hand moves to the primary hand's right. With the primary hand upright the aim is
    // LookRotation(+x, down) x 180 about y x 180 about z: the item's forward ends along -x.
    MoveHand(left, {0.3f, 0, -0.3f}, 10);
    Steps(40);
    EXPECT_LT(DegreesBetween(rifle->transform()->rotation(), Quaternion::Euler(0, -90, 0)), 1.0f);
    EXPECT_EQ(GameObject::Find("LookAtTransformTemp"), nullptr);
}

TEST_F(HoldPhysicsTest, AJointLookAtTurnsThePrimaryHandAndItsTargetGoesWithTheForegrip) {
    left->transform()->SetPosition({0.1f, 1, 0.4f});
    Grabbable* rifle = MakeBox("Rifle", {0, 1, 0});
    Grabbable* foregrip = MakeBox("Foregrip", {0.1f, 1, 0.4f});
    rifle->GrabPhysics = GrabPhysics::PhysicsJoint;
    rifle->SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
    rifle->TwoHandedRotation = TwoHandedRotationType::LookAtSecondary;
    rifle->SecondaryGrabbable = foregrip;
    Steps(1);
    right->GrabGrabbable(rifle);
    left->GrabGrabbable(foregrip);
    Steps(1);
    GameObject* lookAt = GameObject::Find("LookAtTransformTemp");
    ASSERT_NE(lookAt, nullptr);
    EXPECT_EQ(lookAt->transform()->parent(), left->transform());
    // Straight ahead of the primary hand, at the foregrip's forward distance.
    ExpectNear(lookAt->transform()->position(), {0, 1, 0.4f}, 1e-3f);

    // The second hand moves right: the primary hand turns to face the point it carries.
    MoveHand(left, {0.4f, 0, 0}, 5);
    Steps(30);
    ExpectNear(right->transform()->forward(), Vector3(0.4f, 0, 0.4f).normalized(), 0.01f);

    const engine::Ref<GameObject> made(lookAt);
    left->TryRelease();
    Steps(2);
    EXPECT_FALSE(made);
    EXPECT_FALSE(rifle->SecondaryLookAtTransform);
}

TEST_F(HoldPhysicsTest, AJointStaysSoftUntilTheRequestedTimeThenGoesFirm) {
    Grabbable* item = MakeBox("Item", {0, 1, 0.05f});
    item->GrabPhysics = GrabPhysics::PhysicsJoint;
    Steps(1);
    right->GrabGrabbable(item);
    item->RequestSpringTime(0.3f);
    Steps(1);
    engine::ConfigurableJoint* joint = right->grabberJoint();
    ASSERT_NE(joint, nullptr);
    // Soft although the grab is fresh: the collision spring at once, with projection 0.1.
    EXPECT_FLOAT_EQ(joint->xDrive.positionSpring, 3000.0f);
    EXPECT_FLOAT_EQ(joint->slerpDrive.positionSpring, 3000.0f);
    EXPECT_FLOAT_EQ(joint->projectionDistance, 0.1f);
    Steps(15);  // 0.22 s in
    EXPECT_FLOAT_EQ(joint->xDrive.positionSpring, 3000.0f);
    Steps(7);  // 0.31 s in
    EXPECT_FLOAT_EQ(joint->xDrive.positionSpring, 99999.0f);
    EXPECT_FLOAT_EQ(joint->slerpDrive.positionSpring, 9999.0f);
    EXPECT_FLOAT_EQ(joint->projectionDistance, 0.0f);
}

TEST_F(HoldPhysicsTest, BeyondTheBreakDistanceTheItemIsDroppedWithOneLogLine) {
    Grabbable* item = MakeBox("Item", {0, 1, 0.05f});
    item->GrabPhysics = GrabPhysics::None;  // stays where it is while the hand moves away
    item->BreakDistance = 0.2f;
    Steps(1);
    right->GrabGrabbable(item);
    MoveHand(right, {0.15f, 0, 0}, 3);
    EXPECT_TRUE(item->BeingHeld);
    MoveHand(right, {0.1f, 0, 0}, 2);
    EXPECT_FALSE(item->BeingHeld);
    EXPECT_FALSE(right->HoldingItem());
    EXPECT_EQ(log.Count("Break Distance Exceeded. Dropping item."), 1);
}

enum class Move { Smooth, Teleport, SnapTurn };
struct MoveEventCase {
    const char* what;
    GrabPhysics physics;
    Move move;
    bool locked;
};
// clang-format off
const MoveEventCase cMoveEventCases[] = {
    {.what = "velocity, smooth move", .physics = GrabPhysics::Velocity, .move = Move::Smooth, .locked = true},
    {.what = "velocity, teleport", .physics = GrabPhysics::Velocity, .move = Move::Teleport, .locked = true},
    {.what = "physics joint, snap turn", .physics = GrabPhysics::PhysicsJoint, .move = Move::SnapTurn,
     .locked = true},
    {.what = "kinematic, smooth move", .physics = GrabPhysics::Kinematic, .move = Move::Smooth,
     .locked = true},
    // The joint carries it through a smooth move; only jumps lock it.
    {.what = "fixed joint, smooth move", .physics = GrabPhysics::FixedJoint, .move = Move::Smooth,
     .locked = false},
    {.what = "fixed joint, teleport", .physics = GrabPhysics::FixedJoint, .move = Move::Teleport,
     .locked = true},
};
// clang-format on
using MoveEventTest = engine::testing::TableTest<HoldPhysicsTest, MoveEventCase>;

TEST_P(MoveEventTest, MoveEventsKeepTheItemAtItsPlaceInTheHand) {
    const MoveEventCase& c = GetParam();
    GameObject* shelf = GameObject::Create("Shelf");
    Grabbable* item = MakeBox("Item", {0, 1, 0.05f});
    item->transform()->SetParent(shelf->transform());
    item->GrabPhysics = c.physics;
    Steps(1);
    right->GrabGrabbable(item);
    Steps(3);  // the item has seen its holder in a frame update
    const Vector3 before = item->transform()->position();
    const Vector3 inHand = right->transform()->InverseTransformPoint(before);

    engine::StaticEvent& start = c.move == Move::Smooth     ? SmoothLocomotion::OnBeforeMove
                                 : c.move == Move::Teleport ? PlayerTeleport::OnBeforeTeleport
                                                            : PlayerRotation::OnBeforeRotate;
    engine::StaticEvent& end = c.move == Move::Smooth     ? SmoothLocomotion::OnAfterMove
                               : c.move == Move::Teleport ? PlayerTeleport::OnAfterTeleport
                                                          : PlayerRotation::OnAfterRotate;
    start.Raise();
    // The rig carries the hand 2 m along x (and, turning, 90 degrees about the vertical).
    const bool turns = c.move != Move::Smooth;
    right->transform()->SetPositionAndRotation({2, 1, 0},
                                               turns ? Quaternion::Euler(0, 90, 0) : Quaternion::identity);
    if (turns) {
        // Parented to the hand for the jump.
        EXPECT_EQ(item->transform()->parent(), right->transform());
    }
    end.Raise();

    EXPECT_EQ(item->transform()->parent(), shelf->transform());
    if (c.locked) {
        ExpectNear(item->transform()->position(), right->transform()->TransformPoint(inHand), 1e-4f);
        // 5 cm ahead of the hand, turned with it to lie along +x.
        ExpectNear(item->transform()->position(), turns ? Vector3(2.05f, 1, 0) : Vector3(2, 1, 0.05f), 2e-3f);
    } else {
        ExpectNear(item->transform()->position(), before, 1e-5f);
    }
}
INSTANTIATE_TEST_SUITE_P(Holds, MoveEventTest, ::testing::ValuesIn(cMoveEventCases),
                         engine::testing::RowName{});

TEST_F(HoldPhysicsTest, LockRequestsReturnTheItemToItsParentBeforeTheFirstRequest) {
    GameObject* shelf = GameObject::Create("Shelf");
    Grabbable* item = MakeBox("Item", {0, 1, 0.05f});
    item->transform()->SetParent(shelf->transform());
    Steps(1);
    right->GrabGrabbable(item);
    Steps(3);
    item->RequestLockGrabbable();
    EXPECT_EQ(item->transform()->parent(), right->transform());
    item->RequestLockGrabbable();
    EXPECT_EQ(item->transform()->parent(), right->transform());
    item->RequestUnlockGrabbable();
    EXPECT_EQ(item->transform()->parent(), shelf->transform());
}

TEST_F(HoldPhysicsTest, AVelocityHoldWithoutABodyIsSkipped) {
    GameObject* object = GameObject::Create("Bodiless");
    object->transform()->SetPosition({0, 1, 0.05f});
    auto* item = object->AddComponent<Grabbable>();
    Steps(1);
    right->GrabGrabbable(item);
    MoveHand(right, {0.1f, 0, 0}, 5);
    EXPECT_TRUE(item->BeingHeld);
    ExpectNear(object->transform()->position(), {0, 1, 0.05f}, 1e-5f);
}

struct VelocityFollowCase {
    const char* what;
    Vector3 offset;        // item position - target, metres
    float yawDegrees;      // item rotation about +Y, relative to the target
    Vector3 velocity;      // expected right after one follow, m/s
    Vector3 spin;          // expected right after one follow, rad/s (degree-scaled aim)
    bool snappedPosition;  // moved onto the target at the next step
    bool snappedRotation;
};
// Position: desired = -offset x 3000 / 72 m/s, reached by at most 1 m/s per step.
// Rotation: aim = axis x angle x 90 / 72, reached by at most 90 per step, applied above 0.05.
const VelocityFollowCase cVelocityFollowCases[] = {
    {.what = "1 mm, on target", .offset = {0.001f, 0, 0}, .snappedPosition = true, .snappedRotation = true},
    {.what = "1 cm", .offset = {0.01f, 0, 0}, .velocity = {-0.41667f, 0, 0}, .snappedRotation = true},
    {.what = "5 cm, capped", .offset = {0.05f, 0, 0}, .velocity = {-1.0f, 0, 0}, .snappedRotation = true},
    {.what = "half a degree", .yawDegrees = 0.5f, .snappedPosition = true, .snappedRotation = true},
    {.what = "minus half a degree", .yawDegrees = -0.5f, .snappedPosition = true, .snappedRotation = true},
    // 30 degrees round +Y: turned back about -Y at 30 x 90 / 72 = 37.5, not snapped.
    {.what = "30 degrees", .yawDegrees = 30.0f, .spin = {0, -37.5f, 0}, .snappedPosition = true},
};
using VelocityFollowTest = engine::testing::TableTest<HoldPhysicsTest, VelocityFollowCase>;

TEST_P(VelocityFollowTest, TheVelocityFollowSnapsTheLastMillimetresAndDegreesAndChasesLargerErrors) {
    const VelocityFollowCase& c = GetParam();
    // Snap placement on a hand at (0, 1, 0) with identity rotation: the targets are that pose.
    Grabbable* item = MakeBox("Item", {0, 1, 0});
    item->GrabMechanic = GrabMechanic::Snap;
    Steps(1);
    right->GrabGrabbable(item);
    Steps(10);
    engine::Rigidbody* body = item->rigid();
    ASSERT_NE(body, nullptr);

    body->SetPosition(Vector3(0, 1, 0) + c.offset);
    body->SetRotation(Quaternion::Euler(0, c.yawDegrees, 0));
    item->transform()->SetPositionAndRotation(Vector3(0, 1, 0) + c.offset,
                                              Quaternion::Euler(0, c.yawDegrees, 0));
    body->SetVelocity(Vector3::zero);
    body->SetAngularVelocity(Vector3::zero);
    item->UpdateVelocityPhysics();
    ExpectNear(body->velocity(), c.velocity, 1e-4f);
    ExpectNear(body->angularVelocity(), c.spin, 1e-3f);
    Steps(1);
    if (c.snappedPosition) {
        ExpectNear(item->transform()->position(), {0, 1, 0}, 1e-4f);
    }
    if (c.snappedRotation) {
        EXPECT_LT(DegreesBetween(item->transform()->rotation(), Quaternion::identity), 0.01f);
    }
}
INSTANTIATE_TEST_SUITE_P(Holds, VelocityFollowTest, ::testing::ValuesIn(cVelocityFollowCases),
                         engine::testing::RowName{});

}  // namespace
}  // namespace Tovek
