/*
 * Checks what InputBridge works out about the hardware: the device and controller kinds, the
 * physics step, the tracking origin, and what happens to the runtime on quit. A test sets up the
 * simulated runtime, makes a bridge and steps frames, because devices connect and the origin
 * routine advances as frames run. Tests that loop over cases build a new world per case and a
 * local rig on it. The log is shared by the whole test, so those that count messages clear it just
 * before the bridge is made.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/xr/XRDevice.h"
#include "engine/xr/XRRuntime.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/input/BridgeFixture.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::SimulatedInputSubsystemDesc;
using engine::TrackingOriginModeFlags;
using engine::XRCharacteristics;
using engine::XRInputSubsystem;

class DeviceIdentificationTest : public testing::BridgeFixture {
protected:
    // The index follows the order of the AddInputSubsystem calls, so 1 is the second subsystem
    // added.
    static TrackingOriginModeFlags ModeOf(int subsystem) {
        return XRInputSubsystem(subsystem).GetTrackingOriginMode();
    }
};

// The first four fields after the name are set on the simulator; the rest are expected results.
// Rows leave out flags that are false, and an omitted flag is still checked: the "Quest by name"
// row demands that oculus be false although quest is true.
struct DeviceKindCase {
    const char* name;
    const char* headset;
    const char* manufacturer;
    const char* loaded;
    float refreshRate;
    bool oculus, quest, htc, pico;
    XRSdkKind sdk;
    ControllerKind controllers;
};
// clang-format off
const DeviceKindCase cDeviceKindCases[] = {
    {.name = "Quest 2", .headset = "Oculus Quest 2", .manufacturer = "Oculus", .loaded = "",
     .refreshRate = 90, .oculus = true, .quest = true, .sdk = XRSdkKind::Unknown,
     .controllers = ControllerKind::OculusTouch},
    {.name = "Quest by name", .headset = "Quest headset (Oculus Quest)", .manufacturer = "Meta", .loaded = "",
     .refreshRate = 90, .quest = true, .sdk = XRSdkKind::Unknown, .controllers = ControllerKind::Unknown},
    // An Oculus headset at exactly 72 Hz is taken for a Quest whatever its name.
    {.name = "Rift S at 72 Hz", .headset = "Rift S", .manufacturer = "Oculus", .loaded = "",
     .refreshRate = 72, .oculus = true, .quest = true, .sdk = XRSdkKind::Unknown,
     .controllers = ControllerKind::OculusTouch},
    {.name = "Rift S at 80 Hz", .headset = "Rift S", .manufacturer = "Oculus", .loaded = "",
     .refreshRate = 80, .oculus = true, .sdk = XRSdkKind::Unknown,
     .controllers = ControllerKind::OculusTouch},
    {.name = "Oculus runtime", .headset = "Headset", .manufacturer = "Simworks", .loaded = "Oculus Display",
     .refreshRate = 90, .oculus = true, .sdk = XRSdkKind::OculusSDK,
     .controllers = ControllerKind::OculusTouch},
    {.name = "Vive", .headset = "Vive", .manufacturer = "HTC", .loaded = "OpenVR Display", .refreshRate = 90,
     .htc = true, .sdk = XRSdkKind::OpenVR, .controllers = ControllerKind::Wand},
    {.name = "OpenVR runtime", .headset = "Headset", .manufacturer = "Simworks", .loaded = "OPENVR",
     .refreshRate = 90, .sdk = XRSdkKind::OpenVR, .controllers = ControllerKind::Unknown},
    {.name = "HTC runtime", .headset = "Headset", .manufacturer = "Simworks", .loaded = "HTC Runtime",
     .refreshRate = 90, .htc = true, .sdk = XRSdkKind::Unknown, .controllers = ControllerKind::Wand},
    {.name = "Pico runtime", .headset = "Headset", .manufacturer = "Simworks", .loaded = "Pico Runtime",
     .refreshRate = 90, .pico = true, .sdk = XRSdkKind::Unknown, .controllers = ControllerKind::Unknown},
    {.name = "runtime names in lower case", .headset = "Headset", .manufacturer = "htc", .loaded = "pico",
     .refreshRate = 90, .sdk = XRSdkKind::Unknown, .controllers = ControllerKind::Unknown},
};
// clang-format on
using DeviceKindTest = engine::testing::TableTest<DeviceIdentificationTest, DeviceKindCase>;

// The kinds come from two sources, the headset's own strings and the loaded runtime's name. A Vive
// by HTC and a neutral headset under "HTC Runtime" both give htc and the Wand.
TEST_P(DeviceKindTest, HeadsetAndRuntimeNamesGiveTheDeviceKinds) {
    const DeviceKindCase& c = GetParam();
    auto* bridge = MakeBridge();

    // Name and rate are in place before the frame runs, since that frame is when the bridge sees
    // the devices connect and evaluates them.
    rig.sim.SetLoadedDeviceName(c.loaded);
    rig.sim.SetRefreshRate(c.refreshRate);
    rig.sim.Reconfigure(rig.head, {c.headset, c.manufacturer, XRCharacteristics::HeadMounted});
    StepFrames(1);
    EXPECT_EQ(bridge->IsOculusDevice(), c.oculus);
    EXPECT_EQ(bridge->IsOculusQuest(), c.quest);
    EXPECT_EQ(bridge->IsHTCDevice(), c.htc);
    EXPECT_EQ(bridge->IsPicoDevice(), c.pico);
    // Letter case matters unevenly: "OPENVR" still counts as OpenVR, while "htc" and "pico" in
    // lower case match nothing and leave all four flags false.
    EXPECT_EQ(bridge->LoadedSDK(), c.sdk);
    EXPECT_EQ(bridge->ConnectedControllerType, c.controllers);
}
INSTANTIATE_TEST_SUITE_P(DeviceIdentification, DeviceKindTest, ::testing::ValuesIn(cDeviceKindCases),
                         engine::testing::RowName{});

TEST_F(DeviceIdentificationTest, KnucklesControllerIsAnIndexWithBothStickAndPad) {
    auto* bridge = MakeBridge();
    // An Oculus runtime alone would give OculusTouch, as the table above shows for "Oculus
    // Display", so this name competes with the controller's.
    rig.sim.SetLoadedDeviceName("Oculus");
    rig.sim.Reconfigure(
        rig.right, {"Knuckles EV3 Right", "Valve", engine::testing::XrRig::Hand(XRCharacteristics::Right)});
    StepFrames(1);
    EXPECT_TRUE(bridge->IsValveIndexController());
    EXPECT_TRUE(bridge->SupportsBothTouchPadAndJoystick);
    // The Index test comes before the Oculus one.
    EXPECT_EQ(bridge->ConnectedControllerType, ControllerKind::Knuckles);
    EXPECT_TRUE(bridge->SupportsIndexTouch && bridge->SupportsThumbTouch);
}

TEST_F(DeviceIdentificationTest, ControllerNamePrefersTheRightHandAndRaisesFound) {
    int found = 0;
    // Subscribed before the bridge exists, so a raise during its creation would be counted too.
    InputBridge::OnControllerFound.Subscribe(nullptr, [&found] { ++found; });
    auto* bridge = MakeBridge();
    EXPECT_EQ(found, 0);  // nothing connected yet at creation
    StepFrames(1);
    // A lower bound, because two controllers connect in this frame and the test does not fix how
    // many raises that makes.
    EXPECT_GE(found, 1);
    EXPECT_EQ(bridge->GetControllerName(), "Sim Controller - Right");
    rig.sim.Disconnect(rig.right);
    StepFrames(1);
    EXPECT_EQ(bridge->GetControllerName(), "Sim Controller - Left");
    EXPECT_EQ(bridge->GetHMDName(), "Sim Headset");
}

// A step of 0.019 or 0.02 is replaced by timeScale / refreshRate, for example 0.5 / 72, about
// 0.00694. A rate of 0 cannot be divided by, and the result is then 0.0138889, which is 1 / 72. A
// step of 0.0185 counts as chosen by the project and stays.
TEST_F(DeviceIdentificationTest, PhysicsStepFollowsTheRefreshRateOnlyFromTheDefault) {
    struct Case {
        float step;
        float refreshRate;
        float timeScale;
        float expected;
        bool warns;
    };
    // clang-format off
    const Case cases[] = {
        {.step = 0.02f, .refreshRate = 90.0f, .timeScale = 1.0f, .expected = 1.0f / 90.0f, .warns = true},
        // unknown rate
        {.step = 0.02f, .refreshRate = 0.0f, .timeScale = 1.0f, .expected = 0.0138889f, .warns = true},
        // the boundary is included
        {.step = 0.019f, .refreshRate = 72.0f, .timeScale = 0.5f, .expected = 0.5f / 72.0f, .warns = true},
        {.step = 0.0185f, .refreshRate = 90.0f, .timeScale = 1.0f, .expected = 0.0185f},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The old world goes first. Assigning directly would construct the new one while the old
        // one was still alive.
        world.reset();
        world = std::make_unique<engine::World>();
        // The fixture's own rig was built on the world just destroyed, so the case needs one bound
        // to the new world.
        engine::testing::XrRig fresh(*world);
        fresh.sim.SetRefreshRate(c.refreshRate);
        StepFrames(1);
        engine::Time::SetFixedDeltaTime(c.step);
        engine::Time::SetTimeScale(c.timeScale);
        log.Clear();
        MakeBridge(InputBackend::XRInput, true);
        // One frame is enough for the step check and must not become more: no input subsystem was
        // added, so the origin routine would soon log a warning of its own and upset the count
        // below.
        StepFrames(1);
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), c.expected);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1 : 0);
    }
}

TEST_F(DeviceIdentificationTest, OriginIsAppliedOnceASubsystemRuns) {
    rig.sim.AddInputSubsystem({});
    StepFrames(1);
    MakeBridge();
    StepFrames(1);
    EXPECT_EQ(ModeOf(0), TrackingOriginModeFlags::Device);  // the routine waits one frame first
    StepFrames(1);
    EXPECT_EQ(ModeOf(0), TrackingOriginModeFlags::Floor);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // Once applied, a later request (here a device change) leaves the runtime alone.
    ASSERT_TRUE(XRInputSubsystem(0).TrySetTrackingOriginMode(TrackingOriginModeFlags::Device));
    rig.sim.Connect({"Tracker", "Simworks", XRCharacteristics::TrackedDevice});
    // The first request took two frames to apply. Three frames here show that the request was
    // dropped and is not merely waiting.
    StepFrames(3);
    EXPECT_EQ(ModeOf(0), TrackingOriginModeFlags::Device);
}

TEST_F(DeviceIdentificationTest, OriginFailuresAreReported) {
    struct Case {
        const char* what;
        bool addSubsystem;
        SimulatedInputSubsystemDesc desc;
        const char* message;
        LogLevel level;
    };
    // The "unsupported" subsystem offers Device alone, so Floor is never possible. The "refused"
    // one offers both modes but turns the request down. The missing mode is logged as Info, the
    // other two failures as warnings.
    const Case cases[] = {
        {.what = "no subsystem",
         .desc = {},
         .message = "No subsystems detected. Unable to set Tracking Origin to Floor",
         .level = LogLevel::Warning},
        {.what = "unsupported",
         .addSubsystem = true,
         .desc = {TrackingOriginModeFlags::Device, TrackingOriginModeFlags::Device, 0.0f, false, true},
         .message = "No support for mode Floor",
         .level = LogLevel::Info},
        {.what = "refused",
         .addSubsystem = true,
         .desc = {TrackingOriginModeFlags::Device | TrackingOriginModeFlags::Floor,
                  TrackingOriginModeFlags::Device, 0.0f, true, true},
         .message = "Failed to set TrackingOriginMode to Floor",
         .level = LogLevel::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.reset();
        world = std::make_unique<engine::World>();
        engine::testing::XrRig fresh(*world);
        if (c.addSubsystem) {
            fresh.sim.AddInputSubsystem(c.desc);
        }
        // Lets the devices connect and the subsystem start before the log is cleared, so the
        // messages counted come from the bridge's own request.
        StepFrames(1);
        log.Clear();
        MakeBridge();
        StepFrames(3);
        // Exactly one message after three frames, so a failed request is not repeated on every
        // frame.
        ASSERT_EQ(log.Count(c.message), 1);
        // The count goes by text alone; the level has to be read from the matching entry.
        for (const auto& entry : log.entries()) {
            if (entry.text == c.message) {
                EXPECT_EQ(entry.level, c.level);
            }
        }
    }
}

TEST_F(DeviceIdentificationTest, SubsystemThatNeverRunsIsSkippedAfterFiveSeconds) {
    // The delay is far longer than the six seconds simulated here, so this subsystem never starts
    // during the test.
    rig.sim.AddInputSubsystem({.startDelay = 1000.0f});
    rig.sim.AddInputSubsystem({});
    StepFrames(1);
    MakeBridge();
    // Frames of exactly one wait each: the silent subsystem holds the routine for 50 of them.
    StepFrames(45, 0.1f);
    // After 4.5 seconds the second subsystem is still untouched although it is ready: the routine
    // takes them in order and is held by the first.
    EXPECT_EQ(ModeOf(1), TrackingOriginModeFlags::Device);
    // Brings the total to 60 frames, or 6 seconds, which is past the 50 waits of 0.1 seconds.
    // Giving up on the first subsystem logs no warning.
    StepFrames(15, 0.1f);
    EXPECT_EQ(ModeOf(1), TrackingOriginModeFlags::Floor);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(DeviceIdentificationTest, WebXrRequestsOriginOnlyOnDeviceChanges) {
    rig.sim.AddInputSubsystem({});
    rig.sim.Reconfigure(rig.head, {"Oculus Quest 2", "Oculus", XRCharacteristics::HeadMounted});
    StepFrames(1);
    auto* bridge = MakeBridge(InputBackend::WebXR);
    EXPECT_FALSE(bridge->IsOculusDevice());  // no refresh at creation
    // The XR input back end would have applied Floor by the second frame, so three frames show
    // that no request was made.
    StepFrames(3);
    EXPECT_EQ(ModeOf(0), TrackingOriginModeFlags::Device);
    EXPECT_FALSE(bridge->IsOculusDevice());

    // Changing one controller is the device change that makes the bridge look at the hardware
    // again and ask for the origin.
    rig.sim.Reconfigure(rig.left,
                        {"Touch Left", "Oculus", engine::testing::XrRig::Hand(XRCharacteristics::Left)});
    // One frame for the change to arrive and one for the routine's initial wait.
    StepFrames(2);
    EXPECT_TRUE(bridge->IsOculusDevice());
    EXPECT_EQ(ModeOf(0), TrackingOriginModeFlags::Floor);
}

TEST_F(DeviceIdentificationTest, QuitStopsTheRuntimeOnlyForXrBackEnds) {
    for (InputBackend source : {InputBackend::XRInput, InputBackend::WebXR}) {
        SCOPED_TRACE(static_cast<int>(source));
        world.reset();
        world = std::make_unique<engine::World>();
        engine::testing::XrRig fresh(*world);
        // Gives the runtime a loader, so that a quit has something to stop and deinitialize.
        fresh.sim.SetLoader("Sim Loader");
        StepFrames(1);
        MakeBridge(source);
        StepFrames(1);
        world->Quit();
        // Both calls are expected once for XR input and not at all for WebXR.
        const int expected = source == InputBackend::XRInput ? 1 : 0;
        EXPECT_EQ(fresh.sim.stopSubsystemsCalls(), expected);
        EXPECT_EQ(fresh.sim.deinitializeLoaderCalls(), expected);
    }
}

}  // namespace
}  // namespace Tovek
