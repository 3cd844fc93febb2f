/*
 * Runs whole plays through Play and checks the exit code, the error text, the log and the summary
 * that come back. The fixture keeps stored settings in a temporary file, and tests that need
 * broken or special scenes switch the project root to a temporary project first. Both are undone
 * in TearDown, along with the process-wide state a play leaves. Tests that run many scenes in a
 * loop also clear that state after each play, so that one scene cannot affect the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/tovek-play/InputScript.h"
#include "apps/tovek-play/PlaySession.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "engine/data/PersistentSettings.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/Resources.h"

namespace tovek_play {
namespace {

// Clears what the engine holds per process rather than per world. A later play then loads its
// resources, settings and names afresh instead of finding those of the play before.
void ResetProcessState() {
    engine::Resources::UnloadAll();
    engine::ProjectSettings::Reset();
    engine::LayerMask::ResetNames();
    engine::Tags::Reset();
}

class PlayCommandTest : public ::testing::Test {
protected:
    // The player's stored settings stay out of the runs and the runs out of them.
    void SetUp() override {
        // The process id keeps test processes that run side by side from sharing one file. Tests
        // in the same process reuse the name, which works because TearDown deletes the file.
        settings_ = std::filesystem::temp_directory_path() /
                    ("tovek-play-settings-" + std::to_string(::getpid()) + ".json");
        engine::PersistentSettings::SetFile(settings_);
    }
    void TearDown() override {
        ResetProcessState();
        engine::PersistentSettings::SetFile({});
        // A run that stored nothing leaves no file; remove then returns false and does not throw.
        std::filesystem::remove(settings_);
        // Only MakeProject fills this path. While it is empty the root was never switched and
        // original_ is empty too, so there is nothing to put back.
        if (!project_.empty()) {
            engine::ProjectPaths::SetRoot(original_);
            // remove_all deletes the resources link itself and does not follow it, so the real
            // resources stay.
            std::filesystem::remove_all(project_);
        }
    }

    // A project of its own with the real settings and the given scene files.
    void MakeProject(std::initializer_list<std::pair<const char*, const char*>> scenes) {
        // Saved before SetRoot below replaces it, since TearDown and some tests need the real
        // root. Call this at most once a test: a second call would save the temporary root here,
        // and then throw because the resources link already exists.
        original_ = engine::ProjectPaths::Root();
        project_ =
            std::filesystem::temp_directory_path() / ("tovek-play-project-" + std::to_string(::getpid()));
        std::filesystem::create_directories(project_ / "scenes");
        // Linked, not copied, so scenes find the real resources at no cost in time or space.
        std::filesystem::create_directory_symlink(original_ / "resources", project_ / "resources");
        std::filesystem::create_directories(project_ / "project");
        std::filesystem::copy_file(original_ / "project" / "ProjectSettings.json",
                                   project_ / "project" / "ProjectSettings.json");
        for (const auto& [name, text] : scenes) {
            // The name becomes the file name, so "Typo" is written to scenes/Typo.json. The stream
            // is a temporary that closes at the end of the statement, so the text is on disk
            // before a play reads it.
            std::ofstream(project_ / "scenes" / (std::string(name) + ".json")) << text;
        }
        engine::ProjectPaths::SetRoot(project_);
    }

    std::filesystem::path original_;
    // Empty until MakeProject runs; TearDown uses that to tell whether a project was made.
    std::filesystem::path project_;
    std::filesystem::path settings_;
};

TEST_F(PlayCommandTest, EveryShippedSceneLoadsCleanlyAndEveryScriptReadsWithoutWarnings) {
    const std::filesystem::path root = engine::ProjectPaths::Root();
    const std::vector<std::string> scenes = ListScenes(root);
    // Guards the loop below, which would pass without checking anything if no scenes were found.
    ASSERT_GE(scenes.size(), 10u);
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        PlayOptions options;
        options.scene = scene;
        options.strict = true;
        // One frame is enough here: the load is what is tested, and strict turns its mistakes into
        // a failing exit code.
        options.frames = 1;
        options.logLevel = engine::LogLevel::Off;
        const PlayResult result = Play(options);
        EXPECT_EQ(result.exitCode, 0) << result.error;
        ResetProcessState();
    }
    // Every entry of the folder is read as an input script, so a file of another kind put there
    // fails this test.
    for (const auto& entry : std::filesystem::directory_iterator(root / "demo")) {
        SCOPED_TRACE(entry.path().string());
        std::string error;
        const std::optional<InputScript> script = InputScript::Load(entry.path(), error);
        ASSERT_TRUE(script) << error;
        // The message is only built when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(script->warnings.empty()) << script->warnings.front();
    }
}

// The play-throughs the README gives, each with its scene: no frame of them logs a mistake that
// --strict would stop on.
TEST_F(PlayCommandTest, ThePlayThroughsRunUnderStrict) {
    struct Row {
        const char* scene;
        const char* script;
    };
    const Row runs[] = {
        {.scene = "002 Demo2 - scene", .script = "demo/demo-scene.json"},
        {.scene = "002 Demo2 - scene", .script = "demo/hand-poses.json"},
        {.scene = "Firing Range", .script = "demo/firing-range.json"},
        {.scene = "Hands and Avatar", .script = "demo/hands-and-avatar.json"},
        {.scene = "Locomotion Room", .script = "demo/locomotion-room.json"},
        {.scene = "Minimal", .script = "demo/minimal.json"},
        {.scene = "Movement", .script = "demo/movement.json"},
        {.scene = "Pointer UI", .script = "demo/pointer-ui.json"},
        {.scene = "Props Workshop", .script = "demo/props-workshop.json"},
        {.scene = "Snap Zones", .script = "demo/snap-zones.json"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.scene);
        PlayOptions options;
        options.scene = run.scene;
        options.script = (engine::ProjectPaths::Root() / run.script).string();
        options.strict = true;
        options.logLevel = engine::LogLevel::Off;
        const PlayResult result = Play(options);
        EXPECT_EQ(result.exitCode, 0) << result.error;
        ResetProcessState();
    }
}

// The scene the docs start a new user on: the rig template's right hand takes the cube and throws it.
TEST_F(PlayCommandTest, TheMinimalSceneGrabsAndThrowsItsCube) {
    PlayOptions options;
    options.scene = "Minimal";
    options.script = (engine::ProjectPaths::Root() / "demo" / "minimal.json").string();
    options.strict = true;
    options.logLevel = engine::LogLevel::Off;
    const PlayResult result = Play(options);
    ASSERT_EQ(result.exitCode, 0) << result.error;
    EXPECT_EQ(result.summary.grabs, std::vector<std::string>{"Cube"});
    // Stops the test here if there is no throw, because the next check reads throws[0]. The speed
    // expected there is the length of (0, 1, 3), √10 or about 3.16, doubled to about 6.32 m/s.
    ASSERT_EQ(result.summary.throws.size(), 1u);
    // Thrown at twice the hand's (0, 1, 3) m/s.
    EXPECT_NEAR(result.summary.throws[0].speed, 2.0f * std::sqrt(10.0f), 0.1f);
    // Only the lines this scene can make: it has hands, and no attacks, enemies, zones or guns.
    const std::string text = result.summary.Format();
    // The line breaks in the pattern pin "grabs" to the start of a line and "throws" to the line
    // right after it.
    EXPECT_NE(text.find("\n  grabs: 1 (Cube)\n  throws: 1 (Cube at "), std::string::npos) << text;
    // "ui " covers both the "ui clicks" and the "ui values" line.
    for (const char* absent :
         {"mana", "attacks", "enemies", "snaps", "ui ", "teleports", "shots", "vehicles"}) {
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
    }
}

TEST_F(PlayCommandTest, StrictEndsARunWhoseSceneOrScriptHasMistakes) {
    MakeProject({{"Typo", R"({"objects": [{"name": "Box", "components": [{"type": "Rigidbdy"}]}]})"},
                 {"Clean", R"({"objects": [{"name": "Box", "components": [{"type": "Rigidbody"}]}]})"}});
    const std::filesystem::path script = project_ / "noted.json";
    // The keyframe is sound; the "note" entry is what earns the one warning the cases below
    // expect.
    std::ofstream(script) << R"({"note": "a slip for notes", "keyframes": [{"time": 0.1}]})";
    // A field left out of a row is false, so rows without .strict run without it and rows without
    // .withScript play no script. A mistake in the scene ends with exit code 1, one in the script
    // with 2.
    struct Case {
        const char* what;
        const char* scene;
        bool withScript;
        bool strict;
        int exitCode;
        const char* error;
    };
    // clang-format off
    const Case cases[] = {
        {.what = "an unknown type", .scene = "Typo", .strict = true, .exitCode = 1,
         .error = "scene 'Typo' loaded with 1 mistake (--strict)"},
        {.what = "an unknown type, not strict", .scene = "Typo", .exitCode = 0, .error = ""},
        {.what = "a script warning", .scene = "Clean", .withScript = true, .strict = true, .exitCode = 2,
         .error = "noted.json has 1 warning (--strict)"},
        {.what = "a script warning, not strict", .scene = "Clean", .withScript = true, .exitCode = 0,
         .error = ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayOptions options;
        options.scene = c.scene;
        options.script = c.withScript ? script.string() : "";
        options.strict = c.strict;
        options.frames = 2;
        // Made anew for each case, so the count below holds the messages of this play alone.
        engine::LogCapture log;
        const PlayResult result = Play(options);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        // The mistake itself is logged either way.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1);
    }
}

// The minimal scene, whose cube loads the scene with a mistake when the hand takes it.
TEST_F(PlayCommandTest, StrictHoldsAScenesLoadedDuringTheRunAsTheFirst) {
    // Has to be read before MakeProject, while the root is still the real project.
    std::ifstream minimal(engine::ProjectPaths::Root() / "scenes" / "Minimal.json");
    nlohmann::json scene = nlohmann::json::parse(minimal);
    // The event added to the cube below names its target as object#component, so this object's
    // name and component type must match "Loader#SceneLoader".
    scene["objects"].push_back(R"({"name": "Loader", "components": [
        {"type": "SceneLoader", "fields": {"UseSceenFader": false}}]})"_json);
    // Taken by reference, so the event is added to the scene itself and not to a copy.
    for (nlohmann::json& object : scene["objects"]) {
        if (object.value("name", "") == "Cube") {
            object["components"].push_back(R"({"type": "GrabbableZelvanEvents", "fields": {"onGrab": [
                {"target": "Loader#SceneLoader", "method": "LoadScene", "string": "Typo"}]}})"_json);
        }
    }
    MakeProject({{"Typo", R"({"objects": [{"name": "Box", "components": [{"type": "Rigidbdy"}]}]})"}});
    // Written separately because its text is put together at run time, and only now does the
    // scenes folder exist.
    std::ofstream(project_ / "scenes" / "Start.json") << scene.dump();
    for (const bool strict : {true, false}) {
        SCOPED_TRACE(strict);
        PlayOptions options;
        options.scene = "Start";
        // Taken from the real root, since the temporary project has no demo folder.
        options.script = (original_ / "demo" / "minimal.json").string();
        options.strict = strict;
        engine::LogCapture log;
        const PlayResult result = Play(options);
        // Shows in both passes that the second scene was really loaded; without that the strict
        // checks would prove nothing.
        ASSERT_EQ(result.summary.scenes, (std::vector<std::string>{"Start", "Typo"}));
        if (strict) {
            EXPECT_EQ(result.exitCode, 1);
            // rfind from position 0 with a result of 0 means "starts with". The frame number that
            // follows is left open.
            EXPECT_EQ(result.error.rfind("scene 'Typo' loaded with 1 mistake in frame ", 0), 0u)
                << result.error;
            // It stops in the frame of the load.
            EXPECT_LT(result.summary.frames, 288);
        } else {
            EXPECT_EQ(result.exitCode, 0) << result.error;
            // The full length of the run: 288 frames of 1/72 s are 4 s.
            EXPECT_EQ(result.summary.frames, 288);
        }
        ResetProcessState();
    }
}

TEST_F(PlayCommandTest, AMissingSceneNamesTheNearestAndListsTheScenes) {
    // Given out of order on purpose of the check: the expected message lists them by name, Empty
    // before Snap Zones.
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
    // This Linux device can be opened, but writes to it fail as if the disk were full. The failure
    // therefore comes while the trace is written, not when it is opened.
    options.trace = "/dev/full";
    // Far more frames than needed: buffered text may reach the device some frames late, and the
    // run must still stop short of the end.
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
    // Said once for the run, not once a frame. Each frame is cut from 1 s to 0.3333 s, so three
    // add up to 1 s; uncut they would make 3 s.
    EXPECT_EQ(log.CountContaining("--dt 1.0000 s is above the project's maximum frame time of 0.3333 s"), 1);
    // Three clamped frames.
    EXPECT_NEAR(result.summary.seconds, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace tovek_play
