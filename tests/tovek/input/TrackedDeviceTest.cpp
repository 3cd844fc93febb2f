/*
 * Drives the tracked pose, controller offset, model choice and display status code through stepped
 * frames and checks what ends up on the transforms and status flags. The shared fixture connects a
 * simulated headset and two controllers before a test body runs; tests then script poses or
 * controller names on that simulation, step frames and read the result. Work happens inside the
 * frame steps, so inputs have to be set before the step that should see them. One test builds its
 * own world instead, around a runtime that reports non-finite values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "tests/support/TableRows.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/XrRig.h"
#include "tovek/input/ControllerModelSelector.h"
#include "tovek/input/ControllerOffsetHelper.h"
#include "tovek/input/InputBridge.h"
#include "tovek/input/TrackedDevice.h"
#include "tovek/input/XRDisplayStatus.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::XRCharacteristics;

class TrackedDeviceTest : public engine::testing::WorldFixture {
protected:
    void SetUp() override {
        // The event is a static of the class, so it outlives each test's world. Reset it before
        // the controllers connect, so that this test starts without state from the one before.
        InputBridge::OnControllerFound.ResetForTests();
        rig.ConnectAll();
        InputBridge::Instance()->CheckFixedDeltaTime = false;
        trackingSpace = GameObject::Create("TrackingSpace")->transform();
        // Moves the tracking space away from the origin so that local and world positions differ
        // by 10 on x. With the space at zero, a follower that wrote its device pose as a world
        // pose would still pass.
        trackingSpace->SetPosition({10, 0, 0});
    }

    // Creates a follower under the tracking space. The kind is assigned after the component is
    // added, so call this before the frame step whose pose is checked.
    TrackedDevice* Follower(TrackedDeviceKind kind) {
        GameObject* object = GameObject::Create("Anchor");
        object->transform()->SetParent(trackingSpace, false);
        auto* tracked = object->AddComponent<TrackedDevice>();
        tracked->Device = kind;
        return tracked;
    }

    // Compares by the angle between the rotations, not component by component, because a
    // quaternion and its negation are the same rotation.
    static void ExpectNear(const Quaternion& a, const Quaternion& b) {
        EXPECT_LT(Quaternion::Angle(a, b), 0.01f);
    }

    engine::LogCapture log;
    // Built from the base fixture's world while the fixture itself is constructed, so the world
    // has to exist before SetUp runs.
    engine::testing::XrRig rig{*world};
    engine::Transform* trackingSpace = nullptr;
};

TEST_F(TrackedDeviceTest, EachKindFollowsItsDeviceInTrackingSpace) {
    struct Case {
        TrackedDeviceKind kind;
        engine::XRDevice device;
        Vector3 position;
    };
    // The three positions differ, so a follower that reads another kind's device fails on
    // position. The rotation is the same for all three.
    const Case cases[] = {
        {.kind = TrackedDeviceKind::HMD, .device = rig.head, .position = {0, 1.7f, 0}},
        {.kind = TrackedDeviceKind::LeftController, .device = rig.left, .position = {-0.2f, 1.1f, 0.3f}},
        {.kind = TrackedDeviceKind::RightController, .device = rig.right, .position = {0.2f, 1.0f, 0.3f}},
    };
    std::vector<TrackedDevice*> followers;
    for (const Case& c : cases) {
        rig.sim.SetPose(c.device, c.position, Quaternion::Euler(0, 30, 0));
        followers.push_back(Follower(c.kind));
    }
    // One step after all followers exist: a single frame must be enough to place each of them.
    StepFrames(1);
    for (size_t i = 0; i < followers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(followers[i]->transform()->localPosition(), cases[i].position);
        // The left controller, for example, is at x = -0.2 in tracking space and must be at 9.8 in
        // the world.
        EXPECT_EQ(followers[i]->transform()->position(), cases[i].position + Vector3(10, 0, 0));
        ExpectNear(followers[i]->transform()->localRotation(), Quaternion::Euler(0, 30, 0));
    }
}

TEST_F(TrackedDeviceTest, PhysicsStepsSeeThisFramesPoseAndRenderingTheLatePose) {
    auto* tracked = Follower(TrackedDeviceKind::RightController);
    // Lets the follower run once before the poses are scripted, so the next step tests a running
    // component and not its first frame.
    StepFrames(1);
    rig.sim.SetPose(rig.right, {0.5f, 1, 0}, Quaternion::identity);
    // The two poses differ only by 0.1 on x, which shows which one was written last. When the
    // frame is over the follower must be at 0.6, the late pose, and not at 0.5.
    rig.sim.SetLatePose(rig.right, {0.6f, 1, 0}, Quaternion::identity);
    StepFrames(1);
    EXPECT_EQ(tracked->transform()->localPosition(), Vector3(0.6f, 1, 0));
}

TEST_F(TrackedDeviceTest, MissingDeviceKeepsThePoseUntilOneConnects) {
    // The left controller goes away before the follower is created, so the follower has never had
    // a device to read.
    rig.sim.Disconnect(rig.left);
    StepFrames(1);
    auto* tracked = Follower(TrackedDeviceKind::LeftController);
    // A position that no device in this test reports. If it is unchanged after two frames, the
    // follower wrote nothing, neither zero nor an old pose.
    tracked->transform()->SetLocalPosition({1, 2, 3});
    StepFrames(2);
    EXPECT_EQ(tracked->transform()->localPosition(), Vector3(1, 2, 3));

    // A new device with its own name and the left-hand characteristics. The follower must pick it
    // up on the next frame, so a failed first lookup must not be final.
    const auto left =
        rig.sim.Connect({"Late Left", "Simworks", engine::testing::XrRig::Hand(XRCharacteristics::Left)});
    rig.sim.SetPose(left, {-0.3f, 1.2f, 0}, Quaternion::identity);
    StepFrames(1);
    EXPECT_EQ(tracked->transform()->localPosition(), Vector3(-0.3f, 1.2f, 0));
}

/// A headset runtime whose one controller reports non-finite values, which the simulation refuses to script.
class BrokenRuntime final : public engine::XRProvider {
public:
    // Fills one right-hand record with a NaN position, a NaN rotation and an infinite grip, so
    // both sorts of non-finite value are covered.
    BrokenRuntime() {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        record.id = 7;
        record.name = "Broken Right";
        record.characteristics = engine::testing::XrRig::Hand(XRCharacteristics::Right);
        for (auto usage : {engine::CommonUsages::devicePosition, engine::CommonUsages::deviceRotation,
                           engine::CommonUsages::grip}) {
            // A value counts as reported only when its feature is marked present. Without this the
            // test would cover a controller that lacks these features, not one that sends bad
            // numbers.
            record.features.SetPresent(*engine::FindXRFeature(usage), true);
        }
        // Only x is NaN; y and z are ordinary numbers. This lets the test tell a rejected vector
        // from one that was repaired component by component.
        record.features.vector3s[engine::FindXRFeature(engine::CommonUsages::devicePosition)->index] = {nan,
                                                                                                        1, 0};
        record.features.rotation = Quaternion(nan, 0, 0, 1);
        record.features.floats[engine::FindXRFeature(engine::CommonUsages::grip)->index] =
            std::numeric_limits<float>::infinity();
    }
    void Advance(double, std::vector<engine::XRDeviceNotification>&) override {}
    // A view of the one member record, valid as long as this provider lives.
    std::span<const engine::XRDeviceRecord> devices() const override { return {&record, 1}; }
    bool SendHapticImpulse(uint64_t, uint32_t, float, float) override { return false; }
    void StopHaptics(uint64_t) override {}
    int inputSubsystemCount() const override { return 0; }
    bool InputSubsystemRunning(int) const override { return false; }
    engine::TrackingOriginModeFlags SupportedTrackingOriginModes(int) const override { return {}; }
    engine::TrackingOriginModeFlags TrackingOriginMode(int) const override { return {}; }
    bool TrySetTrackingOriginMode(int, engine::TrackingOriginModeFlags) override { return false; }
    bool TryRecenter(int) override { return false; }
    int displaySubsystemCount() const override { return 0; }
    bool DisplaySubsystemRunning(int) const override { return false; }
    std::string DisplaySubsystemId(int) const override { return {}; }
    float refreshRate() const override { return 0.0f; }
    // Apart from the device list, this is the only query with something to report: the subsystem
    // counts are 0 and the loader is null.
    bool isDeviceActive() const override { return true; }
    std::string loadedDeviceName() const override { return {}; }
    const engine::XRLoader* activeLoader() const override { return nullptr; }
    bool InitializeLoader() override { return false; }
    void StartSubsystems() override {}
    void StopSubsystems() override {}
    void DeinitializeLoader() override {}

    engine::XRDeviceRecord record;
};

// Uses a plain test with its own world, since the fixture would connect the simulated rig.
TEST(TrackedDeviceBadInput, NonFinitePoseAndValuesReadAsDefaultsWithOneLine) {
    engine::LogCapture log;
    engine::World world;
    // The provider goes in before the bridge and the follower are created, so neither sees a frame
    // with any other runtime.
    world.GetSystem<engine::XRSystem>().SetProvider(std::make_unique<BrokenRuntime>());
    auto* bridge = InputBridge::Instance();
    auto* tracked = GameObject::Create("Anchor")->AddComponent<TrackedDevice>();
    tracked->Device = TrackedDeviceKind::RightController;
    // Starts away from the defaults, so a zero position at the end proves that the pose was
    // written and not just left alone.
    tracked->transform()->SetLocalPosition({1, 2, 3});
    for (int i = 0; i < 3; ++i) {
        world.Step(0.02f);
    }
    // The whole vector falls back to zero. Replacing only the NaN component of (NaN, 1, 0) would
    // give (0, 1, 0) and fail here.
    EXPECT_EQ(tracked->transform()->localPosition(), Vector3::zero);
    EXPECT_EQ(tracked->transform()->localRotation(), Quaternion::identity);
    EXPECT_EQ(bridge->RightGrip, 0.0f);
    // Three bad values over three frames must still give a single log line, so that a broken
    // controller cannot flood the log.
    EXPECT_EQ(log.CountContaining("non-finite"), 1);
}

TEST_F(TrackedDeviceTest, DisplayStatusReportsDescriptorsAndRunningDisplays) {
    // The status flags are static and are read here only after a refresh, so each check below
    // refreshes first.
    XRDisplayStatus::Refresh();
    EXPECT_FALSE(XRDisplayStatus::DisplayAvailable);
    rig.sim.AddDisplaySubsystem("Sim Display", 0.5f);
    StepFrames(2);
    XRDisplayStatus::Refresh();
    EXPECT_TRUE(XRDisplayStatus::DisplayAvailable);
    // Available and running are separate states: after two frames the display is already listed
    // but has not started. It must be running once 30 more frames have passed.
    EXPECT_FALSE(XRDisplayStatus::DisplayRunning);
    StepFrames(30);
    XRDisplayStatus::Refresh();
    EXPECT_TRUE(XRDisplayStatus::DisplayRunning);
}

class ControllerOffsetTest : public TrackedDeviceTest {};

struct OffsetRecordCase {
    const char* name;
    Tovek::ControllerHand hand;
    // Whether a record is found, which is not the same as whether it moves the hand: the row with
    // hand None is matched yet expects no offset. A row that leaves this out gets false.
    bool matched;
    // The expected x changes sign with the hand, as in 0.002 for left and -0.002 for right; y and
    // z stay the same.
    Vector3 position;
    float degreesX;
};
// clang-format off
const OffsetRecordCase cOffsetRecordCases[] = {
    {.name = "Oculus Touch Controller OpenXR", .hand = ControllerHand::Left, .matched = true,
     .position = {0.002f, -0.02f, 0.04f}, .degreesX = 60},
    // Record 3 is a prefix of record 1: without the suffix it is the one that matches.
    {.name = "Oculus Touch Controller - Left", .hand = ControllerHand::Left, .matched = true,
     .position = {0, 0, 0}, .degreesX = 0},
    {.name = "Vendor Controller OpenXR", .hand = ControllerHand::Right, .matched = true,
     .position = {-0.002f, -0.02f, 0.04f}, .degreesX = 60},
    {.name = "OpenVR Controller(Oculus Quest 2) - Right", .hand = ControllerHand::Right, .matched = true,
     .position = {-0.0075f, -0.005f, -0.0525f}, .degreesX = 40},
    {.name = "OpenVR Controller(Vive)", .hand = ControllerHand::Left, .matched = true,
     .position = {0.0075f, -0.005f, -0.0525f}, .degreesX = 40},
    {.name = "Mystery Wand", .hand = ControllerHand::Right, .position = {0, 0, 0}, .degreesX = 0},
    {.name = "Oculus Touch Controller OpenXR", .hand = ControllerHand::None, .matched = true,
     .position = {0, 0, 0}, .degreesX = 0},
};
// clang-format on
using OffsetRecordTest = engine::testing::TableTest<ControllerOffsetTest, OffsetRecordCase>;

TEST_P(OffsetRecordTest, ControllerNamesPickTheirRecordInTableOrder) {
    const OffsetRecordCase& c = GetParam();
    GameObject* hand = GameObject::Create("Hand");
    // The hand starts off zero to show that the offset is added and does not replace the position.
    // For the first row, 0.1 + 0.002 gives x = 0.102.
    hand->transform()->SetLocalPosition({0.1f, 0, 0});
    auto* helper = hand->AddComponent<ControllerOffsetHelper>();
    helper->ControllerHand = c.hand;
    // Set before the first frame, so the helper works with this name; the test below covers a
    // helper left without one.
    helper->thisControllerModel = c.name;
    StepFrames(1);
    EXPECT_EQ(helper->thisOffset.has_value(), c.matched);
    EXPECT_EQ(helper->OffsetPosition, c.position);
    EXPECT_EQ(hand->transform()->localPosition(), Vector3(0.1f, 0, 0) + c.position);
    ExpectNear(hand->transform()->localRotation(), Quaternion::Euler(c.degreesX, 0, 0));
    // The record list keeps its five entries whether or not the name matched.
    EXPECT_EQ(helper->ControllerOffsets.size(), 5u);
}
// One controller name is tried with two hands.
INSTANTIATE_TEST_SUITE_P(ControllerOffset, OffsetRecordTest, ::testing::ValuesIn(cOffsetRecordCases),
                         [](const ::testing::TestParamInfo<OffsetRecordCase>& row) {
                             // GoogleTest requires unique parameter names within a suite, so the
                             // hand's number is appended to the row name.
                             return engine::testing::RowName{}(row) + "_hand" +
                                    std::to_string(static_cast<int>(row.param.hand));
                         });

TEST_F(ControllerOffsetTest, NameComesFromTheInputLayerWhenUnset) {
    rig.sim.Reconfigure(rig.right, {"Index Controller OpenXR", "Valve",
                                    engine::testing::XrRig::Hand(XRCharacteristics::Right)});
    // Neither name nor hand is set. The expected x of -0.002 is the right-hand value of the OpenXR
    // record.
    auto* helper = GameObject::Create("Hand")->AddComponent<ControllerOffsetHelper>();
    StepFrames(2);
    EXPECT_EQ(helper->thisControllerModel, "Index Controller OpenXR");
    EXPECT_EQ(helper->OffsetRotation, Vector3(60, 0, 0));
    EXPECT_EQ(helper->transform()->localPosition(), Vector3(-0.002f, -0.02f, 0.04f));
    // Applied once: later frames add nothing.
    StepFrames(3);
    // Adding the offset again in each of the three frames would have brought x to -0.008.
    EXPECT_EQ(helper->transform()->localPosition(), Vector3(-0.002f, -0.02f, 0.04f));
}

class ControllerModelSelectorTest : public TrackedDeviceTest {
protected:
    // Builds a parent with the given number of models, only the first of them active. The selector
    // is added last, when its children are already in place.
    ControllerModelSelector* MakeSelector(int models) {
        GameObject* root = GameObject::Create("Models");
        for (int i = 0; i < models; ++i) {
            GameObject* model = GameObject::Create("Model" + std::to_string(i));
            model->transform()->SetParent(root->transform());
            model->SetActive(i == 0);
        }
        return root->AddComponent<ControllerModelSelector>();
    }
    // Reads each child's own active flag in child order, so position i in the result is model i.
    static std::vector<bool> Active(const ControllerModelSelector& selector) {
        std::vector<bool> active;
        for (engine::Transform* child : selector.transform()->children()) {
            active.push_back(child->gameObject()->activeSelf());
        }
        return active;
    }
};

struct ModelChoiceCase {
    const char* name;
    std::vector<bool> active;
};
// A name with "Quest 2" also contains "Quest", so the more specific text has to win: the first row
// expects model 0 and the second model 1.
const ModelChoiceCase cModelChoiceCases[] = {
    {.name = "Oculus Quest 2 Right", .active = {true, false, false}},
    {.name = "Quest2 Controller", .active = {false, true, false}},  // no blank: the plain Quest model
    {.name = "Rift S Controller", .active = {false, false, true}},
    {.name = "Vive Wand", .active = {true, false, false}},  // unknown: unchanged
};
using ModelChoiceTest = engine::testing::TableTest<ControllerModelSelectorTest, ModelChoiceCase>;

TEST_P(ModelChoiceTest, ControllerNameChoosesTheModel) {
    const ModelChoiceCase& c = GetParam();
    auto* selector = MakeSelector(3);
    // The controller gets its new name before the first frame, so the selector's first choice is
    // already based on it.
    rig.sim.Reconfigure(rig.right,
                        {c.name, "Simworks", engine::testing::XrRig::Hand(XRCharacteristics::Right)});
    StepFrames(1);
    // Comparing the full list also checks that the other models were switched off.
    EXPECT_EQ(Active(*selector), c.active);
}
INSTANTIATE_TEST_SUITE_P(ControllerModelSelector, ModelChoiceTest, ::testing::ValuesIn(cModelChoiceCases),
                         engine::testing::RowName{});

// A Rift S name selects the third model in the table above, but only one exists here. The selector
// must then keep the current model visible and not hide everything.
TEST_F(ControllerModelSelectorTest, MissingModelChangesNothing) {
    auto* selector = MakeSelector(1);
    rig.sim.Reconfigure(rig.right,
                        {"Rift S", "Oculus", engine::testing::XrRig::Hand(XRCharacteristics::Right)});
    StepFrames(1);
    EXPECT_EQ(Active(*selector), std::vector<bool>{true});
    // A negative index must be ignored in the same way as one past the end.
    selector->EnableChildController(-1);
    EXPECT_EQ(Active(*selector), std::vector<bool>{true});
}

}  // namespace
}  // namespace Tovek
