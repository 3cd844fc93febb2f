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
#include "engine/data/ProjectSettingsFile.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "tovek/game/VRSpecialAttackManager.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"

namespace tovek_play {
namespace {

using nlohmann::json;

void ResetProcessState() {
    engine::Resources::UnloadAll();
    engine::ProjectSettings::Reset();
    engine::LayerMask::ResetNames();
    engine::Tags::Reset();
}

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("tovek-play-" + std::to_string(::getpid()) + "-" + name);
}

// The default play-through (demo/play-through.json) runs once for the suite, with a trace.
class DemoPlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tracePath = TempFile("trace.jsonl");
        PlayOptions options;
        options.trace = tracePath.string();
        options.logLevel = engine::LogLevel::Off;
        result = new PlayResult(Play(options));
        ResetProcessState();
    }
    static void TearDownTestSuite() {
        delete result;
        result = nullptr;
        std::filesystem::remove(tracePath);
    }
    void TearDown() override { ResetProcessState(); }

    static PlayResult* result;
    static std::filesystem::path tracePath;
};

PlayResult* DemoPlayTest::result = nullptr;
std::filesystem::path DemoPlayTest::tracePath;

// Figures worked out from the script at the default 1/72 s frame:
// - it ends at 17.5 s and runs 1 s more: 18.5 x 72 = 1332 frames;
// - the right controller reports (2, 1, 1) m/s through the release at 4.1 s, and items are thrown
//   at twice the hand's speed: 2 x sqrt(6) = 4.899 m/s;
// - mana stays capped at 100 until the first launch, which pays 40 in the first frame to see the
//   10.6 s release (10.6 x 72 = 763.2, so frame 764); 2 per second comes back over the remaining
//   1332 - 764 frames and the second launch pays 40: 20 + 2 x 568 / 72 = 35.78.
TEST_F(DemoPlayTest, DefaultPlayThroughGrabsThrowsAndDestroysTheEnemy) {
    ASSERT_EQ(result->exitCode, 0) << result->error;
    EXPECT_EQ(result->scene, "002 Demo2 - scene");
    const PlaySummary& summary = result->summary;
    EXPECT_EQ(summary.frames, 1332);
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
    EXPECT_NE(text.find("grabs: 1 (Ball)"), std::string::npos) << text;
    EXPECT_NE(text.find("throws: 1 (Ball at 4.90 m/s)"), std::string::npos) << text;
    EXPECT_NE(text.find("enemies destroyed: 1 of 1"), std::string::npos) << text;
    EXPECT_NE(text.find("final mana: 35.78"), std::string::npos) << text;
}

TEST_F(DemoPlayTest, TraceHasOneLinePerFrameWithTheRigHandsAndHeldItem) {
    std::ifstream file(tracePath);
    std::vector<json> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(json::parse(line, nullptr, false));
        ASSERT_FALSE(lines.back().is_discarded()) << "line " << lines.size() << ": " << line;
    }
    ASSERT_EQ(lines.size(), 1332u);
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_NEAR(lines[71]["time"].get<double>(), 1.0, 1e-4);

    // The stick is forward in the frames that see 0.5 s up to before 1.85 s: frames 36 to 133, 98
    // frames of 1.5 m/s / 72.
    const json& walked = lines.back();
    EXPECT_NEAR(walked["rig"][2].get<double>(), 98 * 1.5 / 72, 2e-3);
    EXPECT_NEAR(walked["rig"][0].get<double>(), 0.0, 1e-3);
    for (const char* key : {"head", "left", "right"}) {
        EXPECT_TRUE(walked[key].is_array()) << key;
    }

    // Held from the squeeze at 3 s (frame 216) to the release at 4.1 s (frame 296).
    EXPECT_TRUE(lines[214]["held"].empty());
    for (int frame : {217, 250, 295}) {
        SCOPED_TRACE(frame);
        const json& held = lines[frame - 1]["held"];
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(held[0]["hand"], "right");
        EXPECT_EQ(held[0]["item"], "Ball");
        EXPECT_EQ(held[0]["position"].size(), 3u);
    }
    EXPECT_TRUE(lines[296]["held"].empty());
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
    // Items of four different hold physics.
    std::vector<Tovek::GrabPhysics> holds;
    for (const Tovek::Grabbable* item : world.FindObjectsOfType<Tovek::Grabbable>()) {
        if (std::find(holds.begin(), holds.end(), item->GrabPhysics) == holds.end()) {
            holds.push_back(item->GrabPhysics);
        }
    }
    EXPECT_EQ(holds.size(), 4u);
    ASSERT_NE(engine::GameObject::FindWithTag("Enemy"), nullptr);
    auto* manager = world.FindObjectOfType<Tovek::VRSpecialAttackManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->attackPrefabs.size(), 4u);
    for (const Tovek::AttackSettings& row : manager->attackPrefabs) {
        EXPECT_TRUE(row.prefab) << static_cast<int>(row.type);
    }
    EXPECT_TRUE(manager->leftUI && manager->rightUI);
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
    PlayOptions unwritableTrace;
    unwritableTrace.scene = "Empty";
    unwritableTrace.trace = "/nonexistent-folder/trace.jsonl";
    const Case cases[] = {
        {"missing scene", missingScene, 1, "No Such Scene"},
        {"unreadable script", unreadableScript, 2, "cannot be read"},
        {"malformed script", malformedScript, 2, "keyframes[0].time"},
        {"unwritable trace", unwritableTrace, 2, "trace.jsonl"},
        {"more frames than an int holds", endlessRun, 2, "more than 2147483647 frames"},
        {"a script longer than an int of frames", endlessScript, 2, "more than 2147483647 frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        const PlayResult result = Play(c.options);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
        ResetProcessState();
    }
    std::filesystem::remove(badScript);
    std::filesystem::remove(farScript);
}

}  // namespace
}  // namespace tovek_play
