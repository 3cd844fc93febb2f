#include "apps/tovek-play/InputScript.h"

#include <gtest/gtest.h>

#include "engine/input/DesktopInput.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/WorldFixture.h"

namespace tovek_play {
namespace {

using engine::Vector3;
using engine::XRDevices;
using engine::XRNode;

constexpr const char* cScript = R"({
    "devices": {"head": {}, "right": {"name": "Test Controller"}},
    "keyframes": [
        {"time": 0, "head": {"position": [0, 1.6, 0]}, "right": {"position": [0.2, 1.0, 0.0], "trigger": 0.0}},
        {"time": 1, "right": {"position": [0.2, 1.0, 1.0], "trigger": 1.0, "primaryButton": true},
         "keys": {"w": true}},
        {"time": 2, "right": {"connected": false}, "keys": {"w": false}}
    ]
})";

class InputScriptTest : public engine::testing::WorldFixture {
protected:
    // Steps one frame seeing the scripted state at `time`.
    void PlayAt(InputScriptPlayer& player, double time) {
        player.Apply(time);
        world->Step(0.02f);
    }
};

TEST_F(InputScriptTest, PosesInterpolateAndOtherValuesHold) {
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(cScript, error);
    ASSERT_TRUE(script) << error;
    EXPECT_DOUBLE_EQ(script->duration, 2.0);
    InputScriptPlayer player(*script, *world);

    PlayAt(player, 0.5);
    engine::XRDevice right = XRDevices::GetDeviceAtNode(XRNode::RightHand);
    ASSERT_TRUE(right.isValid());
    EXPECT_EQ(right.name(), "Test Controller");
    Vector3 position;
    ASSERT_TRUE(right.TryGetFeatureValue("devicePosition", position));
    EXPECT_NEAR(position.z, 0.5f, 1e-6f);  // halfway between the two keyframes
    float trigger = -1.0f;
    ASSERT_TRUE(right.TryGetFeatureValue("trigger", trigger));
    EXPECT_EQ(trigger, 0.0f);  // held from time 0, not blended toward 1

    PlayAt(player, 1.5);
    right.TryGetFeatureValue("trigger", trigger);
    EXPECT_EQ(trigger, 1.0f);
    bool button = false;
    right.TryGetFeatureValue("primaryButton", button);
    EXPECT_TRUE(button);
    ASSERT_NE(engine::Keyboard::current(), nullptr);
    EXPECT_TRUE((*engine::Keyboard::current())[engine::KeyCode::W].isPressed);

    PlayAt(player, 2.0);
    EXPECT_FALSE(XRDevices::GetDeviceAtNode(XRNode::RightHand).isValid());
    EXPECT_FALSE((*engine::Keyboard::current())[engine::KeyCode::W].isPressed);
    EXPECT_TRUE(XRDevices::GetDeviceAtNode(XRNode::Head).isValid());

    // Played back to an earlier time, the script gives that time's state again, to a new device.
    PlayAt(player, 0.25);
    right = XRDevices::GetDeviceAtNode(XRNode::RightHand);
    ASSERT_TRUE(right.isValid());
    ASSERT_TRUE(right.TryGetFeatureValue("devicePosition", position));
    EXPECT_NEAR(position.z, 0.25f, 1e-6f);
    ASSERT_TRUE(right.TryGetFeatureValue("trigger", trigger));
    EXPECT_EQ(trigger, 0.0f);
    PlayAt(player, 1.25);
    right.TryGetFeatureValue("trigger", trigger);
    EXPECT_EQ(trigger, 1.0f);
    EXPECT_TRUE((*engine::Keyboard::current())[engine::KeyCode::W].isPressed);
}

TEST(InputScriptParse, MistakesNameTheirPlace) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"[]", "script"},
        {R"({"devices": {"hand": {}}})", "devices.hand"},
        {R"({"keyframes": [{"head": {}}]})", "keyframes[0].time"},
        {R"({"devices": {"head": {}}, "keyframes": [{"time": 1}, {"time": 0.5}]})", "keyframes[1].time"},
        {R"({"keyframes": [{"time": 0, "left": {}}]})", "keyframes[0].left"},
        {R"({"devices": {"left": {}}, "keyframes": [{"time": 0, "left": {"rotation": [0, 0, 0, 0]}}]})",
         "keyframes[0].left.rotation"},
        {R"({"devices": {"left": {}}, "keyframes": [{"time": 0, "left": {"grip": "full"}}]})",
         "keyframes[0].left.grip"},
        {R"({"keyframes": [{"time": 0, "keys": {"nosuchkey": true}}]})", "keyframes[0].keys.nosuchkey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error));
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    }
}

TEST(InputScriptParse, HostileScriptsAreRefusedWithTheirPlace) {
    auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    const struct {
        const char* what;
        std::string text;
        const char* error;  // the start of the message
    } cases[] = {
        {"a name that is not a string", R"({"devices": {"head": {"name": 5}}})",
         "devices.head.name: expected a string"},
        {"a manufacturer that is not a string", R"({"devices": {"left": {"manufacturer": []}}})",
         "devices.left.manufacturer"},
        {"subsystems past an int", R"({"inputSubsystems": 4294967297})",
         "inputSubsystems: expected a whole number"},
        {"negative subsystems", R"({"inputSubsystems": -1})", "inputSubsystems"},
        {"deep under devices", R"({"devices": {"head": )" + nested(100000) + "}}",
         "script: line 1, column 276: lists and objects nested deeper"},
        {"deep under keyframes", R"({"keyframes": [{"time": 0, "notes": )" + nested(300) + "}]}",
         "script: line 1, column 290: lists and objects nested deeper"},
        {"a key given twice", R"({"keyframes": [], "keyframes": [{"time": 0}]})",
         "script: line 1, column 19: the key \"keyframes\" appears twice"},
        {"a number too large", R"({"refreshRate": 1e400})", "script: line 1, column 17: a number too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
}  // namespace tovek_play
