#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/player/HandsRig.h"
#include "tests/tovek/player/PlayerRig.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"
#include "tovek/player/Climbable.h"
#include "tovek/player/PlayerClimbing.h"
#include "tovek/player/PlayerGravity.h"
#include "tovek/player/SmoothLocomotion.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

/// A static 0.6 m rung centred at `position`.
Climbable* MakeRung(Vector3 position) {
    GameObject* rung = GameObject::Create("Rung");
    rung->transform()->SetPosition(position);
    rung->AddComponent<engine::BoxCollider>()->size = Vector3(0.6f, 0.04f, 0.04f);
    return rung->AddComponent<Climbable>();
}

/// A player body (character controller, locomotion, gravity, climbing) without the head-following
/// rig, with hands that are children of the body as tracked controllers are.
class ClimbingTest : public testing::PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        BuildPlayer();
    }

    void BuildPlayer() {
        MakeFloor();
        player = GameObject::Create("Player");
        player->SetTag("Player");
        player->SetLayer(cPlayerLayer);
        player->transform()->SetPosition(Vector3(0.0f, 1.001f, 0.0f));
        controller = AddController(player);
        locomotion = player->AddComponent<SmoothLocomotion>();
        gravity = player->AddComponent<PlayerGravity>();
        climbing = player->AddComponent<PlayerClimbing>();
        left =
            testing::MakeGrabbingHand(ControllerHand::Left, player->transform(), Vector3(-0.2f, 0.3f, 0.3f));
        right =
            testing::MakeGrabbingHand(ControllerHand::Right, player->transform(), Vector3(0.2f, 0.3f, 0.3f));
        climbing->LeftControllerTransform = left->transform();
        climbing->RightControllerTransform = right->transform();
        // Hands here hold what a test says; their own grip logic would let go at once.
        left->SetEnabled(false);
        right->SetEnabled(false);
    }

    /// Registers a hand as holding `rung` without the grab machinery.
    void Hold(Grabber* hand, Climbable* rung) {
        hand->HeldGrabbable = rung;
        climbing->AddClimber(rung, hand);
    }

    void MoveHand(Grabber* hand, Vector3 by) {
        Transform* t = hand->transform();
        t->SetLocalPosition(t->localPosition() + by);
    }

    float BodyY() const { return player->transform()->position().y; }

    GameObject* player = nullptr;
    engine::CharacterController* controller = nullptr;
    SmoothLocomotion* locomotion = nullptr;
    PlayerGravity* gravity = nullptr;
    PlayerClimbing* climbing = nullptr;
    Grabber* left = nullptr;
    Grabber* right = nullptr;
};

TEST_F(ClimbingTest, PullingAHandDownLiftsTheBodyAndLettingGoFallsAgain) {
    StepFrames(2);
    Climbable* rung = MakeRung(right->transform()->position());
    StepFrames(1);
    Hold(right, rung);
    StepFrames(1);
    EXPECT_TRUE(climbing->GrippingClimbable);
    EXPECT_FALSE(gravity->GravityEnabled);
    EXPECT_FALSE(locomotion->UpdateMovement);

    RecordMoveEvents();
    const float before = BodyY();
    MoveHand(right, Vector3(0.0f, -0.2f, 0.0f));
    StepFrames(1);
    EXPECT_NEAR(BodyY() - before, 0.2f, 1e-4f);
    EXPECT_EQ(moves.Count("before"), 1);
    // The hand came up with the body: it is back at the rung, so the body stays.
    StepFrames(5);
    EXPECT_NEAR(BodyY() - before, 0.2f, 1e-4f);

    right->HeldGrabbable = nullptr;
    StepFrames(1);
    EXPECT_FALSE(climbing->GrippingClimbable);
    EXPECT_TRUE(gravity->GravityEnabled);
    EXPECT_TRUE(locomotion->UpdateMovement);
    StepFrames(60);
    EXPECT_NEAR(BodyY(), 1.001f, 0.01f);
}

TEST_F(ClimbingTest, OnlyTheLastRegisteredHandDrivesTheBody) {
    StepFrames(2);
    Climbable* rungLeft = MakeRung(left->transform()->position());
    Climbable* rungRight = MakeRung(right->transform()->position() + Vector3(0.0f, 0.0f, 0.1f));
    Hold(right, rungRight);
    Hold(left, rungLeft);
    StepFrames(2);

    float before = BodyY();
    MoveHand(right, Vector3(0.0f, -0.1f, 0.0f));
    StepFrames(1);
    EXPECT_NEAR(BodyY(), before, 1e-5f);  // the right hand gripped first
    MoveHand(right, Vector3(0.0f, 0.1f, 0.0f));
    MoveHand(left, Vector3(0.0f, -0.1f, 0.0f));
    StepFrames(1);
    EXPECT_NEAR(BodyY() - before, 0.1f, 1e-4f);

    // Let go with the left: the right hand is now the last, and drives.
    climbing->RemoveClimber(left);
    left->HeldGrabbable = nullptr;
    StepFrames(1);
    before = BodyY();
    MoveHand(right, Vector3(0.0f, -0.15f, 0.0f));
    StepFrames(1);
    EXPECT_NEAR(BodyY() - before, 0.15f, 1e-4f);
}

TEST_F(ClimbingTest, AHandRegisteredTwiceKeepsItsFirstGrip) {
    StepFrames(2);
    Climbable* first = MakeRung(right->transform()->position());
    Climbable* second = MakeRung(right->transform()->position() + Vector3(0.0f, 0.5f, 0.0f));
    Hold(right, first);
    climbing->AddClimber(second, right);
    EXPECT_EQ(right->DummyTransform->parent(), first->transform());
    climbing->RemoveClimber(right);
    EXPECT_EQ(right->DummyTransform->parent(), right->transform());
}

struct BreakDistanceCase {
    const char* name;
    float breakDistance;
    float expected;
};
const BreakDistanceCase cBreakDistanceCases[] = {
    {.name = "one reads as none", .breakDistance = 1.0f, .expected = 0.0f},
    {.name = "two is kept", .breakDistance = 2.0f, .expected = 2.0f},
};
using BreakDistanceTest = engine::testing::TableTest<ClimbingTest, BreakDistanceCase>;

TEST_P(BreakDistanceTest, ClimbableForcesItsHoldAndReadsABreakDistanceOfOneAsNone) {
    const BreakDistanceCase& row = GetParam();
    Climbable* rung = MakeRung(Vector3(0.0f, 2.0f, 1.0f));
    rung->BreakDistance = row.breakDistance;
    StepFrames(1);
    EXPECT_EQ(rung->BreakDistance, row.expected);
    EXPECT_EQ(rung->GrabPhysics, GrabPhysics::None);
    EXPECT_EQ(rung->SecondaryGrabBehavior, OtherGrabBehavior::DualGrab);
    EXPECT_EQ(rung->TwoHandedDropBehavior, TwoHandedDropMechanic::None);
    EXPECT_FALSE(rung->CanBeSnappedToSnapZone);
}
INSTANTIATE_TEST_SUITE_P(Climbing, BreakDistanceTest, ::testing::ValuesIn(cBreakDistanceCases),
                         engine::testing::RowName{});

TEST_F(ClimbingTest, ARigidBodyClimbChasesTheGripByAtMostOneMetrePerSecondAFrame) {
    struct Row {
        float gain;
        float velocity;
    };
    // The hand is 1 cm above its grip point: the target is 0.01 x gain x 0.0139 m/s downward.
    for (const Row& row :
         {Row{.gain = 2000.0f, .velocity = -0.278f}, Row{.gain = 20000.0f, .velocity = -1.0f}}) {
        SCOPED_TRACE(row.gain);
        FreshWorld();
        BuildPlayer();
        engine::DestroyImmediate(controller);
        gravity->ToggleGravity(false);
        locomotion->ControllerType = PlayerControllerType::Rigidbody;
        climbing->ClimbingVelocity = row.gain;
        auto* body = player->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        player->AddComponent<engine::SphereCollider>()->radius = 0.08f;
        engine::Time::SetFixedDeltaTime(0.0139f);
        StepFrames(2, 0.0139f);
        Climbable* rung = MakeRung(right->transform()->position() + Vector3(0.0f, 2.0f, 0.0f));
        Hold(right, rung);
        right->PreviousPosition = right->transform()->position() - Vector3(0.0f, 0.01f, 0.0f);
        StepFrames(1, 0.0139f);
        ExpectNear(body->velocity(), Vector3(0.0f, row.velocity, 0.0f), 1e-4f);
    }
}

/// The whole road: grips read from the simulated controllers, grabs by the hands' detectors;
/// climbables find the climbing through the rig.
class LadderTest : public testing::HandsRig {};

TEST_F(LadderTest, HandOverHandUpALadderThenFallBackDown) {
    StepFrames(30);
    const float rest = BodyY();
    // Rungs every 0.3 m in front of the player, the first at the right hand.
    const Vector3 reach = right->transform()->position();
    for (int i = 0; i < 6; ++i) {
        MakeRung(Vector3(0.0f, reach.y + 0.3f * static_cast<float>(i), reach.z));
    }
    MoveHand(left, Vector3(0.2f, 0.3f, 0.0f));  // left hand on the second rung
    MoveHand(right, Vector3(-0.2f, 0.0f, 0.0f));
    StepFrames(3);

    const float start = BodyY();
    Grabber* hands[2] = {right, left};
    for (int pull = 0; pull < 4; ++pull) {
        Grabber* hand = hands[pull % 2];
        Grabber* other = hands[(pull + 1) % 2];
        const ControllerHand side = hand->HandSide;
        Grip(side, 1.0f);
        StepFrames(2);
        ASSERT_TRUE(hand->HoldingItem()) << "pull " << pull;
        Grip(other->HandSide, 0.0f);
        StepFrames(2);
        // Pull the gripping hand down 0.3 m over ten frames; the free hand, riding with the body,
        // comes up to the next rung.
        for (int frame = 0; frame < 10; ++frame) {
            MoveHand(hand, Vector3(0.0f, -0.03f, 0.0f));
            StepFrames(1);
        }
        MoveHand(other, Vector3(0.0f, 0.3f, 0.0f));
        StepFrames(2);
    }
    EXPECT_NEAR(BodyY() - start, 1.2f, 0.01f);
    EXPECT_TRUE(climbing->GrippingClimbable);

    Grip(ControllerHand::Left, 0.0f);
    Grip(ControllerHand::Right, 0.0f);
    StepFrames(2);
    EXPECT_FALSE(climbing->GrippingClimbable);
    EXPECT_TRUE(gravity->GravityEnabled);
    StepFrames(80);
    EXPECT_NEAR(BodyY(), rest, 0.005f);
}

TEST_F(LadderTest, ARungDestroyedInTheHandStopsClimbingEvenWhenTheHandHoldsSomethingElse) {
    StepFrames(2);
    Climbable* rung = MakeRung(right->transform()->position());
    GameObject* boxObject = GameObject::Create("Box");
    boxObject->transform()->SetPosition(right->transform()->position() + Vector3(0.0f, 0.0f, 0.5f));
    boxObject->AddComponent<engine::BoxCollider>()->size = Vector3(0.1f, 0.1f, 0.1f);
    boxObject->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* box = boxObject->AddComponent<Grabbable>();
    StepFrames(2);
    Grip(ControllerHand::Right, 1.0f);
    StepFrames(2);
    ASSERT_TRUE(climbing->GrippingClimbable);

    // The rung goes while held (not the hand's own release); the same hand then grabs the box.
    engine::Destroy(rung->gameObject());
    StepFrames(1);
    MoveHand(right, Vector3(0.0f, 0.0f, 0.5f));
    Grip(ControllerHand::Right, 0.0f);
    StepFrames(2);
    Grip(ControllerHand::Right, 1.0f);
    StepFrames(2);
    ASSERT_TRUE(box->BeingHeld);
    EXPECT_FALSE(climbing->GrippingClimbable);
    EXPECT_TRUE(gravity->GravityEnabled);
    EXPECT_TRUE(locomotion->UpdateMovement);
}

}  // namespace
}  // namespace Tovek
