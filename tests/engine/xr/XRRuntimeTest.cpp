/*
 * These tests script a simulated XR runtime and then read it back through the static queries of
 * XRRuntime, XRDisplay and Application. Changes made on the simulation are staged, and a world
 * step carries them over to what the queries see, so the usual order is set up, step, query,
 * check. Subsystems come back as small handles that go on reporting the current state after later
 * steps. The last test leaves the simulation aside and checks that application state follows
 * whichever world is current.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/xr/Application.h"
#include "engine/xr/XRRuntime.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/XrRig.h"

namespace engine {
namespace {

using Mode = TrackingOriginModeFlags;

class XRRuntimeTest : public testing::WorldFixture {
protected:
    // Initialised after the base fixture has built its world, which this line needs. The
    // simulation is reached through that world, so the reference is good only while the world
    // lives.
    SimulatedXRRuntime& sim = *world->GetSystem<XRSystem>().simulation();
    std::vector<XRInputSubsystem> subsystems;
};

TEST_F(XRRuntimeTest, SubsystemStartsRunningAfterItsDelay) {
    sim.AddInputSubsystem(
        {.supportedModes = Mode::Device | Mode::Floor, .mode = Mode::Device, .startDelay = 0.5f});
    XRRuntime::GetInputSubsystems(subsystems);
    EXPECT_TRUE(subsystems.empty()) << "listed only once the runtime advances";

    // Frames of 0.125 s: real time reaches 0.5 on the fourth.
    std::vector<bool> running;
    // 0.125 is exact in binary, so the sums 0.125, 0.25, 0.375 and 0.5 carry no rounding error and
    // the start lands on frame index 3. The fifth frame shows that the subsystem keeps running.
    for (int frame = 0; frame < 5; ++frame) {
        world->Step(0.125f);
        XRRuntime::GetInputSubsystems(subsystems);
        ASSERT_EQ(subsystems.size(), 1u);
        running.push_back(subsystems[0].running());
        // Real time is 0.25 s here, half the delay: the subsystem is listed and Floor is a
        // supported mode, so not running is the one reason left to refuse.
        if (frame == 1) {
            EXPECT_FALSE(subsystems[0].TrySetTrackingOriginMode(Mode::Floor)) << "refused while not running";
        }
    }
    EXPECT_EQ(running, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_TRUE(subsystems[0].TrySetTrackingOriginMode(Mode::Floor));
    EXPECT_EQ(subsystems[0].GetTrackingOriginMode(), Mode::Floor);
}

TEST_F(XRRuntimeTest, OriginModeChangesNeedOneSupportedFlagAndAWillingRuntime) {
    sim.AddInputSubsystem({.supportedModes = Mode::Device | Mode::Floor, .mode = Mode::Device});
    // Floor is supported here, so the refusal in the last row can come only from
    // refusesModeChanges. The starting mode, Device, is not among the supported ones and is still
    // reported unchanged further down.
    sim.AddInputSubsystem({.supportedModes = Mode::Floor, .mode = Mode::Device, .refusesModeChanges = true});
    world->Step(0.02f);
    XRRuntime::GetInputSubsystems(subsystems);
    ASSERT_EQ(subsystems.size(), 2u);

    struct Row {
        const char* what;
        int subsystem;
        Mode mode;
        bool accepted;
    };
    // Rows that leave out `accepted` get false. They run in order on the same two subsystems, and
    // only the first one changes anything.
    const Row rows[] = {
        {.what = "supported", .subsystem = 0, .mode = Mode::Floor, .accepted = true},
        {.what = "not supported", .subsystem = 0, .mode = Mode::Unbounded},
        {.what = "two flags at once", .subsystem = 0, .mode = Mode::Device | Mode::Floor},
        {.what = "no flag", .subsystem = 0, .mode = Mode::Unknown},
        {.what = "the runtime refuses", .subsystem = 1, .mode = Mode::Floor},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(subsystems[row.subsystem].TrySetTrackingOriginMode(row.mode), row.accepted);
    }
    // Subsystem 0 still has the mode from the first row, so the three refused requests after it
    // left the mode alone.
    EXPECT_EQ(subsystems[0].GetTrackingOriginMode(), Mode::Floor);
    EXPECT_EQ(subsystems[1].GetTrackingOriginMode(), Mode::Device);
    EXPECT_EQ(subsystems[1].GetSupportedTrackingOriginModes(), Mode::Floor);

    EXPECT_TRUE(subsystems[0].TryRecenter());
    EXPECT_EQ(sim.RecenterCount(0), 1);
    // Only indices 0 and 1 exist. A handle to an index with no subsystem answers false or Unknown
    // instead of failing.
    EXPECT_FALSE(XRInputSubsystem(7).TryRecenter());
    EXPECT_EQ(XRInputSubsystem(7).GetTrackingOriginMode(), Mode::Unknown);
}

TEST(TrackingOriginModeText, NamesFlagsAndSets) {
    struct Row {
        Mode mode;
        const char* text;
    };
    // A set is written as its flag names joined by a comma and a space, and 16, which has no name,
    // as its number.
    const Row rows[] = {
        {.mode = Mode::Floor, .text = "Floor"},
        {.mode = Mode::Device, .text = "Device"},
        {.mode = Mode::TrackingReference, .text = "TrackingReference"},
        {.mode = Mode::Unbounded, .text = "Unbounded"},
        {.mode = Mode::Unknown, .text = "Unknown"},
        {.mode = Mode::Device | Mode::Floor, .text = "Device, Floor"},
        {.mode = static_cast<Mode>(16), .text = "16"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ToString(row.mode), row.text);
    }
}

TEST_F(XRRuntimeTest, RuntimeStateIsStagedUntilTheNextAdvance) {
    sim.SetRefreshRate(72.0f);
    sim.SetDeviceActive(true);
    sim.SetLoadedDeviceName("SimulatedDisplay");
    sim.SetLoader("Simulated Loader");
    sim.AddDisplaySubsystem("sim-display", 0.25f);
    // Before the first step the queries still give their empty answers: zero, false, an empty name
    // and no loader.
    EXPECT_EQ(XRDisplay::refreshRate(), 0.0f);
    EXPECT_FALSE(XRRuntime::isDeviceActive());
    EXPECT_EQ(XRRuntime::loadedDeviceName(), "");
    EXPECT_EQ(XRRuntime::activeLoader(), nullptr);

    world->Step(0.125f);
    EXPECT_EQ(XRDisplay::refreshRate(), 72.0f);
    EXPECT_TRUE(XRRuntime::isDeviceActive());
    EXPECT_EQ(XRRuntime::loadedDeviceName(), "SimulatedDisplay");
    // Fatal on failure, because the next line dereferences the loader.
    ASSERT_NE(XRRuntime::activeLoader(), nullptr);
    EXPECT_EQ(XRRuntime::activeLoader()->name, "Simulated Loader");
    std::vector<XRDisplaySubsystem> displays;
    XRRuntime::GetDisplaySubsystems(displays);
    ASSERT_EQ(displays.size(), 1u);
    // The delay of 0.25 s takes two frames of 0.125 s: after the first the display is listed but
    // idle, after the second it runs. The same handle is read both times without being fetched
    // again.
    EXPECT_FALSE(displays[0].running());
    std::vector<XRDisplaySubsystemDescriptor> descriptors;
    XRRuntime::GetDisplaySubsystemDescriptors(descriptors);
    ASSERT_EQ(descriptors.size(), 1u);
    EXPECT_EQ(descriptors[0].id, "sim-display");
    world->Step(0.125f);
    EXPECT_TRUE(displays[0].running());
}

TEST_F(XRRuntimeTest, ShutdownStopsSubsystemsAndUnloads) {
    sim.SetLoader("Simulated Loader");
    sim.SetDeviceActive(true);
    sim.SetLoadedDeviceName("SimulatedDisplay");
    // With default settings there is no delay to wait for, so one step is enough to have it
    // running.
    sim.AddInputSubsystem({});
    world->Step(0.02f);
    XRRuntime::GetInputSubsystems(subsystems);
    ASSERT_TRUE(subsystems[0].running());

    XRRuntime::StopSubsystems();
    XRRuntime::DeinitializeLoader();
    EXPECT_EQ(sim.stopSubsystemsCalls(), 1);
    EXPECT_EQ(sim.deinitializeLoaderCalls(), 1);
    // Unlike the staged setters, shutting down shows in the queries at once, with no step in
    // between.
    EXPECT_EQ(XRRuntime::activeLoader(), nullptr);
    EXPECT_EQ(XRRuntime::loadedDeviceName(), "");
    EXPECT_FALSE(XRRuntime::isDeviceActive());
    world->Step(0.02f);
    EXPECT_FALSE(subsystems[0].running()) << "stopped subsystems stay stopped";

    // Starting again also works without a step: the loader comes first, then the subsystems, and
    // the handle fetched before the shutdown reports running again.
    EXPECT_TRUE(XRRuntime::InitializeLoader());
    XRRuntime::StartSubsystems();
    EXPECT_TRUE(subsystems[0].running());
    EXPECT_NE(XRRuntime::activeLoader(), nullptr);
}

TEST_F(XRRuntimeTest, ApplicationStateBelongsToTheCurrentWorld) {
    EXPECT_TRUE(Application::isPlaying());
    EXPECT_TRUE(Application::isFocused());
    EXPECT_FALSE(Application::isEditor());
    Application::SetIsEditor(true);
    Application::SetIsFocused(false);
    EXPECT_TRUE(Application::isEditor());
    EXPECT_FALSE(Application::isFocused());
    {
        // Constructing a world makes it the current one, so Application now answers from `other`,
        // not from the fixture's world.
        World other;
        EXPECT_FALSE(Application::isEditor()) << "a new world starts outside the editor";
    }
    // The inner world had taken over as current, so the fixture's world has to be made current
    // again before its editor flag can be read.
    world->MakeCurrent();
    EXPECT_TRUE(Application::isEditor());
    world->Quit();
    EXPECT_FALSE(Application::isPlaying());
}

}  // namespace
}  // namespace engine
