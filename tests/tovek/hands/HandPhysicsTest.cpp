/*
 * Drives a physical hand frame by frame and checks how it chases, ignores and follows things. The
 * fixture parents a grabber and the hand to one controller, then runs a frame so that the hand has
 * its anchor. The tests move the controller, set the grip or raise movement events, and read back
 * the hand's position, its body's velocity or the state of its colliders. Grips and pulls reach
 * the hand through the shared grabber. No frame runs between a movement's before and after events,
 * so there the hand is carried along and does not chase.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/hands/HandPhysics.h"
#include "tovek/player/PlayerRotation.h"
#include "tovek/player/PlayerTeleport.h"
#include "tovek/player/SmoothLocomotion.h"

namespace Tovek {
namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Physics;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;
using testing::ExpectNear;

const Vector3 cStart{0.0f, 1.0f, 0.0f};

// A right controller carrying the grabber and a physical hand: a free body without gravity whose
// palm is a 10 cm box, chasing an anchor that start makes under the controller.
class HandPhysicsTest : public testing::GrabRig {
protected:
    void SetUp() override {
        GrabRig::SetUp();
        controller = GameObject::Create("RightController");
        controller->transform()->SetPosition(cStart);
        grabber = MakeHand(ControllerHand::Right, cStart);
        grabber->transform()->SetParent(controller->transform());

        hand = GameObject::Create("PhysicalHand");
        // With false the hand keeps its local pose, so it lands on the controller instead of
        // staying where it was created.
        hand->transform()->SetParent(controller->transform(), false);
        body = hand->AddComponent<Rigidbody>();
        body->useGravity = false;
        // Drag would slow the spin and a low cap would hide it: the spin test expects 20, well
        // below the 100 allowed here.
        body->angularDrag = 0.0f;
        body->maxAngularVelocity = 100.0f;
        GameObject* palm = GameObject::Create("Palm");
        palm->transform()->SetParent(hand->transform(), false);
        palmCollider = palm->AddComponent<BoxCollider>();
        palmCollider->size = {0.1f, 0.1f, 0.1f};
        physics = hand->AddComponent<HandPhysics>();
        physics->ThisGrabber = grabber;
        // The first frame runs the hand's Start, which makes the anchor and unparents the hand.
        // Whatever a test's body sets on the hand is therefore set after Start.
        Frames(1);
    }

    // A static slab 0.4 m thick between x = 0.3 and 0.7.
    void Wall() {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition({0.5f, 1.0f, 0.0f});
        wall->AddComponent<BoxCollider>()->size = {0.4f, 2.0f, 2.0f};
    }

    void MoveController(const Vector3& position) { controller->transform()->SetPosition(position); }
    Vector3 HandPosition() const { return hand->transform()->position(); }

    GameObject* controller = nullptr;
    Grabber* grabber = nullptr;
    GameObject* hand = nullptr;
    Rigidbody* body = nullptr;
    BoxCollider* palmCollider = nullptr;
    HandPhysics* physics = nullptr;
};

TEST_F(HandPhysicsTest, StartMakesAKinematicAnchorUnderTheControllerAndFreesTheBody) {
    ASSERT_TRUE(physics->AttachTo);
    EXPECT_EQ(physics->AttachTo->gameObject()->name(), "AttachToTransform");
    EXPECT_EQ(physics->AttachTo->parent(), controller->transform());
    const Rigidbody* anchorBody = physics->AttachTo->gameObject()->GetComponent<Rigidbody>();
    ASSERT_NE(anchorBody, nullptr);
    EXPECT_TRUE(anchorBody->isKinematic);
    EXPECT_FALSE(anchorBody->useGravity);
    // Left under the controller, the hand would be moved along with it, straight through walls.
    EXPECT_EQ(hand->transform()->parent(), nullptr);
    // The one collider is the palm's. It sits on a child object, so the hand has to look below its
    // own object to find it.
    ASSERT_EQ(physics->handColliders().size(), 1u);
}

// The wall's near face is at x = 0.3 and the palm reaches 0.05 past the hand's centre, so the hand
// rests at 0.25. The anchor is then 0.65 m ahead of it, and the hand still stays behind.
TEST_F(HandPhysicsTest, TheHandStopsAtAWallWhileItsControllerGoesThroughAndCatchesUpAfter) {
    Wall();
    MoveController({0.9f, 1.0f, 0.0f});
    Frames(40);
    // The palm's face rests on the wall's; the anchor is inside and beyond it.
    EXPECT_NEAR(HandPosition().x, 0.25f, 0.02f);
    EXPECT_NEAR(physics->AttachTo->position().x, 0.9f, 1e-5f);

    MoveController({0.1f, 1.2f, 0.0f});
    Frames(30);
    ExpectNear(HandPosition(), {0.1f, 1.2f, 0.0f}, 0.005f);
}

struct SnapBackCase {
    const char* name;
    float snapBackDistance;
    bool snaps;
};
// A row that leaves out `snaps` gets false. A distance of 0 turns snapping off; it does not mean
// snapping at every gap.
const SnapBackCase cSnapBackCases[] = {
    {.name = "one metre", .snapBackDistance = 1.0f, .snaps = true},
    {.name = "off", .snapBackDistance = 0.0f},
};
using SnapBackTest = engine::testing::TableTest<HandPhysicsTest, SnapBackCase>;

TEST_P(SnapBackTest, AHandLeftTooFarBehindSnapsOntoItsAnchorUnlessSnappingIsOff) {
    const SnapBackCase& c = GetParam();
    physics->SnapBackDistance = c.snapBackDistance;
    Wall();
    // The anchor is now 1.3 m from the start and still 1.05 m from a hand pressed against the wall
    // at 0.25, so the gap is over the 1 m limit in both places.
    MoveController({1.3f, 1.0f, 0.0f});
    Frames(30);
    if (c.snaps) {
        // Put beyond the wall, it stays with its anchor there.
        EXPECT_NEAR(HandPosition().x, 1.3f, 0.01f);
    } else {
        EXPECT_NEAR(HandPosition().x, 0.25f, 0.02f);
    }
}
INSTANTIATE_TEST_SUITE_P(HandPhysics, SnapBackTest, ::testing::ValuesIn(cSnapBackCases),
                         engine::testing::RowName{});

TEST_F(HandPhysicsTest, EachStepChangesTheVelocityByAtMostFiveAndTheSpinByAtMostTwenty) {
    // Snapping is off so that the 10 m gap has to be closed by velocity.
    physics->SnapBackDistance = 0.0f;
    MoveController({10.0f, 1.0f, 0.0f});
    controller->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Frames(1);
    // The gap is far too wide to close in one step, so the limit decides: 0 to 5 in the first
    // step, 5 to 10 in the second.
    ExpectNear(body->velocity(), {5.0f, 0.0f, 0.0f});
    EXPECT_NEAR(body->angularVelocity().magnitude(), 20.0f, 1e-3f);
    // The magnitude says nothing about direction; a positive y shows that the hand turns towards
    // its anchor.
    EXPECT_GT(body->angularVelocity().y, 0.0f);
    Frames(1);
    ExpectNear(body->velocity(), {10.0f, 0.0f, 0.0f});
}

TEST_F(HandPhysicsTest, HeldItemsTurnTheHandCollidersOffUntilTheDrop) {
    Grabbable* item = MakeBox("Item", cStart + Vector3(0.0f, 0.0f, 0.05f));
    Frames(1);
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(2);
    // Had the grab missed, the collider checks below would say nothing about holding.
    ASSERT_TRUE(grabber->HoldingItem());
    EXPECT_TRUE(physics->HoldingObject());
    EXPECT_FALSE(palmCollider->enabled());
    SetGrip(ControllerHand::Right, 0.0f);
    Frames(2);
    ASSERT_FALSE(item->BeingHeld);
    EXPECT_TRUE(palmCollider->enabled());
}

TEST_F(HandPhysicsTest, WithCollidersKeptOnTheHeldItemPassesThroughUntilATenthOfASecondAfterTheDrop) {
    // With this off the palm stays enabled, and what is ignored is the pair of palm and item.
    physics->DisableHandCollidersOnGrab = false;
    Grabbable* item = MakeBox("Item", cStart + Vector3(0.0f, 0.0f, 0.05f));
    BoxCollider* itemCollider = item->GetComponent<BoxCollider>();
    Frames(1);
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(2);
    ASSERT_TRUE(grabber->HoldingItem());
    EXPECT_TRUE(palmCollider->enabled());
    EXPECT_TRUE(Physics::GetIgnoreCollision(palmCollider, itemCollider));

    SetGrip(ControllerHand::Right, 0.0f);
    Frames(2);
    ASSERT_FALSE(grabber->HoldingItem());
    // Four frames after the release the pair is still ignored, and after seven it collides again.
    // Restored at once, the collision would act on an item still in the palm.
    Frames(2);
    EXPECT_TRUE(Physics::GetIgnoreCollision(palmCollider, itemCollider));
    Frames(3);
    EXPECT_FALSE(Physics::GetIgnoreCollision(palmCollider, itemCollider));
}

TEST_F(HandPhysicsTest, AnItemTakenAgainBeforeTheDelayStaysIgnored) {
    physics->DisableHandCollidersOnGrab = false;
    Grabbable* item = MakeBox("Item", cStart + Vector3(0.0f, 0.0f, 0.05f));
    BoxCollider* itemCollider = item->GetComponent<BoxCollider>();
    Frames(1);
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(2);
    SetGrip(ControllerHand::Right, 0.0f);
    Frames(2);
    ASSERT_FALSE(grabber->HoldingItem());
    SetGrip(ControllerHand::Right, 1.0f);
    // Ten frames outlast the seven after which the test above sees the pair restored, so a restore
    // left over from the first drop would show here.
    Frames(10);
    ASSERT_TRUE(grabber->HoldingItem());
    EXPECT_TRUE(Physics::GetIgnoreCollision(palmCollider, itemCollider));
}

TEST_F(HandPhysicsTest, AnItemPulledRemotelyIsIgnoredAndACancelledPullRestoresCollisionsAtOnce) {
    Grabbable* item = MakeBox("Far Item", {0.0f, 1.0f, 3.0f});
    BoxCollider* itemCollider = item->GetComponent<BoxCollider>();
    grabber->RemoteGrabbingGrabbable = item;
    Frames(1);
    EXPECT_TRUE(Physics::GetIgnoreCollision(palmCollider, itemCollider));
    grabber->RemoteGrabbingGrabbable = nullptr;
    // One frame is enough here, without the delay that follows a drop.
    Frames(1);
    EXPECT_FALSE(Physics::GetIgnoreCollision(palmCollider, itemCollider));
}

TEST_F(HandPhysicsTest, AnItemPulledIntoTheHandCollidesWithItAgainAfterTheDrop) {
    Grabbable* item = MakeBox("Far Item", {0.0f, 1.0f, 3.0f});
    BoxCollider* itemCollider = item->GetComponent<BoxCollider>();
    grabber->RemoteGrabbingGrabbable = item;
    Frames(1);
    SetGrip(ControllerHand::Right, 1.0f);
    // No frame runs between the end of the pull and the grab, so the hand sees no frame in which
    // the item is neither pulled nor held. The pair ignored for the pull has to be cleared by the
    // drop instead, although holding turns the palm off in this mode.
    grabber->RemoteGrabbingGrabbable = nullptr;
    grabber->GrabGrabbable(item);
    Frames(1);
    ASSERT_TRUE(grabber->HoldingItem());
    EXPECT_FALSE(palmCollider->enabled());
    SetGrip(ControllerHand::Right, 0.0f);
    Frames(2);
    ASSERT_FALSE(grabber->HoldingItem());
    EXPECT_TRUE(palmCollider->enabled());
    EXPECT_FALSE(Physics::GetIgnoreCollision(palmCollider, itemCollider));
}

TEST_F(HandPhysicsTest, TheHandStaysWithThePlayerThroughTeleportsTurnsAndSmoothMoves) {
    // Lagging 20 cm to the right of its anchor when the moves begin.
    const Vector3 offset{0.2f, 0.0f, 0.0f};
    hand->transform()->SetPosition(cStart + offset);

    // The before event parents the hand to its anchor and the after event lets it go, so the 20 cm
    // lag arrives unchanged.
    PlayerTeleport::OnBeforeTeleport.Raise();
    EXPECT_EQ(hand->transform()->parent(), physics->AttachTo.Get());
    MoveController({5.0f, 1.0f, 5.0f});
    PlayerTeleport::OnAfterTeleport.Raise();
    EXPECT_EQ(hand->transform()->parent(), nullptr);
    ExpectNear(HandPosition(), Vector3(5.0f, 1.0f, 5.0f) + offset);

    PlayerRotation::OnBeforeRotate.Raise();
    controller->transform()->SetRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
    PlayerRotation::OnAfterRotate.Raise();
    // The offset turns with the controller: at 45 degrees its 0.2 m splits into about 0.14 m along
    // x and 0.14 m along z.
    ExpectNear(HandPosition(), controller->transform()->TransformPoint(offset));

    SmoothLocomotion::OnBeforeMove.Raise();
    MoveController({5.5f, 1.0f, 5.0f});
    SmoothLocomotion::OnAfterMove.Raise();
    ExpectNear(HandPosition(), controller->transform()->TransformPoint(offset));
}

TEST_F(HandPhysicsTest, MovesRaisedBeforeStartLeaveAHandWithoutAnAnchorAlone) {
    GameObject* other = GameObject::Create("LateHand");
    other->AddComponent<Rigidbody>()->useGravity = false;
    HandPhysics* late = other->AddComponent<HandPhysics>();
    late->ThisGrabber = grabber;
    // No frame has run since `late` was added, so its Start has not made an anchor yet. The events
    // must neither parent it nor keep the next frame from making one.
    PlayerTeleport::OnBeforeTeleport.Raise();
    PlayerTeleport::OnAfterTeleport.Raise();
    SmoothLocomotion::OnBeforeMove.Raise();
    SmoothLocomotion::OnAfterMove.Raise();
    EXPECT_EQ(other->transform()->parent(), nullptr);
    Frames(1);
    EXPECT_TRUE(late->AttachTo);
}

TEST_F(HandPhysicsTest, EnablingSwitchesBetweenThisHandsGrabberAndTheOtherSetsAndUnsubscribes) {
    Grabber* animatedHand = MakeHand(ControllerHand::Right, {0.0f, 1.0f, 1.0f});
    physics->DisableGrabber = animatedHand;
    // Only differences from this count matter, as other listeners may be subscribed too. Coming
    // back to the same number also shows that enabling does not subscribe twice.
    const int subscribed = PlayerTeleport::OnBeforeTeleport.Count();
    physics->SetEnabled(false);
    EXPECT_FALSE(grabber->enabled());
    EXPECT_TRUE(animatedHand->enabled());
    EXPECT_EQ(PlayerTeleport::OnBeforeTeleport.Count(), subscribed - 1);
    physics->SetEnabled(true);
    EXPECT_TRUE(grabber->enabled());
    EXPECT_FALSE(animatedHand->enabled());
    EXPECT_EQ(PlayerTeleport::OnBeforeTeleport.Count(), subscribed);
}

}  // namespace
}  // namespace Tovek
