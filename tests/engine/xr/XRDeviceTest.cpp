/*
 * Checks the XR device layer against a simulated runtime: connecting, feature reads, lookups by
 * node or flags, haptics, events and late poses. A test scripts the simulator through the rig and
 * then steps the world, which is when connections and feature values become visible to device
 * handles and behaviours. Results are read back through the same handles, or from behaviours that
 * sample during the frame. The event and late pose tests also share a global call log to check the
 * order of callbacks, so it has to be cleared before use.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/xr/Application.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/XrRig.h"

namespace engine {
namespace {

using testing::CallRecorder;
using testing::XrRig;

class XRDeviceTest : public testing::WorldFixture {
protected:
    // Initialised from the dereferenced world, so the base fixture must already have created the
    // world by the time its constructor ends; creating it in SetUp would be too late.
    XrRig rig{*world};
};

class RightHandReader : public Behaviour {
public:
    // Looks the device up again on each call instead of keeping a handle, so the reader can be
    // created before the controller is connected. A position is stored even if the read fails,
    // which keeps one entry per fixed step.
    void FixedUpdate() override {
        XRDevice right = XRDevices::GetDeviceAtNode(XRNode::RightHand);
        Vector3 position;
        right.TryGetFeatureValue(CommonUsages::devicePosition, position);
        fixedPositions.push_back(position);
    }
    std::vector<Vector3> fixedPositions;
};

TEST_F(XRDeviceTest, PoseSetBeforeStepReachesThatFramesFixedUpdate) {
    rig.ConnectAll();
    auto* reader = GameObject::Create("reader")->AddComponent<RightHandReader>();
    world->Step(0.02f);
    // Scripted between two steps, so the first entry still shows the connect-time zero and the
    // second already shows the new pose. Two entries in total also confirm that each 0.02 s step
    // ran FixedUpdate once.
    rig.sim.SetPose(rig.right, {0.25f, 1.5f, -0.5f}, Quaternion::identity);
    world->Step(0.02f);
    ASSERT_EQ(reader->fixedPositions.size(), 2u);
    EXPECT_EQ(reader->fixedPositions[0], Vector3::zero);
    EXPECT_EQ(reader->fixedPositions[1], Vector3(0.25f, 1.5f, -0.5f));
}

// Writes one value per usage to the right controller, steps once so they take effect, then reads
// each back with its own type and with a wrong one. The variant lets a single table hold all five
// value types.
TEST_F(XRDeviceTest, EveryUsageReadsBackRawAndOtherTypesFail) {
    using Value = std::variant<bool, float, Vector2, Vector3, Quaternion>;
    struct Row {
        std::string_view usage;
        Value value;
    };
    // A quarter turn about y: 0.70710677 is both the sine and the cosine of 45 degrees, which
    // makes this a unit quaternion.
    const Quaternion turned(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    const Row rows[] = {
        {.usage = CommonUsages::primary2DAxisClick, .value = true},
        {.usage = CommonUsages::secondary2DAxisClick, .value = true},
        {.usage = CommonUsages::primaryButton, .value = true},
        {.usage = CommonUsages::secondaryButton, .value = true},
        {.usage = CommonUsages::menuButton, .value = true},
        {.usage = CommonUsages::primaryTouch, .value = true},
        {.usage = CommonUsages::secondaryTouch, .value = true},
        {.usage = CommonUsages::primary2DAxisTouch, .value = true},
        {.usage = CommonUsages::thumbrest, .value = true},
        // Values come raw: the readers clamp.
        {.usage = CommonUsages::grip, .value = 1.2f},
        {.usage = CommonUsages::trigger, .value = -0.3f},
        {.usage = CommonUsages::indexTouch, .value = 0.75f},
        {.usage = CommonUsages::thumbTouch, .value = 0.5f},
        {.usage = CommonUsages::primary2DAxis, .value = Vector2(0.5f, -1.0f)},
        {.usage = CommonUsages::secondary2DAxis, .value = Vector2(-0.25f, 0.125f)},
        {.usage = CommonUsages::devicePosition, .value = Vector3(0.1f, 1.2f, 0.3f)},
        {.usage = CommonUsages::deviceVelocity, .value = Vector3(0.0f, -2.0f, 4.0f)},
        {.usage = CommonUsages::deviceAngularVelocity, .value = Vector3(1.5f, 0.0f, -3.0f)},
        {.usage = CommonUsages::deviceRotation, .value = turned},
    };
    rig.ConnectAll();
    for (const Row& row : rows) {
        // The visitor is instantiated for each type in the variant, so SetFeature receives a bool,
        // float, vector or quaternion and not the variant itself.
        std::visit([&](auto v) { rig.sim.SetFeature(rig.right, row.usage, v); }, row.value);
    }
    world->Step(0.02f);

    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.usage));
        std::visit(
            [&](auto expected) {
                // Takes the type of the stored value, which selects the matching
                // TryGetFeatureValue overload.
                decltype(expected) read{};
                EXPECT_TRUE(rig.right.TryGetFeatureValue(row.usage, read));
                EXPECT_EQ(read, expected);
            },
            row.value);
        // The same usage read as a type it does not hold fails with the default.
        if (std::holds_alternative<bool>(row.value)) {
            // Starts away from zero so that the check below proves the failed read wrote the
            // default, and did not just leave the variable alone. The bool branch does the same by
            // starting at true.
            float asFloat = 9.0f;
            EXPECT_FALSE(rig.right.TryGetFeatureValue(row.usage, asFloat));
            EXPECT_EQ(asFloat, 0.0f);
        } else {
            bool asBool = true;
            EXPECT_FALSE(rig.right.TryGetFeatureValue(row.usage, asBool));
            EXPECT_FALSE(asBool);
        }
    }
    // The other controller kept its connect-time values.
    float grip = 9.0f;
    // The right grip was set to 1.2, so a zero here shows that the values are kept per device.
    EXPECT_TRUE(rig.left.TryGetFeatureValue(CommonUsages::grip, grip));
    EXPECT_EQ(grip, 0.0f);
    bool present = false;
    EXPECT_TRUE(rig.head.TryGetFeatureValue(CommonUsages::userPresence, present));
    EXPECT_TRUE(present);
}

// Sets up several ways for a read to fail and checks that each one returns false and overwrites
// the output. A failed rotation read must give identity, since a quaternion of four zeros is not a
// rotation.
TEST_F(XRDeviceTest, FailedReadsGiveDefaultsAndIdentityRotation) {
    rig.ConnectAll();
    const XRDevice pending = rig.sim.Connect({"Late Tracker", "Simworks", XRCharacteristics::TrackedDevice});
    // A half turn about y, with w = 0 and y = 1. If a failed read let this old value through, the
    // checks on w and y below would both catch it.
    rig.sim.SetPose(rig.right, {1.0f, 2.0f, 3.0f}, Quaternion(0.0f, 1.0f, 0.0f, 0.0f));
    world->Step(0.02f);
    // Removes the rotation alone. The position set with the same pose must survive, which the last
    // check of this test confirms.
    rig.sim.ClearFeature(rig.right, CommonUsages::deviceRotation);
    rig.sim.Disconnect(rig.left);
    world->Step(0.02f);

    struct Row {
        const char* what;
        XRDevice device;
        std::string_view usage;
    };
    const Row rows[] = {
        {.what = "default handle", .device = XRDevice(), .usage = CommonUsages::deviceRotation},
        {.what = "disconnected device", .device = rig.left, .usage = CommonUsages::deviceRotation},
        {.what = "feature made absent", .device = rig.right, .usage = CommonUsages::deviceRotation},
        {.what = "unknown usage", .device = rig.right, .usage = "deviceRotationX"},
        // A head-mounted device has no controller features.
        {.what = "feature the device lacks", .device = rig.head, .usage = CommonUsages::trigger},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Deliberately not identity, so w = 1 afterwards can only have been written by the failed
        // read.
        Quaternion rotation(0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_FALSE(row.device.TryGetFeatureValue(row.usage, rotation));
        EXPECT_EQ(rotation.w, 1.0f);
        EXPECT_EQ(rotation.y, 0.0f);
        // Asks for the same usage as a float, so the default is checked for a second output type
        // on each row.
        float value = 5.0f;
        EXPECT_FALSE(row.device.TryGetFeatureValue(row.usage, value));
        EXPECT_EQ(value, 0.0f);
    }
    // The disconnected handle can still be queried; it answers with an empty name and no flags.
    EXPECT_FALSE(rig.left.isValid());
    EXPECT_EQ(rig.left.name(), "");
    EXPECT_EQ(rig.left.characteristics(), XRCharacteristics::None);
    // Connected in the same batch as the rig's own devices, and valid once the world has stepped.
    EXPECT_TRUE(pending.isValid());
    Vector3 position;
    EXPECT_TRUE(rig.right.TryGetFeatureValue(CommonUsages::devicePosition, position));
    EXPECT_EQ(position, Vector3(1.0f, 2.0f, 3.0f));
}

// A device matches when it has all the requested flags; extra flags on the device do no harm.
// Results come in connection order, which the expected lists below depend on.
TEST_F(XRDeviceTest, CharacteristicsLookupsNeedEveryFlag) {
    using C = XRCharacteristics;
    rig.ConnectAll();
    const XRDevice handTracked =
        rig.sim.Connect({"Left Hand", "Simworks", C::HandTracking | C::TrackedDevice | C::Left});
    const XRDevice tracker =
        rig.sim.Connect({"Base Station", "Simworks", C::TrackingReference | C::TrackedDevice});
    world->Step(0.02f);

    struct Row {
        // Kept as a plain number, so the rows also pin the numeric values of the flags and not
        // just their names.
        uint32_t flags;
        std::vector<XRDevice> expected;
    };
    // 256 alone finds the left controller and the hand-tracked device. 324 is 256 + 64 + 4, and
    // the hand-tracked device does not have all of those, so just the controller is left. 580 is
    // the same sum with 512 in place of 256. Zero asks for nothing, so all five devices match.
    const Row rows[] = {
        {.flags = 1, .expected = {rig.head}},     // headset
        {.flags = 324, .expected = {rig.left}},   // held-in-hand left controller
        {.flags = 580, .expected = {rig.right}},  // held-in-hand right controller
        {.flags = 256, .expected = {rig.left, handTracked}},
        {.flags = 512, .expected = {rig.right}},
        {.flags = 128 | 32, .expected = {tracker}},
        {.flags = 32, .expected = {rig.head, rig.left, rig.right, handTracked, tracker}},
        {.flags = 0, .expected = {rig.head, rig.left, rig.right, handTracked, tracker}},
        {.flags = 64 | 2, .expected = {}},  // no controller has a camera
    };
    // Starts with a handle that belongs to no device and is then reused for each row. The lookup
    // must replace the contents, or old entries would show up in the next result, most clearly in
    // the last row, which expects an empty list.
    std::vector<XRDevice> found{XRDevice(999)};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.flags);
        XRDevices::GetDevicesWithCharacteristics(static_cast<C>(row.flags), found);
        EXPECT_EQ(found, row.expected);
    }
    EXPECT_EQ(XRDevices::GetDeviceAtNode(XRNode::Head), rig.head);
    // The hand-tracked device has the left flag too, yet the node resolves to the controller.
    EXPECT_EQ(XRDevices::GetDeviceAtNode(XRNode::LeftHand), rig.left);
    EXPECT_EQ(XRDevices::GetDeviceAtNode(XRNode::RightHand), rig.right);
    XRDevices::GetDevices(found);
    EXPECT_EQ(found.size(), 5u);
    EXPECT_EQ(found[3].name(), "Left Hand");
}

TEST_F(XRDeviceTest, HapticImpulsesAreRecordedPerDevice) {
    rig.ConnectAll();
    // Two steps of 0.25 s bring the time to 0.5 before the first impulse. Both numbers are exact
    // in binary, so the recorded time can be compared for equality.
    world->Step(0.25f);
    world->Step(0.25f);

    struct Row {
        const char* what;
        XRDevice device;
        uint32_t channel;
        float amplitude;
        float duration;
        // Rows that leave this out get false from value initialisation, which is how the three
        // refused cases are written.
        bool accepted;
    };
    // clang-format off
    const Row rows[] = {
        {.what = "left", .device = rig.left, .channel = 0, .amplitude = 0.5f, .duration = 0.1f,
         .accepted = true},
        {.what = "amplitude clamped to 1", .device = rig.right, .channel = 0, .amplitude = 1.5f,
         .duration = 0.25f, .accepted = true},
        {.what = "amplitude clamped to 0", .device = rig.left, .channel = 0, .amplitude = -0.2f,
         .duration = 0.5f, .accepted = true},
        {.what = "controllers have one channel", .device = rig.right, .channel = 1, .amplitude = 0.5f,
         .duration = 0.1f},
        {.what = "the headset has no haptics", .device = rig.head, .channel = 0, .amplitude = 0.5f,
         .duration = 0.1f},
        {.what = "invalid handle", .device = XRDevice(), .channel = 0, .amplitude = 0.5f, .duration = 0.1f},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // An amplitude outside 0 to 1 is clamped and accepted, while a wrong channel, a device
        // without haptics or an invalid handle is refused.
        EXPECT_EQ(row.device.SendHapticImpulse(row.channel, row.amplitude, row.duration), row.accepted);
    }
    rig.right.StopHaptics();

    const auto left = rig.sim.HapticImpulsesOf(rig.left);
    // Both impulses count, including the one clamped from -0.2 to 0: a silent impulse is still
    // recorded.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].amplitude, 0.5f);
    EXPECT_EQ(left[0].duration, 0.1f);
    EXPECT_EQ(left[0].time, 0.5);
    EXPECT_EQ(left[0].deviceName, "Sim Controller - Left");
    EXPECT_EQ(left[1].amplitude, 0.0f);
    const auto right = rig.sim.HapticImpulsesOf(rig.right);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].amplitude, 1.0f);
    // Of the six rows three were accepted; the refused ones leave no record.
    EXPECT_EQ(rig.sim.hapticImpulses().size(), 3u);
    EXPECT_EQ(rig.sim.HapticStopCount(rig.right), 1);
    EXPECT_EQ(rig.sim.HapticStopCount(rig.left), 0);

    HapticCapabilities caps;
    EXPECT_TRUE(rig.left.TryGetHapticCapabilities(caps));
    EXPECT_TRUE(caps.supportsImpulse);
    EXPECT_EQ(caps.numChannels, 1u);
    // The query itself succeeds for the headset and reports that impulses are unsupported. The
    // reused struct still held true from the left controller, so the call must overwrite it.
    EXPECT_TRUE(rig.head.TryGetHapticCapabilities(caps));
    EXPECT_FALSE(caps.supportsImpulse);

    // A long run keeps only the latest records, and counts all of them.
    for (int i = 0; i < 5000; ++i) {
        // The amplitude grows with i and stays below 1, so no value is clamped and the last record
        // can be recognised by 4999 / 5000.
        rig.right.SendHapticImpulse(0, static_cast<float>(i) / 5000.0f, 0.1f);
    }
    // The totals include the earlier impulses: 3 + 5000 = 5003 overall and 1 + 5000 = 5001 for the
    // right controller, while the left stays at 2.
    EXPECT_EQ(rig.sim.hapticImpulseCount(), 5003);
    EXPECT_EQ(rig.sim.HapticImpulseCountOf(rig.right), 5001);
    EXPECT_EQ(rig.sim.HapticImpulseCountOf(rig.left), 2);
    // The list may hold anything from the kept amount to twice that, so the test does not depend
    // on exactly when old records are dropped.
    EXPECT_GE(rig.sim.hapticImpulses().size(), SimulatedXRRuntime::cKeptHapticImpulses);
    EXPECT_LE(rig.sim.hapticImpulses().size(), 2 * SimulatedXRRuntime::cKeptHapticImpulses);
    EXPECT_EQ(rig.sim.hapticImpulses().back().amplitude, 4999.0f / 5000.0f);
}

// Shared by the behaviours and event listeners below, so that their calls end up in one sequence.
// It outlives a single test, so each user clears it first.
CallRecorder g_calls;

// Marks the point in the frame where fixed steps run, so that events can be shown to come before
// it.
class FixedRecorder : public Behaviour {
public:
    void FixedUpdate() override { g_calls.Add("FixedUpdate"); }
};

// Adds one listener object that is subscribed to the three device events and also logs its fixed
// steps.
class XRDeviceEventTest : public XRDeviceTest {
protected:
    void SetUp() override {
        g_calls.Clear();
        owner = GameObject::Create("listener");
        owner->AddComponent<FixedRecorder>();
        // Builds a listener for a given label. The returned lambda copies the label pointer,
        // because it is called long after this function has returned; the string literals passed
        // in live for the whole program.
        auto record = [](const char* kind) {
            return [kind](const XRDevice& device) {
                // A disconnect is delivered with a handle that is no longer valid, so validity is
                // checked first and a placeholder is logged instead of the empty name.
                g_calls.Add(std::string(kind) + " " + (device.isValid() ? device.name() : "(invalid)"));
            };
        };
        // The owner passed with each subscription ties it to that object's lifetime, which the end
        // of the next test relies on.
        XRDevices::deviceConnected.Subscribe(owner, record("connected"));
        XRDevices::deviceDisconnected.Subscribe(owner, record("disconnected"));
        XRDevices::deviceConfigChanged.Subscribe(owner, record("changed"));
    }
    GameObject* owner = nullptr;
};

TEST_F(XRDeviceEventTest, NotificationsArriveInOrderBeforeTheFixedSteps) {
    rig.ConnectAll();
    world->Step(0.02f);
    EXPECT_EQ(g_calls.calls,
              (std::vector<std::string>{"connected Sim Headset", "connected Sim Controller - Left",
                                        "connected Sim Controller - Right", "FixedUpdate"}));

    g_calls.Clear();
    // The event arrives with the new description already in place, so the listener logs the new
    // name.
    rig.sim.Reconfigure(rig.right, {"Renamed Right", "Simworks", XrRig::Hand(XRCharacteristics::Right)});
    // Requested after the reconfigure and reported after it: events keep the order in which the
    // changes were scripted.
    rig.sim.Disconnect(rig.left);
    world->Step(0.02f);
    EXPECT_EQ(g_calls.calls,
              (std::vector<std::string>{"changed Renamed Right", "disconnected (invalid)", "FixedUpdate"}));

    // A reconnected controller is a new handle; the old one stays invalid.
    g_calls.Clear();
    const XRDevice again =
        rig.sim.Connect({"Sim Controller - Left", "Simworks", XrRig::Hand(XRCharacteristics::Left)});
    // Connect returns the handle at once, but it does not become valid until the next step has
    // processed the connection.
    EXPECT_FALSE(again.isValid());
    world->Step(0.02f);
    EXPECT_EQ(g_calls.calls, (std::vector<std::string>{"connected Sim Controller - Left", "FixedUpdate"}));
    EXPECT_TRUE(again.isValid());
    EXPECT_FALSE(rig.left.isValid());
    // The node now resolves to the new handle, although the device has the same name as the one
    // that was disconnected.
    EXPECT_EQ(XRDevices::GetDeviceAtNode(XRNode::LeftHand), again);

    // Subscriptions end with their owner.
    DestroyImmediate(owner);
    // Raises one more disconnect after the owner is gone, to show that no subscription is left to
    // receive it.
    rig.sim.Disconnect(again);
    world->Step(0.02f);
    EXPECT_EQ(XRDevices::deviceDisconnected.Count(), 0);
}

// Samples the head position twice per frame, in Update and just before rendering, so a pose that
// arrives between the two shows up as a difference.
class LateReader : public Behaviour {
public:
    void OnEnable() override {
        // The lambda uses this without owning it, so passing the behaviour as the subscription's
        // owner matters: it keeps the callback from outliving the object.
        Application::onBeforeRender.Subscribe(this, [this] {
            g_calls.Add("beforeRender");
            XRDevices::GetDeviceAtNode(XRNode::Head)
                .TryGetFeatureValue(CommonUsages::devicePosition, renderPosition);
        });
    }
    void Update() override {
        XRDevices::GetDeviceAtNode(XRNode::Head)
            .TryGetFeatureValue(CommonUsages::devicePosition, updatePosition);
    }
    void LateUpdate() override { g_calls.Add("LateUpdate"); }
    Vector3 updatePosition;
    Vector3 renderPosition;
};

// Frame one shows the normal pose. In frame two Update still reads 1.6 while the render callback
// reads the late 1.7. Frame three scripts nothing new, and Update reads 1.7, so the late pose has
// replaced the earlier one.
TEST_F(XRDeviceTest, LatePoseArrivesBeforeRenderAndStays) {
    g_calls.Clear();
    rig.ConnectAll();
    auto* reader = GameObject::Create("reader")->AddComponent<LateReader>();
    rig.sim.SetPose(rig.head, {0.0f, 1.6f, 0.0f}, Quaternion::identity);
    world->Step(0.02f);
    rig.sim.SetLatePose(rig.head, {0.0f, 1.7f, 0.0f}, Quaternion::identity);
    world->Step(0.02f);
    EXPECT_EQ(reader->updatePosition, Vector3(0.0f, 1.6f, 0.0f));
    EXPECT_EQ(reader->renderPosition, Vector3(0.0f, 1.7f, 0.0f));
    world->Step(0.02f);
    EXPECT_EQ(reader->updatePosition, Vector3(0.0f, 1.7f, 0.0f));
    // Three frames, each with LateUpdate first and the render callback after it.
    EXPECT_EQ(g_calls.calls, (std::vector<std::string>{"LateUpdate", "beforeRender", "LateUpdate",
                                                       "beforeRender", "LateUpdate", "beforeRender"}));
}

// Feeds the simulator values it must refuse and checks that each leaves a warning and that the
// last good state survives.
TEST_F(XRDeviceTest, BadScriptValuesAreLoggedAndIgnored) {
    rig.ConnectAll();
    rig.sim.SetPose(rig.right, {1.0f, 1.0f, 1.0f}, Quaternion::identity);
    world->Step(0.02f);
    // Created after the setup step, so the counts below cover just the bad calls.
    LogCapture log;
    // The first four calls are refused for other reasons than range: a value that is not a number,
    // a bool for a float feature, an unknown usage and an unknown device.
    rig.sim.SetFeature(rig.right, CommonUsages::devicePosition, Vector3(NAN, 0.0f, 0.0f));
    rig.sim.SetFeature(rig.right, CommonUsages::grip, true);
    rig.sim.SetFeature(rig.right, "squeeze", 1.0f);
    rig.sim.SetFeature(XRDevice(12345), CommonUsages::grip, 1.0f);
    // Finite, but nothing a tracked device can report.
    rig.sim.SetPose(rig.right, {3e38f, 0.0f, 0.0f}, Quaternion(3e38f, 0.0f, 0.0f, 1.0f));
    rig.sim.SetFeature(rig.right, CommonUsages::devicePosition, Vector3(0.0f, 0.0f, -10001.0f));
    rig.sim.SetVelocity(rig.right, {0.0f, 1001.0f, 0.0f});
    rig.sim.SetAngularVelocity(rig.right, {2e3f, 0.0f, 0.0f});
    rig.sim.SetFeature(rig.right, CommonUsages::deviceRotation, Quaternion(0.0f, 0.0f, 0.0f, 2.0f));
    // Late poses go through the same range check. The rotation is valid here, so this adds one
    // warning.
    rig.sim.SetLatePose(rig.right, {0.0f, 3e38f, 0.0f}, Quaternion::identity);
    world->Step(0.02f);
    // Four general refusals plus seven range warnings. The seven are two from SetPose and one each
    // from position, velocity, angular velocity, rotation and late pose.
    EXPECT_EQ(log.Count(LogLevel::Warning), 11);
    EXPECT_EQ(log.CountContaining("\"squeeze\""), 1);
    EXPECT_EQ(log.CountContaining("beyond what a tracked device can report"), 7);
    Vector3 position;
    EXPECT_TRUE(rig.right.TryGetFeatureValue(CommonUsages::devicePosition, position));
    // Still the pose set before the bad calls, even after another step.
    EXPECT_EQ(position, Vector3(1.0f, 1.0f, 1.0f));
    Vector3 velocity;
    rig.right.TryGetFeatureValue(CommonUsages::deviceVelocity, velocity);
    // The position variable is reused here for the angular velocity, so the zero check below is
    // about that and not about the position.
    rig.right.TryGetFeatureValue(CommonUsages::deviceAngularVelocity, position);
    EXPECT_EQ(velocity, Vector3::zero);
    EXPECT_EQ(position, Vector3::zero);
    Quaternion rotation;
    rig.right.TryGetFeatureValue(CommonUsages::deviceRotation, rotation);
    EXPECT_EQ(rotation, Quaternion::identity);
    // The edge of the range is still a pose.
    rig.sim.SetPose(rig.right, {0.0f, 0.0f, 9999.0f}, Quaternion(0.0f, 0.0f, 0.0f, 1.005f));
    world->Step(0.02f);
    rig.right.TryGetFeatureValue(CommonUsages::devicePosition, position);
    EXPECT_EQ(position.z, 9999.0f);
    bool asBool = true;
    // The refused bool did not change the type of the grip, so reading it as a bool still fails.
    EXPECT_FALSE(rig.right.TryGetFeatureValue(CommonUsages::grip, asBool));
}

}  // namespace
}  // namespace engine
