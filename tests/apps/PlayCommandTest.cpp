#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "apps/tovek-play/PlaySession.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/Resources.h"

namespace tovek_play {
namespace {

class PlayCommandTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Resources::UnloadAll();
        engine::ProjectSettings::Reset();
        engine::LayerMask::ResetNames();
        engine::Tags::Reset();
        if (!project_.empty()) {
            engine::ProjectPaths::SetRoot(original_);
            std::filesystem::remove_all(project_);
        }
    }

    // A project of its own with the real settings and the given scene files.
    void MakeProject(std::initializer_list<std::pair<const char*, const char*>> scenes) {
        original_ = engine::ProjectPaths::Root();
        project_ =
            std::filesystem::temp_directory_path() / ("tovek-play-project-" + std::to_string(::getpid()));
        std::filesystem::create_directories(project_ / "scenes");
        std::filesystem::create_directories(project_ / "resources");
        std::filesystem::create_directories(project_ / "project");
        std::filesystem::copy_file(original_ / "project" / "ProjectSettings.json",
                                   project_ / "project" / "ProjectSettings.json");
        for (const auto& [name, text] : scenes) {
            std::ofstream(project_ / "scenes" / (std::string(name) + ".json")) << text;
        }
        engine::ProjectPaths::SetRoot(project_);
    }

    std::filesystem::path original_;
    std::filesystem::path project_;
};

// Every shipped scene with its play-through: nothing in the scene file is unknown or malformed,
// and no script key is mistyped.
TEST_F(PlayCommandTest, EveryShippedSceneLoadsCleanlyAndPlaysItsScriptUnderStrict) {
    const struct {
        const char* scene;
        const char* script;
    } runs[] = {
        {"002 Demo2 - scene", "demo/play-through.json"},
        {"002 Demo2 - scene", "demo/hand-poses.json"},
        {"Empty", nullptr},
        {"Firing Range", "demo/firing-range.json"},
        {"Locomotion Room", "demo/locomotion-room.json"},
        {"Movement", "demo/movement.json"},
        {"Pointer UI", "demo/pointer-ui.json"},
        {"Props Workshop", "demo/props-workshop.json"},
        {"Snap Zones", "demo/snap-zones.json"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.scene);
        PlayOptions options;
        options.scene = run.scene;
        options.script = run.script != nullptr ? (engine::ProjectPaths::Root() / run.script).string() : "";
        options.strict = true;
        options.logLevel = engine::LogLevel::Off;
        const PlayResult result = Play(options);
        EXPECT_EQ(result.exitCode, 0) << result.error;
        TearDown();
    }
}

TEST_F(PlayCommandTest, StrictEndsARunWhoseSceneOrScriptHasMistakes) {
    MakeProject({{"Typo", R"({"objects": [{"name": "Box", "components": [{"type": "Rigidbdy"}]}]})"},
                 {"Clean", R"({"objects": [{"name": "Box", "components": [{"type": "Rigidbody"}]}]})"}});
    const std::filesystem::path script = project_ / "noted.json";
    std::ofstream(script) << R"({"note": "a slip for notes", "keyframes": [{"time": 0.1}]})";
    const struct {
        const char* what;
        const char* scene;
        bool withScript;
        bool strict;
        int exitCode;
        const char* error;
    } cases[] = {
        {"an unknown type", "Typo", false, true, 1, "scene 'Typo' loaded with 1 mistake (--strict)"},
        {"an unknown type, not strict", "Typo", false, false, 0, ""},
        {"a script warning", "Clean", true, true, 2, "noted.json has 1 warning (--strict)"},
        {"a script warning, not strict", "Clean", true, false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayOptions options;
        options.scene = c.scene;
        options.script = c.withScript ? script.string() : "";
        options.strict = c.strict;
        options.frames = 2;
        engine::LogCapture log;
        const PlayResult result = Play(options);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        // The mistake itself is logged either way.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1);
    }
}

TEST_F(PlayCommandTest, AMissingSceneNamesTheNearestAndListsTheScenes) {
    MakeProject({{"Snap Zones", R"({"objects": []})"}, {"Empty", R"({"objects": []})"}});
    PlayOptions options;
    options.scene = "Snap Zone";
    options.logLevel = engine::LogLevel::Off;
    engine::LogCapture log;
    const PlayResult result = Play(options);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.error,
              "scene 'Snap Zone' could not be loaded; did you mean 'Snap Zones'? The scenes in " +
                  (project_ / "scenes").string() + " are: Empty, Snap Zones");
}

TEST_F(PlayCommandTest, ATraceThatCannotBeWrittenFailsTheRun) {
    PlayOptions options;
    options.scene = "Empty";
    options.trace = "/dev/full";
    options.frames = 500;
    engine::LogCapture log;
    const PlayResult result = Play(options);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(
        result.error.rfind("the trace file '/dev/full' could not be written (No space left on device)", 0),
        0u)
        << result.error;
    // It stops at the first write that fails rather than playing on untraced.
    EXPECT_LT(result.summary.frames, 500);
}

TEST_F(PlayCommandTest, AFrameTimeAboveTheProjectsMaximumIsSaid) {
    PlayOptions options;
    options.scene = "Empty";
    options.deltaTime = 1.0f;
    options.frames = 3;
    engine::LogCapture log;
    const PlayResult result = Play(options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(log.CountContaining("--dt 1.0000 s is above the project's maximum frame time of 0.3333 s"), 1);
    // Three clamped frames.
    EXPECT_NEAR(result.summary.seconds, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace tovek_play
