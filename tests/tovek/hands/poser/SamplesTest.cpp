/*
 * Exercises the sample components around the poser: hand driver, tracked pose driver, save binding
 * and skeleton visualizer. The fixture registers the module's types, connects a simulated XR rig
 * and steps one frame before a test begins. Tests of input then set features or poses on the
 * simulator and step frames, after which the effect is read from the components, the bones, the
 * drawn GUI or the log. The visualizer is called directly.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Resources.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"
#include "engine/ui/GUI.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/XrRig.h"
#include "tests/tovek/hands/poser/TestHand.h"
#include "tovek/hands/poser/AutoPoser.h"
#include "tovek/hands/poser/EditorHandle.h"
#include "tovek/hands/poser/HandPoseBlender.h"
#include "tovek/hands/poser/HandPoserTypes.h"
#include "tovek/hands/poser/SampleHandController.h"
#include "tovek/hands/poser/SavePoseBinding.h"
#include "tovek/hands/poser/SkeletonVisualizer.h"
#include "tovek/hands/poser/XRTrackedPoseDriver.h"

namespace Tovek {
namespace {

using engine::CommonUsages;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using testing::TestHand;

class SamplesTest : public engine::testing::WorldFixture {
protected:
    void SetUp() override {
        // The by-name calls (timed invocations) and the shipped poses need the module's types.
        RegisterHandPoserTypes(engine::TypeRegistry::Global());
        // Connected before the first step, so the devices are there by the time a test adds its
        // components.
        xr.ConnectAll();
        StepFrames(1);
    }
    // Drops resources loaded during a test, such as the poses the sample driver gives the blender
    // it makes, so they do not carry over to the next one.
    void TearDown() override { engine::Resources::UnloadAll(); }

    // The base class sets up world before this member is constructed, which the reference taken
    // here depends on.
    engine::testing::XrRig xr{*world};
};

TEST_F(SamplesTest, TheSampleDriverBlendsTheEmptyHandFromItsOwnController) {
    TestHand hand{"Hand"};
    auto* driver = hand.root->AddComponent<SampleHandController>();
    StepFrames(1);
    // No blender on the hand: it makes one on the shipped poses and runs the blend itself.
    auto* blender = hand.root->GetComponent<HandPoseBlender>();
    ASSERT_NE(blender, nullptr);
    ASSERT_TRUE(blender->Pose1 && blender->Pose2);
    EXPECT_EQ(blender->Pose2->name(), "Closed");
    EXPECT_FALSE(blender->UpdatePose);
    // The test poses replace the shipped ones because their bones turn by a known 80 degrees,
    // which makes the bone angle below predictable.
    blender->Pose1 = hand.open.get();
    blender->Pose2 = hand.closed.get();

    // Grip is taken as it reads, quantised; the left controller is not this hand's.
    xr.sim.SetFeature(xr.right, CommonUsages::grip, 0.7004f);
    xr.sim.SetFeature(xr.left, CommonUsages::trigger, 1.0f);
    xr.sim.SetFeature(xr.right, CommonUsages::thumbrest, true);
    // Forty frames of 0.02 s make 0.8 s, enough for the thumb value to come within 0.001 of its
    // target.
    StepFrames(40);
    EXPECT_FLOAT_EQ(blender->GripValue, 0.7f);
    EXPECT_NEAR(blender->ThumbValue, 1.0f, 1e-3f);
    EXPECT_EQ(blender->IndexValue, 0.0f);
    // Finger 2 is the middle one, which follows the grip. A normalised lerp by 0.7 toward 80
    // degrees gives about 57 degrees, clear of this bound.
    EXPECT_GT(hand.BoneDegrees(2, 0), 40.0f);

    // The finger resting on the trigger shows a tenth of a squeeze.
    xr.sim.SetFeature(xr.right, CommonUsages::indexTouch, 1.0f);
    StepFrames(40);
    EXPECT_NEAR(blender->IndexValue, 0.1f, 1e-3f);
    EXPECT_EQ(driver->HeldObject, nullptr);
}

TEST_F(SamplesTest, TheSampleDriverPosesEachHoldOnceAsTheObjectAsks) {
    TestHand hand{"Hand"};
    auto* autoPoser = hand.root->AddComponent<AutoPoser>();
    auto* animator = hand.root->AddComponent<engine::Animator>();
    auto* driver = hand.root->AddComponent<SampleHandController>();
    StepFrames(1);

    GameObject* ball = GameObject::Create("Ball");
    auto* fitted = ball->AddComponent<PoseableObject>();
    fitted->poseType = PoseType::AutoPoseOnce;
    driver->SetCurrentlyHeldObject(ball);
    StepFrames(1);
    EXPECT_TRUE(autoPoser->enabled());
    // Even a pose that is fitted once runs as a continuous update at first; the driver ends it
    // when the object's time is over.
    EXPECT_TRUE(autoPoser->UpdateContinuously);
    EXPECT_FALSE(animator->enabled());
    StepFrames(8);  // 0.16 s: past the object's 0.15 s
    EXPECT_FALSE(autoPoser->UpdateContinuously);

    GameObject* mug = GameObject::Create("Mug");
    auto* posed = mug->AddComponent<PoseableObject>();
    posed->EquipHandPose = hand.closed.get();
    // The mug replaces the ball without a release in between, so the driver itself has to switch
    // the auto poser off when it changes to a fixed pose.
    driver->SetCurrentlyHeldObject(mug);
    StepFrames(1);
    EXPECT_EQ(hand.poser->CurrentPose, hand.closed.get());
    EXPECT_FALSE(autoPoser->enabled());

    driver->ClearCurrentlyHeldObject();
    // No frame is stepped after the release, so the pose must be cleared by the time the call
    // returns.
    EXPECT_EQ(hand.poser->CurrentPose, nullptr);
    EXPECT_TRUE(hand.poser->enabled());
    // Letting go does not turn the animator back on: it stays off from the first hold.
    EXPECT_FALSE(animator->enabled());
}

TEST_F(SamplesTest, ThePoseDriverFollowsItsDeviceAndKeepsTheLastGoodPose) {
    GameObject* follower = GameObject::Create("Follower");
    auto* driver = follower->AddComponent<XRTrackedPoseDriver>();
    driver->Device = TrackableXRDevice::RightController;
    const Quaternion turned = Quaternion::Euler(0, 45, 0);
    xr.sim.SetPose(xr.right, {0.3f, 1.2f, 0.4f}, turned);
    StepFrames(1);
    EXPECT_EQ(follower->transform()->localPosition(), Vector3(0.3f, 1.2f, 0.4f));
    EXPECT_NEAR(Quaternion::Angle(follower->transform()->localRotation(), turned), 0.0f, 1e-3f);

    engine::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN component rejects the whole position, so the valid y and z are not applied either.
    // Two frames see the bad pose, yet only one warning is expected.
    xr.sim.SetPose(xr.right, {nan, 1, 1}, turned);
    StepFrames(2);
    EXPECT_EQ(follower->transform()->localPosition(), Vector3(0.3f, 1.2f, 0.4f));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(SamplesTest, TheSaveBindingSavesOnItsActionAndNamesItsBinding) {
    TestHand hand{"Hand"};
    auto asset = std::make_unique<engine::InputActionAsset>();
    asset->AddActionMap("Authoring")
        .AddAction("Save")
        .AddBinding("<XRController>{RightHand}/{primaryButton}");
    // The path is the map name, a slash and the action name, so it has to match the strings added
    // above.
    auto save = engine::InputActionReference::Create(*asset, "Authoring/Save");
    auto* binding = hand.root->AddComponent<SavePoseBinding>();
    binding->SaveInput = save.get();
    StepFrames(1);
    // Stopping on a wrong count also keeps the access to element 0 below valid.
    ASSERT_EQ(engine::GUI::Drawn().size(), 1u);
    EXPECT_EQ(engine::GUI::Drawn()[0].text,
              "Press '<b><XRController>{RightHand}/{primaryButton}</b>' to save the current hand pose");

    engine::LogCapture log;
    xr.sim.SetFeature(xr.right, CommonUsages::primaryButton, true);
    StepFrames(3);
    // The button stays down for three frames but the message comes once, so saving reacts to the
    // press and not to the held state.
    EXPECT_EQ(log.Count("Created Hand Pose with prefix HandPose"), 1);
    // Pose assets are written by the authoring editor only: the poser says so.
    EXPECT_EQ(log.CountContaining("authoring editor"), 1);
}

TEST_F(SamplesTest, TheSkeletonVisualizerKnowsTipsAndClearsHandles) {
    TestHand hand{"Hand"};
    auto* visualizer = hand.root->AddComponent<SkeletonVisualizer>();
    const engine::Transform* wrist = hand.poser->WristJoint.Get();
    struct Case {
        const char* what;
        const engine::Transform* bone;
        bool tip;
    };
    GameObject* lone = GameObject::Create("Lone");
    lone->transform()->SetParent(hand.root->transform());
    // Entries without .tip expect false. The lone object shows that having no children is not
    // enough: a direct child of the visualizer's object is not a tip.
    const Case cases[] = {
        {.what = "a fingertip", .bone = hand.Finger(1)[2].Get(), .tip = true},
        {.what = "a bone with children", .bone = hand.Finger(1)[1].Get()},
        {.what = "a direct child without children", .bone = lone->transform()},
        {.what = "the wrist", .bone = wrist},
        {.what = "none", .bone = nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(visualizer->IsTipOfBone(c.bone), c.tip) << c.what;
    }
    hand.Finger(1)[2]->gameObject()->AddComponent<EditorHandle>();
    // This handle sits on the visualizer's own object and has to survive the reset, which clears
    // the one on the fingertip.
    hand.root->AddComponent<EditorHandle>();
    visualizer->ResetEditorHandles();
    EXPECT_EQ(hand.Finger(1)[2]->gameObject()->GetComponent<EditorHandle>(), nullptr);
    EXPECT_NE(hand.root->GetComponent<EditorHandle>(), nullptr);
}

}  // namespace
}  // namespace Tovek
