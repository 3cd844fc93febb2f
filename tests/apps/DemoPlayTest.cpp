#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/tovek-play/PlaySession.h"
#include "apps/tovek-play/RegisterAllTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/PersistentSettings.h"
#include "engine/data/ProjectSettingsFile.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/apps/PlayTestSupport.h"
#include "tovek/game/DemoCube.h"
#include "tovek/game/DemoScript.h"
#include "tovek/game/VRAutoApplyScale.h"
#include "tovek/game/VRSpecialAttackManager.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"

namespace tovek_play {
namespace {

using nlohmann::json;

using testing::ResetProcessState;

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("tovek-play-" + std::to_string(::getpid()) + "-" + name);
}

// The default run (no scene, no script): the whole game from the height form on
// demo/play-through.json, once for the suite, with a trace and a settings file of its own.
class DemoPlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tracePath = TempFile("trace.jsonl");
        settingsPath = TempFile("settings.json");
        std::filesystem::remove(settingsPath);
        engine::PersistentSettings::SetFile(settingsPath);
        PlayOptions options;
        options.trace = tracePath.string();
        options.logLevel = engine::LogLevel::Off;
        result = new PlayResult(Play(options));
        ResetProcessState();
    }
    static void TearDownTestSuite() {
        delete result;
        result = nullptr;
        engine::PersistentSettings::SetFile({});
        std::filesystem::remove(tracePath);
        std::filesystem::remove(settingsPath);
    }
    void TearDown() override { ResetProcessState(); }

    static PlayResult* result;
    static std::filesystem::path tracePath;
    static std::filesystem::path settingsPath;
};

PlayResult* DemoPlayTest::result = nullptr;
std::filesystem::path DemoPlayTest::tracePath;
std::filesystem::path DemoPlayTest::settingsPath;

// 1.6 m (the scripted head over a calibration rig at the floor) over the avatar's 1.5 m eyes.
const float cScaleFactor = 1.6f / 1.5f;

// Figures worked out from the script at the default 1/72 s frame:
// - it ends at 26.5 s and runs 1 s more: 27.5 x 72 = 1980 frames;
// - Confirm is let go at 6.2 s (frame 447): the demo scene loads at that frame's end and, with no
//   factor stored, asks for "Ostrevin" at once, which loads at the end of the next frame;
//   Continue, let go at 8.7 s (frame 627), brings the demo scene back;
// - the right controller reports (2, 1, 1) m/s through the release at 13.1 s, and items are
//   thrown at twice the hand's speed: 2 x sqrt(6) = 4.899 m/s;
// - mana stays capped at 100 until the first launch, which pays 40 in the first frame to see the
//   19.6 s release (19.6 x 72 = 1411.2, so frame 1412); 2 per second comes back over the
//   remaining 1980 - 1412 frames and the second launch pays 40: 20 + 2 x 568 / 72 = 35.78.
TEST_F(DemoPlayTest, DefaultRunPlaysTheWholeGameFromTheHeightForm) {
    ASSERT_EQ(result->exitCode, 0) << result->error;
    EXPECT_EQ(result->scene, "Height Form");
    const PlaySummary& summary = result->summary;
    EXPECT_EQ(summary.frames, 1980);
    EXPECT_EQ(summary.scenes, (std::vector<std::string>{"Height Form", "002 Demo2 - scene", "Ostrevin",
                                                        "002 Demo2 - scene"}));
    EXPECT_EQ(summary.uiClicks, (std::vector<std::string>{"Key Backspace", "Key Backspace", "Key 8", "Key 0",
                                                          "Confirm", "Continue"}));
    EXPECT_EQ(summary.grabs, std::vector<std::string>{"Ball"});
    ASSERT_EQ(summary.throws.size(), 1u);
    EXPECT_EQ(summary.throws[0].item, "Ball");
    EXPECT_NEAR(summary.throws[0].speed, 4.899f, 0.02f);
    EXPECT_EQ(summary.drops, 0);
    EXPECT_EQ(summary.attacksLaunched, 2);
    EXPECT_EQ(summary.enemiesAtStart, 1);
    EXPECT_EQ(summary.enemiesDestroyed, 1);
    ASSERT_TRUE(summary.hasAttackManager);
    EXPECT_NEAR(summary.finalMana, 35.78f, 0.01f);

    const std::string text = summary.Format();
    for (const char* line :
         {"scenes: Height Form > 002 Demo2 - scene > Ostrevin > 002 Demo2 - scene\n", "grabs: 1 (Ball)\n",
          "throws: 1 (Ball at 4.90 m/s)\n", "enemies destroyed: 1 of 1\n", "final mana: 35.78\n",
          "stored: userheight \"180\", VR_ScaleFactor 1.07, LocomotionSelection 1, HandSelection 2\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    }
}

TEST_F(DemoPlayTest, TheSettingsFileHoldsWhatTheFlowWroteAndTheChoicesMadeBefore) {
    std::ifstream file(settingsPath);
    const json stored = json::parse(file, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    // The height as typed, the factor calibration stored, and the script's earlier choices, which
    // saving the height form kept: nothing else.
    EXPECT_EQ(stored.size(), 3u) << stored.dump();
    EXPECT_EQ(stored["strings"], json({{"userheight", "180"}}));
    EXPECT_EQ(stored["ints"], json({{"HandSelection", 2}, {"LocomotionSelection", 1}}));
    ASSERT_EQ(stored["floats"].size(), 1u) << stored.dump();
    EXPECT_FLOAT_EQ(stored["floats"]["VR_ScaleFactor"].get<float>(), cScaleFactor);
}

TEST_F(DemoPlayTest, TraceHasAHeaderAndOneLinePerFrameWithTheRigHandsItemsAndEvents) {
    std::ifstream file(tracePath);
    std::vector<json> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(json::parse(line, nullptr, false));
        ASSERT_FALSE(lines.back().is_discarded()) << "line " << lines.size() << ": " << line;
    }
    ASSERT_EQ(lines.size(), 1981u);
    const json header = lines.front();
    EXPECT_EQ(header["scene"], "Height Form");
    EXPECT_NEAR(header["dt"].get<double>(), 1.0 / 72, 1e-7);
    EXPECT_EQ(header["frames"], 1980);
    EXPECT_NE(header["script"].get<std::string>().find(cDefaultScript), std::string::npos);
    lines.erase(lines.begin());
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_NEAR(lines[71]["time"].get<double>(), 1.0, 1e-4);
    // The form and the calibration scene have no player body.
    EXPECT_FALSE(lines[0].contains("rig"));
    EXPECT_FALSE(lines[500].contains("rig"));

    // The stick is forward in the frames that see 9.5 s up to before 10.85 s: frames 684 to 781,
    // 98 frames of 1.5 m/s / 72.
    const json& walked = lines.back();
    EXPECT_NEAR(walked["rig"][2].get<double>(), 98 * 1.5 / 72, 2e-3);
    EXPECT_NEAR(walked["rig"][0].get<double>(), 0.0, 1e-3);
    for (const char* key : {"head", "left", "right", "headRotation", "leftRotation", "rightRotation"}) {
        EXPECT_EQ(walked[key].size(), 3u) << key;
    }

    // The ball, where it is and which hand holds it, from the frame it is there; held from the
    // squeeze at 12 s (frame 864) to the release at 13.1 s (frame 944).
    auto ball = [&](int frame) -> json {
        for (const json& item : lines[frame - 1]["items"]) {
            if (item["item"] == "Ball") {
                return item;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(ball(863).is_object());
    EXPECT_FALSE(ball(863).contains("hand"));
    for (int frame : {865, 898, 943}) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(ball(frame)["hand"], "right");
        EXPECT_EQ(ball(frame)["position"].size(), 3u);
        EXPECT_EQ(lines[frame - 1]["rightGrip"], 1.0);
    }
    EXPECT_FALSE(ball(945).contains("hand"));
    EXPECT_TRUE(ball(945)["position"].is_array());

    // Each event once, in the frame it happened.
    std::vector<std::string> events;
    for (const json& line : lines) {
        for (const json& event : line["events"]) {
            events.push_back(event["event"].get<std::string>() + " " + event["item"].get<std::string>());
        }
    }
    const std::vector<std::string> expected = {"grabbed Ball", "released Ball", "thrown Ball"};
    for (const std::string& event : expected) {
        EXPECT_EQ(std::count(events.begin(), events.end(), event), 1) << event;
    }
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.starts_with("attack launched"); }),
              2);
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.starts_with("destroyed"); }),
              1);
}

// The same run stepped here, to look into each scene as the player goes through it.
TEST_F(DemoPlayTest, TheFormTakesTheHeightAndCalibrationStoresTheFactorWithItsStatus) {
    testing::SteppedPlay play("Height Form", cDefaultScript);
    ASSERT_TRUE(play.loaded()) << play.error();
    for (const engine::LogEntry& entry : play.loadLog()) {
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
    }
    const auto field = [](const char* path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        return object != nullptr ? object->GetComponent<engine::InputField>() : nullptr;
    };
    const auto activeScene = [] { return engine::SceneManager::GetActiveScene().name; };
    const auto avatarScale = [] {
        engine::GameObject* avatar = engine::GameObject::Find("Avatar");
        return avatar != nullptr ? avatar->transform()->localScale().x : -1.0f;
    };
    const testing::Moment moments[] = {
        {0.4, "the form shows the stored height",
         [&] {
             ASSERT_NE(field("Height"), nullptr);
             EXPECT_EQ(field("Height")->text(), "170");
         }},
        {5.3, "two backspaces and 8, 0 make it 180", [&] { EXPECT_EQ(field("Height")->text(), "180"); }},
        {6.5, "the demo scene sent the player on to calibration",
         [&] {
             EXPECT_EQ(activeScene(), "Ostrevin");
             EXPECT_FALSE(engine::PersistentSettings::HasKey("VR_ScaleFactor"));
             ASSERT_NE(field("Height"), nullptr);
             EXPECT_EQ(field("Height")->text(), "180") << "the calibration screen's own prefill";
             EXPECT_FLOAT_EQ(avatarScale(), 1.0f) << "no factor yet, and no reload of the scene itself";
         }},
        {7.6, "holding Y calibrated",
         [&] {
             engine::GameObject* status = engine::GameObject::Find("Status");
             ASSERT_NE(status, nullptr);
             EXPECT_EQ(status->GetComponent<engine::Text>()->text, "Calibrated: 1.07");
             EXPECT_FLOAT_EQ(avatarScale(), cScaleFactor);
             EXPECT_FLOAT_EQ(engine::PersistentSettings::GetFloat("VR_ScaleFactor"), cScaleFactor);
         }},
        {9.0, "Continue went on to the demo scene, whose avatar takes the factor",
         [&] {
             EXPECT_EQ(activeScene(), "002 Demo2 - scene");
             EXPECT_FLOAT_EQ(avatarScale(), cScaleFactor);
         }},
    };
    play.Run(moments);
    EXPECT_EQ(play.Summary().enemiesDestroyed, 1);
}

TEST_F(DemoPlayTest, ASecondRunStartsInTheDemoSceneWithoutCalibration) {
    // The suite's runs left the factor stored; no script is needed to see where the run goes.
    ASSERT_TRUE(engine::PersistentSettings::HasKey("VR_ScaleFactor"));
    PlayOptions options;
    options.scene = "002 Demo2 - scene";
    options.seconds = 0.5f;
    options.logLevel = engine::LogLevel::Off;
    const PlayResult second = Play(options);
    ASSERT_EQ(second.exitCode, 0) << second.error;
    EXPECT_EQ(second.summary.scenes, std::vector<std::string>{"002 Demo2 - scene"});
}

TEST_F(DemoPlayTest, DemoSceneLoadsWithoutWarningsAndHoldsWhatTheGameNeeds) {
    engine::LoadProjectSettings();
    RegisterAllTypes(engine::TypeRegistry::Global());
    engine::World world;
    engine::LogCapture log;
    ASSERT_TRUE(world.GetSystem<engine::SceneManager>().LoadNow("002 Demo2 - scene"));
    for (const engine::LogEntry& entry : log.entries()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }

    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->transform()->parent()->gameObject()->name(), "TrackingSpace");
    const std::vector<Tovek::Grabber*> grabbers = world.FindObjectsOfType<Tovek::Grabber>();
    EXPECT_EQ(grabbers.size(), 2u);
    // Items of every hold physics.
    std::vector<Tovek::GrabPhysics> holds;
    for (const Tovek::Grabbable* item : world.FindObjectsOfType<Tovek::Grabbable>()) {
        if (std::find(holds.begin(), holds.end(), item->GrabPhysics) == holds.end()) {
            holds.push_back(item->GrabPhysics);
        }
    }
    EXPECT_EQ(holds.size(), 5u);
    ASSERT_NE(engine::GameObject::FindWithTag("Enemy"), nullptr);
    auto* manager = world.FindObjectOfType<Tovek::VRSpecialAttackManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->attackPrefabs.size(), 4u);
    for (const Tovek::AttackSettings& row : manager->attackPrefabs) {
        EXPECT_TRUE(row.prefab) << static_cast<int>(row.type);
    }
    EXPECT_TRUE(manager->leftUI && manager->rightUI);
    auto* demo = world.FindObjectOfType<Tovek::DemoScript>();
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(demo->LabelToUpdate && demo->DemoLauncher && demo->JoystickText && demo->AmmoObject &&
                demo->ItemsHolder);
    EXPECT_EQ(demo->ItemsHolder->gameObject()->GetComponentsInChildren<Tovek::Grabbable>().size(), 4u);
    EXPECT_EQ(world.FindObjectsOfType<Tovek::DemoCube>().size(), 2u);
    ASSERT_NE(world.FindObjectOfType<Tovek::VRAutoApplyScale>(), nullptr);
    world.Quit();
}

TEST_F(DemoPlayTest, ARunThatCannotStartSaysWhyWithItsExitCode) {
    const std::filesystem::path badScript = TempFile("bad-script.json");
    std::ofstream(badScript) << R"({"keyframes": [{"head": {}}]})";
    struct Case {
        const char* what;
        PlayOptions options;
        int exitCode;
        const char* errorPart;
    };
    PlayOptions missingScene;
    missingScene.scene = "No Such Scene";
    PlayOptions unreadableScript;
    unreadableScript.script = TempFile("absent.json").string();
    PlayOptions malformedScript;
    malformedScript.script = badScript.string();
    PlayOptions endlessRun;
    endlessRun.scene = "Empty";
    endlessRun.seconds = 3e7f;  // 2.16e9 frames at 1/72 s
    const std::filesystem::path farScript = TempFile("far-script.json");
    std::ofstream(farScript) << R"({"keyframes": [{"time": 0}, {"time": 1e30}]})";
    PlayOptions endlessScript;
    endlessScript.scene = "Empty";
    endlessScript.script = farScript.string();
    const std::filesystem::path badSettings = TempFile("bad-settings.json");
    std::ofstream(badSettings) << R"({"settings": {"userheight": [180]}, "keyframes": []})";
    PlayOptions malformedSettings;
    malformedSettings.script = badSettings.string();
    PlayOptions unwritableTrace;
    unwritableTrace.scene = "Empty";
    unwritableTrace.trace = "/nonexistent-folder/trace.jsonl";
    // clang-format off
    const Case cases[] = {
        {.what = "missing scene", .options = missingScene, .exitCode = 1, .errorPart = "No Such Scene"},
        {.what = "unreadable script", .options = unreadableScript, .exitCode = 2,
         .errorPart = "cannot be read"},
        {.what = "malformed script", .options = malformedScript, .exitCode = 2,
         .errorPart = "keyframes[0].time"},
        {.what = "a stored setting of no known kind", .options = malformedSettings, .exitCode = 2,
         .errorPart = "settings.userheight"},
        {.what = "unwritable trace", .options = unwritableTrace, .exitCode = 2, .errorPart = "trace.jsonl"},
        {.what = "more frames than an int holds", .options = endlessRun, .exitCode = 2,
         .errorPart = "more than 2147483647 frames"},
        {.what = "a script longer than an int of frames", .options = endlessScript, .exitCode = 2,
         .errorPart = "more than 2147483647 frames"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        const PlayResult outcome = Play(c.options);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_NE(outcome.error.find(c.errorPart), std::string::npos) << outcome.error;
        ResetProcessState();
    }
    std::filesystem::remove(badScript);
    std::filesystem::remove(badSettings);
    std::filesystem::remove(farScript);
}

}  // namespace
}  // namespace tovek_play
