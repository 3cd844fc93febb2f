/*
 * Drives a right hand through grabs, drops and raw input, and checks which part poses the fingers
 * at each moment: the blender for the empty hand, or the animator, hand poser or auto poser that a
 * held item asks for. The fixture builds the scene and runs one frame so the controller can start.
 * A test then makes an inactive item, sets it up, wakes it and grabs it through a simulated grip.
 * Release should bring back the idle blend and clear whatever the grab had set. Other tests skip
 * the item and check the input arithmetic or the easing of the empty hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tests/tovek/hands/poser/TestHand.h"
#include "tovek/grab/GrabPoint.h"
#include "tovek/hands/HandController.h"
#include "tovek/hands/poser/AutoPoser.h"
#include "tovek/hands/poser/HandPoseBlender.h"
#include "tovek/input/ControllerOffsetHelper.h"

namespace Tovek {
namespace {

using engine::Animator;
using engine::GameObject;
using engine::Vector3;
using testing::TestHand;

// Counts the drops it handles, however they were reported.
class CountingHandController : public HandController {
public:
    // Counts first and then runs the real handling, so the hand still resets as usual and a drop
    // handled twice shows up as an extra count.
    void OnGrabDrop() override {
        ++drops;
        HandController::OnGrabDrop();
    }
    int drops = 0;
};

// A right hand as scenes build it: the controller anchor, and under the hand controller's object
// the grabber and a hand model with its poser, auto poser and an animator.
class HandControllerTest : public testing::GrabRig {
public:
    void SetUp() override {
        GrabRig::SetUp();
        controllerAsset = engine::AnimatorController::Create("Hand");
        // The parameter names and the layer order matter: the tests read "Flex" and "Pose" by
        // name, and the thumb and point weights as layers 1 and 2.
        controllerAsset->AddParameter("Flex", engine::AnimatorControllerParameterType::Float)
            .AddParameter("Pose", engine::AnimatorControllerParameterType::Int)
            .AddLayer("Base", 1.0f)
            .AddLayer("Thumb")
            .AddLayer("Point");
        anchor = GameObject::Create("RightControllerAnchor");
        anchor->transform()->SetPosition({0, 1, 0});
        GameObject* controllerObject = GameObject::Create("RightController");
        // The object starts away from the anchor at (0, 1, 0), so the start test can tell that it
        // was really moved there.
        controllerObject->transform()->SetPosition({0.5f, 0.5f, 0});
        offsets = controllerObject->AddComponent<ControllerOffsetHelper>();
        offsets->OffsetPosition = {0.01f, 0.02f, 0.03f};
        offsets->OffsetRotation = {0, 0, 30};
        grabber = MakeHand(ControllerHand::Right, {0.5f, 0.5f, 0});
        // The grabber, model, poser and animator all hang under the controller's object before the
        // controller is added. The start test expects it to have found the grabber and animator by
        // itself.
        grabber->transform()->SetParent(controllerObject->transform());
        hand.root->transform()->SetParent(controllerObject->transform(), false);
        autoPoser = hand.root->AddComponent<AutoPoser>();
        autoPoser->OpenHandPose = hand.open.get();
        autoPoser->ClosedHandPose = hand.closed.get();
        animator = hand.root->AddComponent<Animator>();
        animator->controller = controllerAsset.get();
        controller = controllerObject->AddComponent<CountingHandController>();
        controller->HandAnchor = anchor->transform();
        controller->DefaultOpenPose = hand.open.get();
        controller->DefaultClosePose = hand.closed.get();
        itemPose = std::make_unique<HandPose>();
        itemPose->SetName("Mug");
        // The joints equal those of the closed pose, but the object is a different one. Tests
        // compare pointers, so they can tell the item's pose from the default even though the
        // fingers look the same.
        itemPose->Joints = hand.closed->Joints;
        // Runs the controller's start, which needs the anchor and default poses assigned above.
        Frames(1);
    }

    // A box in reach of the hand. Items take their posing settings when they wake, so the box is
    // built inactive.
    Grabbable* Item(HandPoseType type, bool withPose) {
        GameObject* box = GameObject::Create("Item");
        box->SetActive(false);
        box->transform()->SetPosition(grabber->transform()->position() + Vector3(0, 0, 0.05f));
        box->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
        box->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* item = box->AddComponent<Grabbable>();
        item->handPoseType = type;
        // This is used just by the animator type. The pose table expects it to arrive as pose id
        // 50.
        item->CustomHandPose = HandPoseId::PistolGrip;
        if (withPose) {
            item->SelectedHandPose = itemPose.get();
        }
        // The item is returned still inactive. The caller adds grab points or changes settings
        // first and then calls Wake, because later changes would miss the moment when the settings
        // are taken.
        return item;
    }

    void Wake(Grabbable* item) {
        item->gameObject()->SetActive(true);
        // One frame lets the item wake and come within the grabber's reach before a grab is tried.
        Frames(1);
    }

    // A grab point on the item that limits the index finger and the thumb.
    GrabPoint* BlendingPoint(Grabbable* item, float indexMin, float indexMax) {
        GameObject* pointObject = GameObject::Create("GrabPoint");
        pointObject->transform()->SetParent(item->transform(), false);
        auto* point = pointObject->AddComponent<GrabPoint>();
        point->handPoseType = HandPoseType::HandPose;
        // The point carries the same pose as a posed item, so it is the blend ranges that differ
        // between the rows using it.
        point->SelectedHandPose = itemPose.get();
        point->IndexBlendMin = indexMin;
        point->IndexBlendMax = indexMax;
        // The thumb range is the same for each caller: a full thumb value should end at 0.3, which
        // two tests check.
        point->ThumbBlendMin = 0.1f;
        point->ThumbBlendMax = 0.3f;
        item->GrabPoints.emplace_back(pointObject->transform());
        return point;
    }

    // Lets the check functions in the pose table, which are not members of the fixture, run frames
    // through it.
    void Step(int frames) { Frames(frames); }

    // A failed assertion here returns from this helper alone. Table tests therefore ask
    // HasFatalFailure afterwards, or they would go on to check a hand that holds nothing.
    void Grab() {
        SetGrip(ControllerHand::Right, 1.0f);
        Frames(2);
        ASSERT_TRUE(grabber->HoldingItem());
    }
    void Release() {
        SetGrip(ControllerHand::Right, 0.0f);
        Frames(2);
        ASSERT_FALSE(grabber->HoldingItem());
    }

    // The fixture owns the asset because the animator is handed a plain pointer to it, and the
    // asset has to last as long as the animator uses it.
    std::unique_ptr<engine::AnimatorController> controllerAsset;
    TestHand hand{"RightHandModel"};
    GameObject* anchor = nullptr;
    ControllerOffsetHelper* offsets = nullptr;
    Grabber* grabber = nullptr;
    AutoPoser* autoPoser = nullptr;
    Animator* animator = nullptr;
    CountingHandController* controller = nullptr;
    // Items and grab points receive a plain pointer to this pose, so the fixture keeps it alive
    // for the whole test.
    std::unique_ptr<HandPose> itemPose;
};

TEST_F(HandControllerTest, StartPutsTheHandAtTheControllerOffsetUnderItsAnchor) {
    EXPECT_EQ(controller->transform()->parent(), anchor->transform());
    testing::ExpectNear(controller->transform()->localPosition(), {0.01f, 0.02f, 0.03f}, 1e-6f);
    EXPECT_NEAR(controller->transform()->localEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(controller->grabber, grabber);
    EXPECT_EQ(controller->HandAnimator, animator);
    // The empty hand blends between the default poses through a blender made for it.
    ASSERT_NE(controller->poseBlender(), nullptr);
    EXPECT_EQ(controller->poseBlender()->Pose1, hand.open.get());
    EXPECT_EQ(controller->poseBlender()->Pose2, hand.closed.get());
    // The animator stays off while the blender poses the empty hand, so that two parts do not
    // drive the same fingers.
    EXPECT_FALSE(animator->enabled());
}

struct PoseTypeCase {
    const char* what;
    HandPoseType type;
    bool withPose;
    // Runs after the grab has succeeded and before the release, with the fixture and the held
    // item. A check may step more frames but must leave the item held, since the test releases it
    // afterwards.
    std::function<void(HandControllerTest&, Grabbable*)> check;
};
const PoseTypeCase cPoseTypeCases[] = {
    {.what = "animator",
     .type = HandPoseType::AnimatorID,
     .withPose = true,
     .check =
         [](HandControllerTest& t, Grabbable*) {
             EXPECT_TRUE(t.animator->enabled());
             EXPECT_EQ(t.hand.poser->CurrentPose, nullptr);
             // PistolGrip, set on the item, has the value 50. The controller keeps the id and also
             // passes it to the animator's "Pose" parameter.
             EXPECT_EQ(t.controller->PoseId, 50);
             EXPECT_EQ(t.animator->GetInteger("Pose"), 50);
             // No grab point: the closed hand is the target.
             EXPECT_EQ(t.controller->GripAmount, 1.0f);
             EXPECT_EQ(t.controller->PointAmount, 0.0f);
         }},
    {.what = "hand pose",
     .type = HandPoseType::HandPose,
     .withPose = true,
     .check =
         [](HandControllerTest& t, Grabbable*) {
             EXPECT_FALSE(t.animator->enabled());
             EXPECT_EQ(t.hand.poser->CurrentPose, t.itemPose.get());
             // No grab point gives an index range here, so the pose is held still and the blender
             // must stop writing over it.
             EXPECT_FALSE(t.controller->UseBlending);
             EXPECT_FALSE(t.controller->poseBlender()->UpdatePose);
         }},
    {.what = "hand pose without a pose takes the default closed one",
     .type = HandPoseType::HandPose,
     .check =
         [](HandControllerTest& t, Grabbable* item) {
             // The default is written into the item itself, so the item reports the closed pose
             // from then on, and the poser uses that same object.
             EXPECT_EQ(item->SelectedHandPose, t.hand.closed.get());
             EXPECT_EQ(t.hand.poser->CurrentPose, t.hand.closed.get());
         }},
    {.what = "auto pose once",
     .type = HandPoseType::AutoPoseOnce,
     .check =
         [](HandControllerTest& t, Grabbable*) {
             // A one-shot fit begins just like a continuous one. The difference appears ten frames
             // later, when the fitting has turned itself off.
             EXPECT_TRUE(t.autoPoser->UpdateContinuously);
             EXPECT_FALSE(t.controller->poseBlender()->UpdatePose);
             t.Step(10);
             EXPECT_FALSE(t.autoPoser->UpdateContinuously);
         }},
    {.what = "auto pose continuous",
     .type = HandPoseType::AutoPoseContinuous,
     .check =
         [](HandControllerTest& t, Grabbable*) {
             // Twenty frames is twice the wait after which the one-shot row expects fitting to
             // have stopped, so fitting that still runs really is continuous.
             t.Step(20);
             EXPECT_TRUE(t.autoPoser->UpdateContinuously);
             EXPECT_FALSE(t.controller->poseBlender()->UpdatePose);
         }},
    {.what = "none",
     .type = HandPoseType::None,
     .check =
         [](HandControllerTest& t, Grabbable*) {
             // With this type nothing takes over the fingers: no fitting, no animator and no pose
             // on the poser.
             EXPECT_FALSE(t.autoPoser->UpdateContinuously);
             EXPECT_FALSE(t.animator->enabled());
             EXPECT_EQ(t.hand.poser->CurrentPose, nullptr);
         }},
};
using PoseTypeTest = engine::testing::TableTest<HandControllerTest, PoseTypeCase>;

TEST_P(PoseTypeTest, EachHandPoseTypeDrivesWhatItNames) {
    const PoseTypeCase& c = GetParam();
    Grabbable* item = Item(c.type, c.withPose);
    Wake(item);
    Grab();
    if (HasFatalFailure()) {
        return;
    }
    // The check sees the hand while it holds the item. The expectations after the release are the
    // same for each row, whichever part was posing the fingers.
    c.check(*this, item);
    Release();
    // Back to the idle blend.
    EXPECT_FALSE(autoPoser->UpdateContinuously);
    EXPECT_FALSE(animator->enabled());
    // Rows that stopped the blender need it running again, or the empty hand would stay frozen in
    // the last held pose.
    EXPECT_TRUE(controller->poseBlender()->UpdatePose);
    EXPECT_EQ(controller->PreviousHeldObject, nullptr);
}
INSTANTIATE_TEST_SUITE_P(HandController, PoseTypeTest, ::testing::ValuesIn(cPoseTypeCases),
                         engine::testing::RowName{});

struct IndexRangeCase {
    const char* what;
    HandPoserType idle;
    float indexMin, indexMax;
    // True when the index range is wider than zero. A range of 0..0 leaves the finger nothing to
    // move through, so the pose is held.
    bool blends;
};
// The other idle types have no blender before the first blended grab.
// clang-format off
const IndexRangeCase cIndexRangeCases[] = {
    {.what = "index range 0..0 holds the pose", .idle = HandPoserType::HandPoser, .indexMin = 0.0f,
     .indexMax = 0.0f},
    {.what = "index range 0.2..0.8", .idle = HandPoserType::HandPoser, .indexMin = 0.2f, .indexMax = 0.8f,
     .blends = true},
    {.what = "index range 0..0.5, animator when empty", .idle = HandPoserType::Animator, .indexMin = 0.0f,
     .indexMax = 0.5f, .blends = true},
};
// clang-format on
using IndexRangeTest = engine::testing::TableTest<HandControllerTest, IndexRangeCase>;

TEST_P(IndexRangeTest, AGrabPointWithAnIndexRangeBlendsWithinItsRanges) {
    const IndexRangeCase& c = GetParam();
    // Changed after the start, so the hand has already made a blender for the default idle type;
    // it is removed next.
    controller->IdlePoseType = c.idle;
    if (HandPoseBlender* blender = hand.root->GetComponent<HandPoseBlender>()) {
        // Removed at once, not at the end of the frame, so the following frames find none and the
        // controller has to make a new one. The row that holds its pose expects a blender
        // afterwards too.
        engine::DestroyImmediate(blender);
    }
    Grabbable* item = Item(HandPoseType::HandPose, true);
    BlendingPoint(item, c.indexMin, c.indexMax);
    Wake(item);
    // The trigger half pressed, the thumb on its rest.
    SetTrigger(ControllerHand::Right, 0.5f);
    // The simulated thumb touch has to be in place before the grab, so that the blend settles
    // towards a resting thumb.
    xr.sim.SetFeature(xr.right, engine::CommonUsages::thumbTouch, 1.0f);
    Grab();
    if (HasFatalFailure()) {
        return;
    }
    // The blend values ease towards their targets, and 60 frames bring them within the 0.001
    // allowed below.
    Frames(60);
    EXPECT_EQ(controller->UseBlending, c.blends);
    HandPoseBlender* blender = controller->poseBlender();
    ASSERT_NE(blender, nullptr);
    EXPECT_EQ(blender->UpdatePose, c.blends);
    if (c.blends) {
        // Blending runs from the item's own pose towards the default closed pose, so a free
        // trigger leaves the index finger as the item asks.
        EXPECT_EQ(blender->Pose1, itemPose.get());
        EXPECT_EQ(blender->Pose2, hand.closed.get());
        EXPECT_EQ(blender->indexBlendMin(), c.indexMin);
        EXPECT_EQ(blender->indexBlendMax(), c.indexMax);
        EXPECT_EQ(blender->thumbBlendMax(), 0.3f);
        // The grip fingers stay in the held pose while the index finger follows the trigger.
        EXPECT_EQ(blender->GripValue, 0.0f);
        // This is the plain half press, 0.5 in both blending rows although their ranges differ.
        // The limits are kept apart from the value, in the blender's minimum and maximum.
        EXPECT_NEAR(blender->IndexValue, 0.5f, 1e-3f);
        // A resting thumb gives 1 here, because this value counts closing. The controller's
        // ThumbAmount runs the other way and is 0 for a resting thumb.
        EXPECT_NEAR(blender->ThumbValue, 1.0f, 1e-3f);
    }
    Release();
    EXPECT_FALSE(controller->UseBlending);
    // The limit has to open up again on release, or the empty hand's index finger would stay
    // within the last item's range, such as 0.5.
    EXPECT_EQ(blender->indexBlendMax(), 1.0f);
}
INSTANTIATE_TEST_SUITE_P(HandController, IndexRangeTest, ::testing::ValuesIn(cIndexRangeCases),
                         engine::testing::RowName{});

TEST_F(HandControllerTest, AnAnimatorGrabPointFlexesFullyAndMapsThumbAndPointIntoItsRanges) {
    Grabbable* item = Item(HandPoseType::AnimatorID, false);
    GrabPoint* point = BlendingPoint(item, 0.2f, 0.6f);
    // The helper builds the point with a fixed pose. The type is changed while the item is still
    // inactive, so the grab sees the animator type from the start.
    point->handPoseType = HandPoseType::AnimatorID;
    point->HandPose = HandPoseId::Rock;
    Wake(item);
    Grab();
    // Trigger free without index touch points fully (1), the thumb off its rest is raised (1).
    Frames(3);
    EXPECT_EQ(animator->GetFloat("Flex"), 1.0f);
    // Rock, set on the grab point, has the value 4. It wins over the item's own PistolGrip, which
    // would give 50.
    EXPECT_EQ(animator->GetInteger("Pose"), 4);
    EXPECT_EQ(animator->LastWrittenLayerWeight(0), 1.0f);
    // A point amount of 1 in the range 0.2..0.6 gives 0.2 + 1 * 0.4 = 0.6. The thumb, also 1, in
    // the range 0.1..0.3 gives 0.3.
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 0.6f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.3f);
}

TEST_F(HandControllerTest, EachDropIsHandledOnceHoweverItIsReported) {
    // The release event reports it; the per-frame check then finds nothing to do.
    Grabbable* first = Item(HandPoseType::HandPose, true);
    Wake(first);
    Grab();
    Release();
    // Extra frames give the per-frame check its chance to count the same drop again.
    Frames(5);
    EXPECT_EQ(controller->drops, 1);
    // Takes the first item out of reach, so the next grab can only pick up the new one.
    engine::DestroyImmediate(first->gameObject());

    // An item destroyed in the hand is a drop too.
    Grabbable* item = Item(HandPoseType::HandPose, true);
    // A range of 0..1 turns blending on, which gives the drop something to clear.
    BlendingPoint(item, 0.0f, 1.0f);
    Wake(item);
    Grab();
    ASSERT_TRUE(controller->UseBlending);
    engine::Destroy(item->gameObject());
    Frames(3);
    // One drop for each item: the second comes from the destroyed item, without the grip being let
    // go.
    EXPECT_EQ(controller->drops, 2);
    EXPECT_FALSE(controller->UseBlending);
    EXPECT_EQ(controller->poseBlender()->indexBlendMax(), 1.0f);
}

TEST_F(HandControllerTest, TheOverrideWinsWhateverIsHeld) {
    auto overridePose = std::make_unique<HandPose>();
    overridePose->SetName("Override");
    overridePose->Joints = hand.closed->Joints;
    // The item asks for the animator, the type furthest from a fixed pose, so the expectations
    // below hold only if the override is applied first.
    controller->HandPoseOverride = overridePose.get();
    Wake(Item(HandPoseType::AnimatorID, true));
    Grab();
    Frames(30);
    EXPECT_EQ(hand.poser->CurrentPose, overridePose.get());
    EXPECT_FALSE(animator->enabled());
    // The pointer alone would not show that the bones moved. After 30 frames the finger has
    // reached the closed angle that the override's joints describe.
    EXPECT_NEAR(hand.BoneDegrees(1, 0), TestHand::cClosedDegrees, 0.05f);
}

TEST_F(HandControllerTest, AContinuousGrabSoonAfterAOneShotKeepsFitting) {
    Wake(Item(HandPoseType::AutoPoseOnce, false));
    Grab();
    // Release, wake and the second grab take 2 + 1 + 2 = 5 frames, so the one-shot's time has not
    // yet run out when the continuous fit begins. Its end must not switch off the new fit.
    Release();
    Grabbable* continuous = Item(HandPoseType::AutoPoseContinuous, false);
    // Placed right at the hand, closer than the first item, which is still lying 0.05 in front of
    // it.
    continuous->transform()->SetPosition(grabber->transform()->position());
    Wake(continuous);
    Grab();
    // Past the end of the one-shot's 0.2 s.
    Frames(15);
    EXPECT_TRUE(autoPoser->UpdateContinuously);
}

// Each row gives the state of the right controller and the amounts expected from it. Fields left
// out are false or 0, so a row without thumbNear has the thumb off its rest.
struct PointAndThumbCase {
    const char* what;
    InputBackend source;
    bool indexTouch;  // the controller reports the finger on the trigger
    bool triggerNear;
    float trigger;
    bool thumbNear;
    float point;
    float thumb;
};
// clang-format off
const PointAndThumbCase cPointAndThumbCases[] = {
    {.what = "no index touch, trigger free", .source = InputBackend::XRInput, .trigger = 0.0f,
     .point = 1.0f, .thumb = 1.0f},
    {.what = "no index touch, half pressed", .source = InputBackend::XRInput, .trigger = 0.5f,
     .point = 0.25f, .thumb = 1.0f},
    {.what = "no index touch, fully pressed", .source = InputBackend::XRInput, .trigger = 1.0f,
     .thumbNear = true, .point = 0.0f, .thumb = 0.0f},
    {.what = "SteamVR halves the pointing", .source = InputBackend::SteamVR, .trigger = 0.5f,
     .point = 0.125f, .thumb = 1.0f},
    {.what = "finger resting on the trigger", .source = InputBackend::XRInput, .indexTouch = true,
     .triggerNear = true, .trigger = 0.0f, .thumbNear = true, .point = 0.5f, .thumb = 0.0f},
    {.what = "finger on a part-pressed trigger", .source = InputBackend::XRInput, .indexTouch = true,
     .triggerNear = true, .trigger = 0.4f, .point = 0.3f, .thumb = 1.0f},
    {.what = "finger lifted points fully", .source = InputBackend::XRInput, .indexTouch = true,
     .trigger = 0.4f, .point = 1.0f, .thumb = 1.0f},
    {.what = "unless the trigger is fully pressed", .source = InputBackend::XRInput, .indexTouch = true,
     .trigger = 1.0f, .point = 0.0f, .thumb = 1.0f},
};
// clang-format on
using PointAndThumbTest = engine::testing::TableTest<HandControllerTest, PointAndThumbCase>;

TEST_P(PointAndThumbTest, PointAndThumbAmountsFollowTheInputTable) {
    const PointAndThumbCase& c = GetParam();
    InputBridge* bridge = InputBridge::Instance();
    bridge->InputSource = c.source;
    bridge->SupportsIndexTouch = c.indexTouch;
    bridge->RightTriggerNear = c.triggerNear;
    // The test writes the bridge's fields and calls UpdateFromInputs with no frame in between, so
    // a fresh reading of the simulated controllers cannot replace them.
    bridge->RightTrigger = c.trigger;
    bridge->RightThumbNear = c.thumbNear;
    bridge->RightGrip = 0.7f;
    // The other hand's state is not read.
    bridge->LeftTriggerNear = !c.triggerNear;
    // No row uses 0.9 for the right trigger, and the touch flags are the reverse of the right
    // hand's, so reading the wrong side would change the results.
    bridge->LeftTrigger = 0.9f;
    bridge->LeftThumbNear = !c.thumbNear;
    controller->UpdateFromInputs();
    // The pressed rows follow (1 - trigger) * 0.5: a trigger of 0.4 gives 0.3. With SteamVR the
    // factor is 0.25, so 0.5 gives 0.125. A lifted finger, or a free trigger without touch
    // sensing, gives 1 instead, but a full press stays 0.
    EXPECT_FLOAT_EQ(controller->PointAmount, c.point);
    // The thumb is either up or down with nothing in between, so an exact comparison is enough.
    EXPECT_EQ(controller->ThumbAmount, c.thumb);
    EXPECT_EQ(controller->GripAmount, 0.7f);
}
INSTANTIATE_TEST_SUITE_P(HandController, PointAndThumbTest, ::testing::ValuesIn(cPointAndThumbCases),
                         engine::testing::RowName{});

TEST_F(HandControllerTest, TheEmptyHandClosesWithTheGrip) {
    // Away from any item, the grip eases the blender and the blender bends the fingers.
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(60);
    EXPECT_NEAR(controller->poseBlender()->GripValue, 1.0f, 1e-3f);
    EXPECT_NEAR(hand.BoneDegrees(2, 0), TestHand::cClosedDegrees, 0.5f);
    // The trigger is free, so this finger stays open while the grip closes the other one: the two
    // inputs bend different fingers.
    EXPECT_NEAR(hand.BoneDegrees(1, 0), 0.0f, 0.5f);
}

TEST_F(HandControllerTest, OnControllersThatTrackTheIndexFingerTheIdleFingersAreLeftToThem) {
    // Swaps the simulated right controller for one that the input bridge recognises by its
    // description. The assertion below makes sure it did before anything else is checked.
    xr.sim.Reconfigure(xr.right, {"Knuckles Right", "Valve",
                                  engine::testing::XrRig::Hand(engine::XRCharacteristics::Right)});
    Frames(2);
    ASSERT_TRUE(InputBridge::Instance()->IsValveIndexController());
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(30);
    // The grip is fully pressed, yet the blender receives nothing from it. It keeps running all
    // the same, so whatever else sets its values still reaches the fingers.
    EXPECT_EQ(controller->poseBlender()->GripValue, 0.0f);
    EXPECT_TRUE(controller->poseBlender()->UpdatePose);

    controller->UseIndexFingerTracking = false;
    Frames(30);
    // The grip has been held since before the switch, so turning tracking off is enough for the
    // blender to ease to the full grip.
    EXPECT_NEAR(controller->poseBlender()->GripValue, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace Tovek
