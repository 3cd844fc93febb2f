/*
 * Tests how JSON input scripts are parsed, loaded from files and played into the engine's devices,
 * keyboard and stored settings. Playback tests apply the script's state for a time and then step
 * the world, so that the frame sees it. Parsing tests feed small texts to the parser and compare
 * the start of each error, which names the place of the mistake, or the list of warnings. Loading
 * tests do the same with files, where the message also begins with the path. Tests that write to
 * disk put the process id in the names they use.
 */
#include "apps/tovek-play/InputScript.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/data/PersistentSettings.h"
#include "engine/input/DesktopInput.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/WorldFixture.h"

namespace tovek_play {
namespace {

using engine::Vector3;
using engine::XRDevices;
using engine::XRNode;

// The keyframes leave values out on purpose: the head appears only at time 0 and must last to the
// end, while the right device moves, presses its button and finally disconnects.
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
        // The script has to be applied before the step, or the frame would still see the earlier
        // input. The step is 0.02 s whatever the scripted time, which lets a test jump forward or
        // back.
        player.Apply(time);
        world->Step(0.02f);
    }
};

TEST_F(InputScriptTest, PosesInterpolateAndOtherValuesHold) {
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(cScript, error);
    ASSERT_TRUE(script) << error;
    // No duration is written in the script; it comes out as the time of the last keyframe.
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

    // Time 1.5 lies past the second keyframe, so the trigger and button hold the values given
    // there. The device handle fetched at 0.5 still reads the new values.
    PlayAt(player, 1.5);
    right.TryGetFeatureValue("trigger", trigger);
    EXPECT_EQ(trigger, 1.0f);
    bool button = false;
    right.TryGetFeatureValue("primaryButton", button);
    EXPECT_TRUE(button);
    ASSERT_NE(engine::Keyboard::current(), nullptr);
    EXPECT_TRUE((*engine::Keyboard::current())[engine::KeyCode::W].isPressed);

    // A keyframe counts from its exact time: at 2.0 the device is already gone and W released.
    PlayAt(player, 2.0);
    EXPECT_FALSE(XRDevices::GetDeviceAtNode(XRNode::RightHand).isValid());
    EXPECT_FALSE((*engine::Keyboard::current())[engine::KeyCode::W].isPressed);
    // The head has no keyframe after time 0, yet it stays connected.
    EXPECT_TRUE(XRDevices::GetDeviceAtNode(XRNode::Head).isValid());

    // Played back to an earlier time, the script gives that time's state again, to a new device.
    PlayAt(player, 0.25);
    // The handle is fetched again because the earlier one belonged to the device that was
    // disconnected at 2.0.
    right = XRDevices::GetDeviceAtNode(XRNode::RightHand);
    ASSERT_TRUE(right.isValid());
    ASSERT_TRUE(right.TryGetFeatureValue("devicePosition", position));
    EXPECT_NEAR(position.z, 0.25f, 1e-6f);
    ASSERT_TRUE(right.TryGetFeatureValue("trigger", trigger));
    EXPECT_EQ(trigger, 0.0f);
    // Going forward again from 0.25 presses W once more, so the release at time 2 leaves nothing
    // behind.
    PlayAt(player, 1.25);
    right.TryGetFeatureValue("trigger", trigger);
    EXPECT_EQ(trigger, 1.0f);
    EXPECT_TRUE((*engine::Keyboard::current())[engine::KeyCode::W].isPressed);
}

TEST(InputScriptParse, StoredSettingsAreWrittenByTheirKindBeforeTheRun) {
    std::string error;
    const std::optional<InputScript> script = InputScript::Parse(
        R"({"settings": {"userheight": "180", "HandSelection": 2, "VR_ScaleFactor": 1.0, "Old": null}})",
        error);
    ASSERT_TRUE(script) << error;
    // The null entry counts as a setting too: it is kept as an instruction to delete the key.
    ASSERT_EQ(script->settings.size(), 4u);
    EXPECT_TRUE(script->warnings.empty());

    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("tovek-script-settings-" + std::to_string(::getpid()) + ".json");
    // A file left by an earlier run would spoil the later check that nothing was saved.
    std::filesystem::remove(file);
    engine::PersistentSettings::SetFile(file);
    // The key must exist beforehand, or its absence after applying the settings would prove
    // nothing about null.
    engine::PersistentSettings::SetString("Old", "gone");
    engine::PersistentSettings::SetInt("VR_ScaleFactor", 7);
    script->ApplySettings();
    // The quotes decide the kind: "180" is stored as a string, while the bare 2 below is stored as
    // an int.
    EXPECT_EQ(engine::PersistentSettings::GetString("userheight"), "180");
    EXPECT_EQ(engine::PersistentSettings::GetInt("HandSelection"), 2);
    // 1.0 is a float, and replaces a whole number stored under the same name.
    EXPECT_FLOAT_EQ(engine::PersistentSettings::GetFloat("VR_ScaleFactor", -1.0f), 1.0f);
    EXPECT_FALSE(engine::PersistentSettings::HasKey("Old"));
    EXPECT_FALSE(std::filesystem::exists(file)) << "written into the store, not saved";
    // The settings store is shared by the whole process, so it is pointed away from this test's
    // file before other tests use it.
    engine::PersistentSettings::SetFile({});
}

TEST(InputScriptParse, MistakesNameTheirPlace) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Each text holds one mistake, such as a time that runs backwards, a track for a device that
    // was not declared, or an all-zero rotation, which describes no orientation. The number
    // 4294967296 is 2^32, one more than 32 bits can hold.
    const Case cases[] = {
        {.text = "[]", .where = "script"},
        {.text = R"({"devices": {"hand": {}}})", .where = "devices.hand"},
        {.text = R"({"keyframes": [{"head": {}}]})", .where = "keyframes[0].time"},
        {.text = R"({"devices": {"head": {}}, "keyframes": [{"time": 1}, {"time": 0.5}]})",
         .where = "keyframes[1].time"},
        {.text = R"({"keyframes": [{"time": 0, "left": {}}]})", .where = "keyframes[0].left"},
        {.text =
             R"({"devices": {"left": {}}, "keyframes": [{"time": 0, "left": {"rotation": [0, 0, 0, 0]}}]})",
         .where = "keyframes[0].left.rotation"},
        {.text = R"({"devices": {"left": {}}, "keyframes": [{"time": 0, "left": {"grip": "full"}}]})",
         .where = "keyframes[0].left.grip"},
        {.text = R"({"keyframes": [{"time": 0, "keys": {"nosuchkey": true}}]})",
         .where = "keyframes[0].keys.nosuchkey"},
        {.text = R"({"settings": ["userheight"]})", .where = "settings"},
        {.text = R"({"settings": {"flag": true}})", .where = "settings.flag"},
        {.text = R"({"settings": {"big": 4294967296}})", .where = "settings.big"},
        {.text = R"({"devices": {"head": {"nmae": "Mine"}}})",
         .where = "devices.head.nmae: unknown key; did you mean 'name'?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error));
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: the result is 0 when the error begins with the place and npos otherwise.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    }
}

// A mistyped key of a device would otherwise be set as a feature nothing ever reads.
TEST(InputScriptParse, DeviceKeysAreTrackKeysOrKnownUsagesOfTheirType) {
    struct Row {
        // A single "key": value pair, spliced below into a keyframe of the left device.
        const char* entry;
        const char* error;  // the start of the message, after the place
    };
    // clang-format off
    const Row refused[] = {
        {.entry = R"("positon": [0, 1, 0])",
         .error = "not a device key nor a feature usage; did you mean 'position'?"},
        {.entry = R"("Trigger": 1)",
         .error = "not a device key nor a feature usage; did you mean 'trigger'?"},
        {.entry = R"("gripButton": true)",
         .error = "not a device key nor a feature usage (position, rotation"},
        {.entry = R"("devicePosition": [0, 1, 0])", .error = "set the pose and motion with position"},
        {.entry = R"("primaryButton": 1)", .error = "expected a bool: primaryButton is a bool usage"},
        {.entry = R"("trigger": true)", .error = "expected a number: trigger is a float usage"},
        {.entry = R"("primary2DAxis": [0, 1, 0])",
         .error = "expected [x, y]: primary2DAxis is a Vector2 usage"},
    };
    // clang-format on
    for (const auto& c : refused) {
        SCOPED_TRACE(c.entry);
        const std::string text =
            std::string(R"({"devices": {"left": {}}, "keyframes": [{"time": 0, "left": {)") + c.entry +
            "}}]}";
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, error));
        // The expected text must begin right after the first ": ", which ends the place. If it is
        // missing, the left side is npos and can't equal the right side, even when there is no ":
        // " either and npos + 2 wraps to 1.
        EXPECT_EQ(error.find(c.error), error.find(": ") + 2) << error;
    }
    std::string error;
    // The accepted counterpart, with one entry for each kind of value: numbers, a bool and an [x,
    // y] pair. The whole number 1 is fine for grip; a float usage does not need a decimal point.
    EXPECT_TRUE(InputScript::Parse(R"({"devices": {"left": {}}, "keyframes": [{"time": 0, "left": {
        "grip": 1, "thumbTouch": 0.5, "menuButton": true, "secondary2DAxis": [0, 1]}}]})",
                                   error))
        << error;
}

TEST(InputScriptParse, UnknownTopLevelKeysAreWarnedAboutNotesAreNot) {
    std::string error;
    std::optional<InputScript> script =
        InputScript::Parse(R"({"notes": "why", "keyframe": [], "refreshrate": 90})", error);
    ASSERT_TRUE(script) << error;
    // Unlike a mistyped device key, these don't stop the parse. The comparison covers the number,
    // order and full text of the warnings, so it also shows that "notes" adds none.
    EXPECT_EQ(script->warnings, (std::vector<std::string>{
                                    "keyframe: an unknown key, ignored; did you mean 'keyframes'?",
                                    "refreshrate: an unknown key, ignored; did you mean 'refreshRate'?"}));
}

TEST(InputScriptLoad, FilesThatAreNotScriptsSayWhereOrWhy) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tovek-script-" + std::to_string(::getpid()));
    // Creates the test's folder and, inside it, a directory with a script's name for the case that
    // tries to load a folder.
    std::filesystem::create_directories(folder / "folder.json");
    struct Case {
        const char* file;
        // Null means no file is written, which suits the folder and the absent file. An empty
        // string still creates a file, of zero length.
        const char* text;
        const char* error;  // after "<file>: "
    };
    // clang-format off
    const Case cases[] = {
        {.file = "truncated.json", .text = "{\n  \"keyframes\": [\n",
         .error = "line 3, column 1: syntax error"},
        {.file = "comma.json", .text = "{\"notes\": 1,}", .error = "line 1, column 13: syntax error"},
        {.file = "empty.json", .text = "", .error = "line 1, column 1: syntax error"},
        {.file = "folder.json", .text = nullptr,
         .error = "the file cannot be read (it is a folder, not a file)"},
        {.file = "absent.json", .text = nullptr,
         .error = "the file cannot be read (No such file or directory)"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = folder / c.file;
        if (c.text != nullptr) {
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before Load opens the file.
            std::ofstream(file) << c.text;
        }
        std::string error;
        EXPECT_FALSE(InputScript::Load(file, error));
        EXPECT_EQ(error.rfind(file.string() + ": " + c.error, 0), 0u) << error;
    }
    std::filesystem::remove_all(folder);
}

TEST(InputScriptParse, HostileScriptsAreRefusedWithTheirPlace) {
    // Builds balanced lists, so nested(2) is [[]]. Both deep cases fail at the 257th level: under
    // devices two objects surround the lists and the first bracket is at column 22, so column 276
    // is the 255th bracket; under keyframes three levels surround them and column 290 is the 254th
    // bracket from column 37.
    auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    struct Case {
        const char* what;
        // An owning string, because the nested cases are put together at run time.
        std::string text;
        const char* error;  // the start of the message
    };
    // clang-format off
    const Case cases[] = {
        {.what = "a name that is not a string", .text = R"({"devices": {"head": {"name": 5}}})",
         .error = "devices.head.name: expected a string"},
        {.what = "a manufacturer that is not a string",
         .text = R"({"devices": {"left": {"manufacturer": []}}})", .error = "devices.left.manufacturer"},
        {.what = "subsystems past an int", .text = R"({"inputSubsystems": 4294967297})",
         .error = "inputSubsystems: expected a whole number"},
        {.what = "negative subsystems", .text = R"({"inputSubsystems": -1})", .error = "inputSubsystems"},
        {.what = "deep under devices", .text = R"({"devices": {"head": )" + nested(100000) + "}}",
         .error = "script: line 1, column 276: lists and objects nested deeper"},
        {.what = "deep under keyframes",
         .text = R"({"keyframes": [{"time": 0, "notes": )" + nested(300) + "}]}",
         .error = "script: line 1, column 290: lists and objects nested deeper"},
        {.what = "a key given twice", .text = R"({"keyframes": [], "keyframes": [{"time": 0}]})",
         .error = "script: line 1, column 19: the key \"keyframes\" appears twice"},
        {.what = "a number too large", .text = R"({"refreshRate": 1e400})",
         .error = "script: line 1, column 17: a number too large"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Traces the short description instead of the text, which for one case is over 200000
        // characters long.
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
}  // namespace tovek_play
