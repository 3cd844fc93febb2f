/*
 * Drives a time controller through a simulated Y button, an input action and direct calls, and
 * checks the global time scale and fixed step it sets. The fixture connects a simulated rig, adds
 * the input bridge and then the controller with two clips of known length. Slowing happens at
 * once, but returning to normal waits for the slow-down clip and then for a resume phase, so tests
 * count frames until the scale is 1 again and accept a small range.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/TableRows.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/XrRig.h"
#include "tovek/core/TimeController.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {
namespace {

using engine::CommonUsages;
using engine::GameObject;
using engine::Time;

// Frames of 0.1 real seconds: the slow-down clip (1 s) ends after 10 of them, and the 0.35 s
// resume at time scale 0.5 takes 7 more.
constexpr float cFrame = 0.1f;

class TimeControllerTest : public engine::testing::WorldFixture {
protected:
    void SetUp() override {
        rig.ConnectAll();
        GameObject* bridgeObject = GameObject::Create("Bridge");
        // The bridge is inactive while it is added, so its fixed step check is already off when it
        // first becomes active. These tests compare the fixed step themselves.
        bridgeObject->SetActive(false);
        bridgeObject->AddComponent<InputBridge>()->CheckFixedDeltaTime = false;
        bridgeObject->SetActive(true);
        controller = GameObject::Create("Time")->AddComponent<TimeController>();
        // The controller gets plain pointers; the fixture owns both clips.
        controller->SlowTimeClip = slowClip.get();
        controller->SpeedupTimeClip = speedupClip.get();
    }

    // The Y key is the secondary button of the left controller.
    void SetY(bool held) { rig.sim.SetFeature(rig.left, CommonUsages::secondaryButton, held); }

    /// Steps until the time scale is back at 1; the number of frames, or -1 within `limit`.
    int FramesUntilNormal(int limit) {
        // Steps before it looks, so a call made while time is already normal returns 1 and not 0.
        for (int frame = 1; frame <= limit; ++frame) {
            world->Step(cFrame);
            if (Time::timeScale() == 1.0f) {
                return frame;
            }
        }
        return -1;
    }

    engine::LogCapture log;
    engine::testing::XrRig rig{*world};
    std::unique_ptr<engine::AudioClip> slowClip = engine::AudioClip::Create("slow", 1.0f);
    std::unique_ptr<engine::AudioClip> speedupClip = engine::AudioClip::Create("speedup", 0.5f);
    TimeController* controller = nullptr;
};

TEST_F(TimeControllerTest, HoldingYSlowsTimeAndReleaseWaitsForTheClip) {
    SetY(true);
    world->Step(cFrame);
    EXPECT_TRUE(controller->TimeSlowing());
    EXPECT_EQ(Time::timeScale(), 0.5f);
    // The fixed step shrinks with the time scale: 0.02 * 0.5 = 0.01. It must be back at 0.02 after
    // the resume.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);

    SetY(false);
    // The clip started in frame 1: 9 more frames of it, then the resume.
    const int frames = FramesUntilNormal(40);
    // 9 frames of clip and 7 of resume make 16; the range allows for a frame or two at the changes
    // of phase.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 18);
    EXPECT_FALSE(controller->TimeSlowing());
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(TimeControllerTest, PulsesTheLeftHandForTheSpeedupClipsLength) {
    SetY(true);
    world->Step(cFrame);
    SetY(false);
    FramesUntilNormal(40);
    const auto pulses = rig.sim.HapticImpulsesOf(rig.left);
    ASSERT_EQ(pulses.size(), 2u);  // slowing down and speeding up
    EXPECT_FLOAT_EQ(pulses[0].amplitude, 0.2f);
    // The second pulse lasts as long as the speed-up clip, 0.5 s.
    EXPECT_FLOAT_EQ(pulses[1].duration, 0.5f);
    EXPECT_TRUE(rig.sim.HapticImpulsesOf(rig.right).empty());
}

TEST_F(TimeControllerTest, BudgetKeepsTimeSlowedForGameSeconds) {
    // A negative budget must leave time at its normal speed.
    controller->SlowTime(-1.0f);
    world->Step(cFrame);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Y is not held, so the budget alone keeps time slowed, well past the end of the 1 s clip.
    controller->SlowTime(2.0f);
    // 2 game seconds at 0.5 are 4 real seconds (40 frames), then 7 frames of resume.
    const int frames = FramesUntilNormal(80);
    EXPECT_GE(frames, 46);
    EXPECT_LE(frames, 49);
}

TEST_F(TimeControllerTest, ExpiredBudgetResumesOnceTheClipEndsWithoutInputChecks) {
    // With input checks off, no reading of a released button can start the resume; the expired
    // budget has to do it.
    controller->CheckInput = false;
    controller->SlowTime(0.15f);
    world->Step(cFrame);
    EXPECT_TRUE(controller->TimeSlowing());
    // The budget runs out a frame later while the 1 s clip still plays; the resume is retried.
    const int frames = FramesUntilNormal(60);
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 18);
}

TEST_F(TimeControllerTest, PressingYDuringTheResumeWaitsForItToFinish) {
    SetY(true);
    world->Step(cFrame);
    SetY(false);
    // 13 frames in all: 10 for the clip and 3 of the 7 for the resume. The scale is still 0.5 at
    // this point, so it does not show by itself that the resume has begun.
    StepFrames(12, cFrame);  // the clip has ended and the resume has begun
    ASSERT_EQ(Time::timeScale(), 0.5f);
    SetY(true);
    // Time must reach 1 even though Y is held again; the press takes effect in the frame after
    // that.
    EXPECT_GT(FramesUntilNormal(20), 0);
    world->Step(cFrame);
    EXPECT_EQ(Time::timeScale(), 0.5f);  // slowed again only after the resume
}

// One display setup and the fixed steps it should give: startStep after the first frame, slowStep
// after slowing, which is half of it. At 72 Hz these are about 0.0139 s and 0.0069 s.
struct SlowStepCase {
    const char* name;
    bool setFixedDelta;
    float refreshRate;
    float startStep, slowStep;
};
// clang-format off
const SlowStepCase cSlowStepCases[] = {
    {.name = "72 Hz", .setFixedDelta = true, .refreshRate = 72.0f, .startStep = 1.0f / 72.0f,
     .slowStep = 0.5f / 72.0f},
    {.name = "unknown rate keeps the step", .setFixedDelta = true, .refreshRate = 0.0f,
     .startStep = 0.02f, .slowStep = 0.01f},
    {.name = "setting off", .refreshRate = 90.0f, .startStep = 0.02f, .slowStep = 0.01f},
};
// clang-format on
using SlowStepTest = engine::testing::TableTest<TimeControllerTest, SlowStepCase>;

TEST_P(SlowStepTest, FixedDeltaFromTheRefreshRateIsTheBaseOfTheSlowStep) {
    const SlowStepCase& c = GetParam();
    // The step that remains the base when the refresh rate is unknown or the setting is off.
    Time::SetFixedDeltaTime(0.02f);
    rig.sim.SetRefreshRate(c.refreshRate);
    // A new controller, created after the rate and the fixed step are in place. Its options are
    // set before the first frame, which is when the start step is checked.
    auto* own = GameObject::Create("Own Time")->AddComponent<TimeController>();
    own->SetFixedDelta = c.setFixedDelta;
    own->CheckInput = false;
    world->Step(cFrame);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), c.startStep);
    own->SlowTime();
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), c.slowStep);
    // The time scale is global and no resume has run here to put it back.
    Time::SetTimeScale(1.0f);
}
INSTANTIATE_TEST_SUITE_P(TimeController, SlowStepTest, ::testing::ValuesIn(cSlowStepCases),
                         engine::testing::RowName{});

TEST_F(TimeControllerTest, SlowTimeActionSlowsWhileAboveZero) {
    controller->YKeySlowsTime = false;
    auto asset = std::make_unique<engine::InputActionAsset>();
    asset->AddActionMap("Time").AddAction("Slow").AddBinding("<XRController>{RightHand}/{trigger}");
    auto reference = engine::InputActionReference::Create(*asset, "Time/Slow");
    // An action has to be enabled before it reports values.
    reference->action()->Enable();
    // The controller only gets a pointer, so the reference and its asset must stay alive while
    // frames are stepped.
    controller->SlowTimeAction = reference.get();
    // Y is held throughout to show that it is ignored with YKeySlowsTime off.
    SetY(true);
    world->Step(cFrame);
    EXPECT_FALSE(controller->TimeSlowing());
    rig.sim.SetFeature(rig.right, CommonUsages::trigger, 0.3f);
    world->Step(cFrame);
    world->Step(cFrame);
    EXPECT_TRUE(controller->TimeSlowing());
}

}  // namespace
}  // namespace Tovek
