#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/grab/GrabPoint.h"
#include "tovek/grab/GrabPointTrigger.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using testing::ExpectNear;

// A holster volume 40 cm wide around a pistol at (0, 1, 1) with two grab points: its grip 10 cm
// behind the pistol's centre and its slide 10 cm ahead. The right hand starts outside with an
// open hand and carries a hand model 5 cm behind its origin.
class GrabPointTriggerTest : public testing::GrabRig {
protected:
    void SetUp() override {
        GrabRig::SetUp();
        hand = MakeHand(ControllerHand::Right, {0, 1, 0});
        GameObject* model = GameObject::Create("HandModel");
        model->transform()->SetParent(hand->transform(), false);
        model->transform()->SetLocalPosition(cModelOffset);
        hand->HandsGraphics = model->transform();
        handModel = model->transform();

        pistol = MakeBox("Pistol", {0, 1, 1});
        grip = AddPoint("Grip", {0, 0, -0.1f}, HandPoseType::AnimatorID);
        slide = AddPoint("Slide", {0, 0, 0.1f}, HandPoseType::None);

        GameObject* holster = GameObject::Create("Holster");
        holster->transform()->SetPosition({0, 1, 1});
        auto* volume = holster->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {0.4f, 0.4f, 0.4f};
        trigger = holster->AddComponent<GrabPointTrigger>();
        trigger->GrabObject = pistol;
        trigger->GrabPoints = {grip, slide};
        Frames(2);
    }

    GrabPoint* AddPoint(const char* name, const Vector3& localPosition, HandPoseType pose) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetParent(pistol->transform(), false);
        object->transform()->SetLocalPosition(localPosition);
        auto* point = object->AddComponent<GrabPoint>();
        point->handPoseType = pose;
        return point;
    }

    void MoveHandTo(const Vector3& position) {
        hand->transform()->SetPosition(position);
        Frames(1);
    }

    bool Posed() const { return trigger->dummy() != nullptr && hand->HeldGrabbable == trigger->dummy(); }

    static constexpr Vector3 cModelOffset{0, 0, -0.05f};
    Grabber* hand = nullptr;
    Transform* handModel = nullptr;
    Grabbable* pistol = nullptr;
    GrabPoint* grip = nullptr;
    GrabPoint* slide = nullptr;
    GrabPointTrigger* trigger = nullptr;
};

TEST_F(GrabPointTriggerTest, AnEmptyHandIsPosedOnTheNearestPointAndAGrabTakesTheRealItem) {
    ASSERT_NE(trigger->dummy(), nullptr);
    EXPECT_EQ(trigger->dummy()->gameObject()->name(), "Dummy Grabbable");
    MoveHandTo({0, 1, 0.85f});
    ASSERT_TRUE(Posed());
    EXPECT_EQ(trigger->currentPoint(), grip);
    EXPECT_EQ(trigger->dummy()->handPoseType, HandPoseType::AnimatorID);
    // The hand model sits on the grip at the hand's own offset, unturned.
    EXPECT_EQ(handModel->parent(), grip->transform());
    ExpectNear(handModel->position(), Vector3(0, 1, 0.9f) + cModelOffset, 1e-5f);
    EXPECT_LT(Quaternion::Angle(handModel->rotation(), Quaternion::identity), 0.01f);

    // Moving on inside the volume re-poses the hand on the slide, which is nearer now.
    MoveHandTo({0, 1, 1.15f});
    ASSERT_TRUE(Posed());
    EXPECT_EQ(trigger->currentPoint(), slide);
    EXPECT_EQ(trigger->dummy()->handPoseType, HandPoseType::None);
    EXPECT_EQ(trigger->dummy()->ActiveGrabPoint, slide);
    EXPECT_EQ(handModel->parent(), slide->transform());

    // Open hand: the hand keeps showing the pose and never drops the dummy.
    Frames(5);
    EXPECT_TRUE(Posed());

    SetGrip(ControllerHand::Right, 1.0f);
    Frames(1);
    EXPECT_EQ(hand->HeldGrabbable, pistol);
    EXPECT_TRUE(pistol->BeingHeld);
    EXPECT_FALSE(trigger->dummy()->BeingHeld);
    EXPECT_TRUE(trigger->dummy()->CanBeDropped);
    EXPECT_EQ(trigger->posedGrabber(), nullptr);
}

struct MoveOutCase {
    const char* what;
    HandMoveStyle moveOut;
    bool modelBackOnTheHand;
};
const MoveOutCase cMoveOutCases[] = {
    {.what = "instant", .moveOut = HandMoveStyle::Instant, .modelBackOnTheHand = true},
    {.what = "lerp also puts it back at once", .moveOut = HandMoveStyle::Lerp, .modelBackOnTheHand = true},
    {.what = "none leaves it on the grab point", .moveOut = HandMoveStyle::None},
};
using MoveOutTest = engine::testing::TableTest<GrabPointTriggerTest, MoveOutCase>;

TEST_P(MoveOutTest, LeavingTheVolumePutsTheHandModelBackUnlessMoveOutIsNone) {
    const MoveOutCase& c = GetParam();
    trigger->MoveOutStyle = c.moveOut;
    MoveHandTo({0, 1, 0.85f});
    ASSERT_TRUE(Posed());
    MoveHandTo({0, 1, 0});
    EXPECT_FALSE(hand->HoldingItem());
    EXPECT_EQ(trigger->posedGrabber(), nullptr);
    if (c.modelBackOnTheHand) {
        EXPECT_EQ(handModel->parent(), hand->transform());
        ExpectNear(handModel->localPosition(), cModelOffset, 1e-6f);
    } else {
        EXPECT_EQ(handModel->parent(), grip->transform());
    }
}
INSTANTIATE_TEST_SUITE_P(GrabPointTrigger, MoveOutTest, ::testing::ValuesIn(cMoveOutCases),
                         engine::testing::RowName{});

TEST_F(GrabPointTriggerTest, OnlyAHandThatEnteredEmptyIsPosedAgainAfterLettingGo) {
    Grabbable* cup = MakeBox("Cup", {3, 1, 0});
    // A stale squeeze holds the cup without grabbing anything else.
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(1);
    hand->GrabGrabbable(cup);
    MoveHandTo({0, 1, 0.85f});
    EXPECT_EQ(hand->HeldGrabbable, cup);
    SetGrip(ControllerHand::Right, 0.0f);
    Frames(3);
    EXPECT_FALSE(hand->HoldingItem());
    MoveHandTo({0, 1, 0});

    // Entered empty, took the pistol and dropped it inside: posed again at once.
    MoveHandTo({0, 1, 0.85f});
    ASSERT_TRUE(Posed());
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(1);
    ASSERT_EQ(hand->HeldGrabbable, pistol);
    SetGrip(ControllerHand::Right, 0.0f);
    Frames(1);
    EXPECT_FALSE(pistol->BeingHeld);
    EXPECT_TRUE(Posed());
}

TEST_F(GrabPointTriggerTest, WithoutTheRequiredItemHeldTheHandStaysOpenEveryFrame) {
    Grabber* other = MakeHand(ControllerHand::Left, {-3, 1, 0});
    // Out of the left hand's reach, and held by a stale squeeze once given to it.
    Grabbable* rifle = MakeBox("Rifle", {-3, 1, 0.3f});
    SetGrip(ControllerHand::Left, 1.0f);
    trigger->OtherGrabbableMustBeHeld = rifle;
    Frames(2);
    MoveHandTo({0, 1, 0.85f});
    EXPECT_FALSE(Posed());

    other->GrabGrabbable(rifle);
    MoveHandTo({0, 1, 0.9f});
    MoveHandTo({0, 1, 0});
    MoveHandTo({0, 1, 0.85f});
    ASSERT_TRUE(Posed());

    // The rifle is put down: the hand lets go of the pose and is not posed again on any frame.
    other->TryRelease();
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        EXPECT_FALSE(Posed()) << "frame " << frame;
    }
    EXPECT_EQ(handModel->parent(), hand->transform());

    // Picked up again while the hand is still inside: posed without having to re-enter.
    other->GrabGrabbable(rifle);
    Frames(1);
    EXPECT_TRUE(Posed());
}

TEST_F(GrabPointTriggerTest, LerpSlidesTheHandModelOntoThePoint) {
    trigger->MoveInStyle = HandMoveStyle::Lerp;
    MoveHandTo({0, 1, 0.85f});
    ASSERT_TRUE(Posed());
    // Parented where it was: 0.8 in world z, that is 0.1 behind the grip. The frame's Lerp covers
    // 0.02 s x 20 = 40% of the way to the hand's offset (-0.05): -0.1 + 0.05 x 0.4 = -0.08.
    EXPECT_EQ(handModel->parent(), grip->transform());
    EXPECT_NEAR(handModel->localPosition().z, -0.08f, 1e-5f);
    Frames(30);
    ExpectNear(handModel->localPosition(), cModelOffset, 1e-5f);
}

TEST_F(GrabPointTriggerTest, DisablingTheTriggerFreesAPosedHand) {
    MoveHandTo({0, 1, 0.9f});
    ASSERT_TRUE(Posed());
    trigger->SetEnabled(false);
    EXPECT_FALSE(hand->HoldingItem());
    EXPECT_EQ(handModel->parent(), hand->transform());
    // The freed hand grabs what it touches again.
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(1);
    EXPECT_EQ(hand->HeldGrabbable, pistol);
}

}  // namespace
}  // namespace Tovek
