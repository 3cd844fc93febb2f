/*
 * Checks how the bridge turns raw controller features into public fields and how its queries read
 * those fields back. Most tests set features on the simulated rig, step a frame so that the bridge
 * polls them, and compare the fields. Down and Up flags compare one frame with the one before, so
 * the number of frames stepped is part of what is tested. Queries about bindings and hand controls
 * are tested by writing the fields directly. The rest covers the single shared instance, the
 * update event and vibration.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/input/BridgeFixture.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {
namespace {

using engine::CommonUsages;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class InputBridgeTest : public testing::BridgeFixture {
protected:
    // These bridges keep the component's own step check.
    InputBridgeTest() { checkStepByDefault = true; }
};

// The three lists run in parallel, one entry per frame. The test indexes down and up by the length
// of trigger, so neither may be shorter.
struct AnalogEdgeCase {
    const char* what;
    std::vector<float> trigger;
    std::vector<bool> down;
    std::vector<bool> up;
};
// clang-format off
const AnalogEdgeCase cAnalogEdgeCases[] = {
    // Stopping exactly at the threshold presses; leaving exactly from it releases nothing.
    {.what = "rise to 0.2 and fall", .trigger = {0.1f, 0.2f, 0.1f}, .down = {false, true, false},
     .up = {false, false, false}},
    {.what = "press and release", .trigger = {0.5f, 0.1f}, .down = {true, false}, .up = {false, true}},
    {.what = "held above the threshold", .trigger = {0.5f, 0.9f, 0.3f}, .down = {true, false, false},
     .up = {false, false, false}},
    {.what = "just below", .trigger = {0.199f, 0.0f}, .down = {false, false}, .up = {false, false}},
};
// clang-format on
using AnalogEdgeTest = engine::testing::TableTest<InputBridgeTest, AnalogEdgeCase>;

TEST_P(AnalogEdgeTest, AnalogEdgesFollowTheThresholdRules) {
    const AnalogEdgeCase& c = GetParam();
    auto* bridge = MakeBridge();
    // Connects the controllers and leaves a previous trigger value of zero, so a first entry of
    // 0.5 counts as a rise.
    StepFrames(1);
    for (size_t i = 0; i < c.trigger.size(); ++i) {
        // With 0.5 then 0.1, the first frame goes from 0 to 0.5 and presses, and the second falls
        // from above 0.2 to below it and releases. With 0.5, 0.9, 0.3 the value never drops below
        // 0.2, so nothing follows the first press.
        rig.sim.SetFeature(rig.left, CommonUsages::trigger, c.trigger[i]);
        StepFrames(1);
        EXPECT_EQ(bridge->LeftTriggerDown, c.down[i]) << "frame " << i;
        EXPECT_EQ(bridge->LeftTriggerUp, c.up[i]) << "frame " << i;
    }
}
INSTANTIATE_TEST_SUITE_P(InputBridge, AnalogEdgeTest, ::testing::ValuesIn(cAnalogEdgeCases),
                         engine::testing::RowName{});

// Values are limited to 0 to 1 and rounded to thousandths: 0.12345 becomes 123.45, then 123, then
// 0.123.
TEST_F(InputBridgeTest, AnalogValuesAreClampedAndQuantised) {
    struct Case {
        float raw;
        float stored;
    };
    const Case cases[] = {
        {.raw = 1.2f, .stored = 1.0f},       // above the range
        {.raw = -0.3f, .stored = 0.0f},      // below it
        {.raw = 0.0035f, .stored = 0.004f},  // the float product rounds up
        {.raw = 0.0025f, .stored = 0.002f},  // a tie goes to even
        {.raw = 0.12345f, .stored = 0.123f},
    };
    auto* bridge = MakeBridge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        // The same raw value goes to one hand's grip and the other hand's trigger, so both kinds
        // of axis and both hands are held to the rule.
        rig.sim.SetFeature(rig.left, CommonUsages::grip, c.raw);
        rig.sim.SetFeature(rig.right, CommonUsages::trigger, c.raw);
        StepFrames(1);
        EXPECT_EQ(bridge->LeftGrip, c.stored);
        EXPECT_EQ(bridge->RightTrigger, c.stored);
    }
}

TEST_F(InputBridgeTest, RoundToThousandthsTiesToEven) {
    EXPECT_EQ(InputBridge::RoundToThousandths(0.0025f), 0.002f);
    EXPECT_EQ(InputBridge::RoundToThousandths(0.0035f), 0.004f);
    // The tie rule is symmetric about zero: -2.5 goes to -2, not to -3.
    EXPECT_EQ(InputBridge::RoundToThousandths(-0.0025f), -0.002f);
}

TEST_F(InputBridgeTest, StickDeadZoneClearsEachComponentOnItsOwn) {
    auto* bridge = MakeBridge();
    // The x of 0.0005 is cleared while y stays. A dead zone on the vector's length would have kept
    // x, since the length is about 0.7. The other stick shows that exactly 0.001 survives.
    rig.sim.SetFeature(rig.left, CommonUsages::primary2DAxis, Vector2(0.0005f, 0.7f));
    rig.sim.SetFeature(rig.right, CommonUsages::primary2DAxis, Vector2(0.001f, 0.7f));
    StepFrames(1);
    EXPECT_EQ(bridge->LeftThumbstickAxis, Vector2(0.0f, 0.7f));
    EXPECT_EQ(bridge->RightThumbstickAxis, Vector2(0.001f, 0.7f));
}

// Both rows use the same manufacturer, so the controller's name alone decides whether the swap
// happens.
struct StickSwapCase {
    const char* name;
    const char* rightName;
    bool swapped;
};
const StickSwapCase cStickSwapCases[] = {
    {.name = "Knuckles", .rightName = "Knuckles Right", .swapped = true},
    {.name = "plain controller", .rightName = "Sim Controller - Right"},
};
using StickSwapTest = engine::testing::TableTest<InputBridgeTest, StickSwapCase>;

TEST_P(StickSwapTest, StickAndTouchpadSwapOnlyForControllersWithBoth) {
    const StickSwapCase& c = GetParam();
    // The right controller is renamed but the left one is read below: the swap is a setting of the
    // whole bridge, not of one hand.
    rig.sim.Reconfigure(
        rig.right, {c.rightName, "Valve", engine::testing::XrRig::Hand(engine::XRCharacteristics::Right)});
    auto* bridge = MakeBridge();
    rig.sim.SetFeature(rig.left, CommonUsages::primary2DAxis, Vector2(0.1f, 0.2f));
    rig.sim.SetFeature(rig.left, CommonUsages::secondary2DAxis, Vector2(0.3f, 0.4f));
    rig.sim.SetFeature(rig.left, CommonUsages::secondary2DAxisClick, true);
    // The first frame identifies the controllers; the second reads the axes with the kind already
    // known.
    StepFrames(2);
    EXPECT_EQ(bridge->SupportsBothTouchPadAndJoystick, c.swapped);
    EXPECT_EQ(bridge->LeftThumbstickAxis, c.swapped ? Vector2(0.3f, 0.4f) : Vector2(0.1f, 0.2f));
    EXPECT_EQ(bridge->LeftTouchPadAxis, c.swapped ? Vector2(0.1f, 0.2f) : Vector2(0.3f, 0.4f));
    // The click moves with its axis. A click of the secondary axis is a thumbstick click only when
    // the two are swapped.
    EXPECT_EQ(bridge->LeftThumbstick, c.swapped);
}
INSTANTIATE_TEST_SUITE_P(InputBridge, StickSwapTest, ::testing::ValuesIn(cStickSwapCases),
                         engine::testing::RowName{});

TEST_F(InputBridgeTest, ButtonsReportHeldPressedAndReleased) {
    auto* bridge = MakeBridge();
    rig.sim.SetFeature(rig.right, CommonUsages::primaryButton, true);
    rig.sim.SetFeature(rig.left, CommonUsages::menuButton, true);
    StepFrames(1);
    EXPECT_TRUE(bridge->AButton && bridge->AButtonDown && !bridge->AButtonUp);
    EXPECT_TRUE(bridge->BackButton && bridge->BackButtonDown);
    // Nothing changes in this frame: the held flags stay true and the Down flags drop, since they
    // last a single frame.
    StepFrames(1);
    EXPECT_TRUE(bridge->AButton && !bridge->AButtonDown);
    EXPECT_FALSE(bridge->BackButtonDown);
    // A held button whose controller goes away reports a release.
    rig.sim.Disconnect(rig.right);
    // The button of a missing controller reads as not pressed, and against the true of the frame
    // before that makes an Up. Code waiting for a release is therefore not left hanging.
    StepFrames(1);
    EXPECT_FALSE(bridge->AButton);
    EXPECT_TRUE(bridge->AButtonUp);
    EXPECT_FALSE(bridge->XButton);
}

TEST_F(InputBridgeTest, TouchFlagsTakeAnyThumbContact) {
    auto* bridge = MakeBridge();
    // Touching a face button counts as thumb contact. The trigger flag has its own source, an
    // analog touch value, and neither flag sets the other.
    rig.sim.SetFeature(rig.left, CommonUsages::secondaryTouch, true);
    rig.sim.SetFeature(rig.right, CommonUsages::indexTouch, 0.5f);
    StepFrames(1);
    EXPECT_TRUE(bridge->LeftThumbNear);
    EXPECT_FALSE(bridge->LeftTriggerNear);
    EXPECT_TRUE(bridge->RightTriggerNear);
    EXPECT_FALSE(bridge->RightThumbNear);
}

TEST_F(InputBridgeTest, HeadsetActiveFollowsPresenceElseTheRuntime) {
    auto* bridge = MakeBridge();
    StepFrames(1);
    EXPECT_TRUE(bridge->HMDActive);
    rig.sim.SetUserPresence(false);
    StepFrames(1);
    EXPECT_FALSE(bridge->HMDActive);
    // Without a presence feature the runtime's device-active state decides.
    rig.sim.ClearFeature(rig.head, CommonUsages::userPresence);
    // The flag was false after the last frame, so a true now can only come from the runtime's
    // state and is not left over from the presence feature.
    rig.sim.SetDeviceActive(true);
    StepFrames(1);
    EXPECT_TRUE(bridge->HMDActive);
}

TEST_F(InputBridgeTest, BindingsUseStrictlyAboveTheThreshold) {
    auto* bridge = MakeBridge();
    // The fields are written by hand and read with no frame between, because this back end would
    // overwrite them on its next poll. A value of exactly 0.2 does not count as held here,
    // although reaching 0.2 does raise the Down flag.
    bridge->LeftTrigger = 0.2f;
    EXPECT_FALSE(bridge->GetControllerBindingValue(ControllerBinding::LeftTrigger));
    bridge->LeftTrigger = 0.201f;
    EXPECT_TRUE(bridge->GetControllerBindingValue(ControllerBinding::LeftTrigger));
    bridge->XButton = true;
    bridge->RightGrip = 0.9f;
    // Button1 is X on the left hand and A on the right. Only X is set so far, so the same binding
    // is true for one hand and false for the other.
    EXPECT_TRUE(bridge->GetGrabbedControllerBinding(GrabbedControllerBinding::Button1, ControllerHand::Left));
    EXPECT_FALSE(
        bridge->GetGrabbedControllerBinding(GrabbedControllerBinding::Button1, ControllerHand::Right));
    EXPECT_TRUE(bridge->GetGrabbedControllerBinding(GrabbedControllerBinding::Grip, ControllerHand::Right));
    // Sets enough buttons and axes that a false for ControllerHand::None comes from the hand and
    // not from idle inputs.
    bridge->AButton = bridge->AButtonDown = bridge->BButton = bridge->BButtonDown = true;
    bridge->LeftGrip = bridge->LeftTrigger = 1.0f;
    bridge->YButton = bridge->YButtonDown = bridge->XButtonDown = true;
    // Numbers 0 to 8 are the grabbed bindings; 9, used below, is the first outside them.
    for (int b = 0; b <= 8; ++b) {
        EXPECT_FALSE(bridge->GetGrabbedControllerBinding(static_cast<GrabbedControllerBinding>(b),
                                                         ControllerHand::None));
    }
    // Numbers outside the tables read false and zero.
    EXPECT_FALSE(bridge->GetControllerBindingValue(static_cast<ControllerBinding>(25)));
    EXPECT_FALSE(
        bridge->GetGrabbedControllerBinding(static_cast<GrabbedControllerBinding>(9), ControllerHand::Right));
    // A stick that is off centre shows that the zeros below are real results and not just the
    // resting value.
    bridge->LeftThumbstickAxis = Vector2(0.5f, 0.5f);
    EXPECT_EQ(bridge->GetInputAxisValue(InputAxis::None), Vector2::zero);
    EXPECT_EQ(bridge->GetInputAxisValue(static_cast<InputAxis>(7)), Vector2::zero);
    EXPECT_EQ(bridge->GetInputAxisValue(InputAxis::LeftThumbStickAxis), Vector2(0.5f, 0.5f));
}

TEST_F(InputBridgeTest, HandControlsReadOneControllersFieldsAndNoneReadsTheLeft) {
    // This back end does not read the devices, so values written by hand survive the frame stepped
    // below.
    auto* bridge = MakeBridge(InputBackend::None);
    // The two hands get different numbers and flags, so a field taken from the wrong side would
    // show up.
    bridge->RightGrip = 0.1f;
    bridge->RightTrigger = 0.2f;
    bridge->RightTriggerUp = bridge->AButtonDown = bridge->BButtonUp = bridge->RightThumbstick = true;
    bridge->RightThumbstickAxis = Vector2(0.3f, -0.4f);
    bridge->LeftGrip = 0.5f;
    bridge->LeftTrigger = 0.6f;
    bridge->LeftGripDown = bridge->XButton = bridge->YButtonDown = true;
    bridge->LeftThumbstickAxis = Vector2(-0.7f, 0.8f);
    StepFrames(1);

    const HandControls right = bridge->GetHandControls(ControllerHand::Right);
    EXPECT_EQ(right.grip, 0.1f);
    EXPECT_EQ(right.trigger, 0.2f);
    EXPECT_TRUE(right.triggerUp && right.button1Down && right.button2Up && right.thumbstick);
    EXPECT_FALSE(right.gripDown || right.button1 || right.button2Down);
    EXPECT_EQ(right.thumbstickAxis, Vector2(0.3f, -0.4f));
    // None falls back to the left hand here, unlike the grabbed bindings, which read false for it.
    // Callers cannot assume one meaning of None across the queries.
    for (const ControllerHand hand : {ControllerHand::Left, ControllerHand::None}) {
        const HandControls left = bridge->GetHandControls(hand);
        EXPECT_EQ(left.grip, 0.5f);
        EXPECT_EQ(left.trigger, 0.6f);
        EXPECT_TRUE(left.gripDown && left.button1 && left.button2Down);
        EXPECT_FALSE(left.triggerUp || left.button1Down || left.button2Up || left.thumbstick);
        EXPECT_EQ(left.thumbstickAxis, Vector2(-0.7f, 0.8f));
    }
}

TEST_F(InputBridgeTest, HandNoneQueriesAreUneven) {
    auto* bridge = MakeBridge();
    // The right hand is given a pose away from the origin and a turn of 90 degrees, so the zero
    // and identity expected for None cannot have come from it.
    rig.sim.SetPose(rig.right, Vector3(0.3f, 1.2f, 0.1f), engine::Quaternion::Euler(0, 90, 0));
    rig.sim.SetVelocity(rig.right, Vector3(1, 2, 3));
    rig.sim.SetVelocity(rig.left, Vector3(-1, 0, 0));
    rig.sim.SetAngularVelocity(rig.right, Vector3(0, 4, 0));
    StepFrames(1);
    // Both velocity queries answer None with the right hand, while the position and rotation
    // queries give a neutral value.
    EXPECT_EQ(bridge->GetControllerVelocity(ControllerHand::None), Vector3(1, 2, 3));
    EXPECT_EQ(bridge->GetControllerVelocity(ControllerHand::Left), Vector3(-1, 0, 0));
    EXPECT_EQ(bridge->GetControllerAngularVelocity(ControllerHand::None), Vector3(0, 4, 0));
    EXPECT_EQ(bridge->GetControllerLocalPosition(ControllerHand::None), Vector3::zero);
    EXPECT_EQ(bridge->GetControllerLocalRotation(ControllerHand::None), engine::Quaternion::identity);
    EXPECT_EQ(bridge->GetControllerLocalPosition(ControllerHand::Right), Vector3(0.3f, 1.2f, 0.1f));
}

TEST_F(InputBridgeTest, UnreadableRotationReadsIdentity) {
    auto* bridge = MakeBridge();
    // A quaternion of all zeros is no rotation at all, so a failed read has to give identity for
    // callers to be able to multiply by it.
    rig.sim.ClearFeature(rig.head, CommonUsages::deviceRotation);
    StepFrames(1);
    EXPECT_EQ(bridge->GetHMDLocalRotation(), engine::Quaternion::identity);
}

TEST_F(InputBridgeTest, SecondBridgeRemovesItselfAndInstanceKeepsTheFirst) {
    auto* first = MakeBridge();
    // The object is active when the component is added, so the second bridge finds the first
    // during AddComponent and is already marked for removal when the call returns.
    auto* second = GameObject::Create("Other")->AddComponent<InputBridge>();
    EXPECT_TRUE(second->IsPendingDestroy());
    EXPECT_EQ(InputBridge::Instance(), first);
    // Carries out the pending removal; the shared instance must not be cleared by the duplicate
    // going away.
    StepFrames(1);
    EXPECT_EQ(InputBridge::Instance(), first);
    EXPECT_NE(GameObject::Find("Other"), nullptr);  // only the component goes
}

TEST_F(InputBridgeTest, InstanceFindsOrCreatesAndNeverCreatesWhileQuitting) {
    // The world has no bridge yet, so asking for the instance creates an object for it. The second
    // call returns the same bridge and makes no other.
    InputBridge* created = InputBridge::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name(), "InputBridge");
    EXPECT_EQ(InputBridge::Instance(), created);

    engine::Destroy(created->gameObject());
    // Destroy takes effect with the frame, so the old bridge is gone before the next one is made.
    StepFrames(1);
    // The slot reads dead after the removal; a scene bridge is found before one is made.
    auto* authored = MakeBridge();
    EXPECT_EQ(InputBridge::Instance(), authored);

    // With no bridge left, an ordinary call would create one. Null after Quit shows that creation
    // is blocked, so callers running during shutdown must expect null.
    engine::Destroy(authored->gameObject());
    StepFrames(1);
    world->Quit();
    EXPECT_EQ(InputBridge::Instance(), nullptr);
}

struct BackEndCase {
    const char* name;
    InputBackend source;
    int raisesPerFrame;
};
// clang-format off
const BackEndCase cBackEndCases[] = {
    {.name = "XR input", .source = InputBackend::XRInput, .raisesPerFrame = 1},
    {.name = "none", .source = InputBackend::None, .raisesPerFrame = 1},
    {.name = "WebXR", .source = InputBackend::WebXR, .raisesPerFrame = 1},
    // the back end raises it once more itself
    {.name = "OVR input", .source = InputBackend::OVRInput, .raisesPerFrame = 2},
};
// clang-format on
using BackEndTest = engine::testing::TableTest<InputBridgeTest, BackEndCase>;

TEST_P(BackEndTest, InputsUpdatedIsRaisedPerBackEnd) {
    const BackEndCase& c = GetParam();
    // Made before the subscription, so events raised during creation are not counted.
    auto* bridge = MakeBridge(c.source);
    int raised = 0;
    InputBridge::OnInputsUpdated.Subscribe(nullptr, [&raised] { ++raised; });
    rig.sim.SetFeature(rig.right, CommonUsages::grip, 0.7f);
    StepFrames(3);
    // Three frames give 3 raises for most back ends and 6 for OVR input.
    EXPECT_EQ(raised, 3 * c.raisesPerFrame);
    // Of the four back ends, XR input alone reads this grip from the simulated device; the others
    // leave the field at zero.
    EXPECT_EQ(bridge->RightGrip, c.source == InputBackend::XRInput ? 0.7f : 0.0f);
    // The static event outlives the world and the counter.
    InputBridge::OnInputsUpdated.ResetForTests();
}
INSTANTIATE_TEST_SUITE_P(InputBridge, BackEndTest, ::testing::ValuesIn(cBackEndCases),
                         engine::testing::RowName{});

TEST_F(InputBridgeTest, VibrateReachesTheHandsDevicesOnChannelZero) {
    auto* bridge = MakeBridge();
    // The controllers connect in this frame; before it there is no device for an impulse to reach.
    StepFrames(1);
    // The second argument arrives as the amplitude and the third as the duration.
    bridge->VibrateController(0.1f, 0.4f, 0.25f, ControllerHand::Right);
    bridge->VibrateController(0.1f, 0.6f, 0.5f, ControllerHand::None);
    const auto right = rig.sim.HapticImpulsesOf(rig.right);
    const auto left = rig.sim.HapticImpulsesOf(rig.left);
    // One impulse, not two: the call with None below the first did not reach the right hand as
    // well.
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].channel, 0u);
    EXPECT_FLOAT_EQ(right[0].amplitude, 0.4f);
    EXPECT_FLOAT_EQ(right[0].duration, 0.25f);
    ASSERT_EQ(left.size(), 1u);  // None vibrates the left hand
    EXPECT_FLOAT_EQ(left[0].amplitude, 0.6f);
    EXPECT_TRUE(rig.sim.HapticImpulsesOf(rig.head).empty());
}

struct SilentBackEndCase {
    const char* name;
    InputBackend source;
};
const SilentBackEndCase cSilentBackEndCases[] = {
    {.name = "OVR input", .source = InputBackend::OVRInput},
    {.name = "WebXR", .source = InputBackend::WebXR},
};
using SilentBackEndTest = engine::testing::TableTest<InputBridgeTest, SilentBackEndCase>;

TEST_P(SilentBackEndTest, VibrateSendsNothingForSomeBackEnds) {
    const InputBackend source = GetParam().source;
    auto* bridge = MakeBridge(source);
    StepFrames(1);
    // The right hand does receive impulses under XR input, so silence here is due to the back end.
    bridge->VibrateController(0.1f, 0.5f, 0.2f, ControllerHand::Right);
    // Looks at the impulses of all devices together, so one sent to the wrong hand would fail the
    // test too.
    EXPECT_TRUE(rig.sim.hapticImpulses().empty());
}
INSTANTIATE_TEST_SUITE_P(InputBridge, SilentBackEndTest, ::testing::ValuesIn(cSilentBackEndCases),
                         engine::testing::RowName{});

}  // namespace
}  // namespace Tovek
