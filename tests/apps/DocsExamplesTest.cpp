/*
 * Keeps the JSON examples in the documentation loadable by running them through the real parsers.
 * The examples are cut out of the Markdown files, sorted by the keys they contain, and then parsed
 * as an input script, accepted as plain trace JSON, or written out as a scene and loaded. The
 * fixture builds a temporary project around them that borrows the real resources and settings
 * through symlinks, so scene files are written without touching the real project.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "apps/tovek-play/InputScript.h"
#include "apps/tovek-play/RegisterAllTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/ProjectSettingsFile.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"

namespace tovek_play {
namespace {

// One fenced block: where holds "document:line" of its opening fence, for failure messages, and
// text holds the lines between the fences, each ending in a newline.
struct Example {
    std::string where;
    std::string text;
};

// Every ```json block of the docs that is a whole document (it starts with "{"); the others are
// fragments shown inside a larger file.
std::vector<Example> DocExamples(const std::filesystem::path& root) {
    std::vector<Example> examples;
    for (const char* doc : {"docs/scene-format.md", "docs/input-script.md"}) {
        std::ifstream file(root / doc);
        std::string line;
        int number = 0;
        while (std::getline(file, line)) {
            ++number;
            if (line != "```json") {
                continue;
            }
            Example example{std::string(doc) + ":" + std::to_string(number), ""};
            while (std::getline(file, line) && line != "```") {
                ++number;
                example.text += line + "\n";
            }
            ++number;
            if (example.text.starts_with("{")) {
                examples.push_back(std::move(example));
            }
        }
    }
    return examples;
}

class DocsExamplesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The real root must be saved before SetRoot replaces it, since both the symlinks and
        // TearDown need it.
        original_ = engine::ProjectPaths::Root();
        // The project's own templates, layers and tags, with the examples as its scenes.
        project_ = std::filesystem::temp_directory_path() / ("tovek-docs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(project_ / "scenes");
        std::filesystem::create_directory_symlink(original_ / "resources", project_ / "resources");
        std::filesystem::create_directory_symlink(original_ / "project", project_ / "project");
        engine::ProjectPaths::SetRoot(project_);
        // Must follow SetRoot, so that the settings are read through the temporary project.
        engine::LoadProjectSettings();
        RegisterAllTypes(engine::TypeRegistry::Global());
    }
    void TearDown() override {
        engine::Resources::UnloadAll();
        engine::ProjectSettings::Reset();
        engine::LayerMask::ResetNames();
        engine::Tags::Reset();
        engine::ProjectPaths::SetRoot(original_);
        // Deletes the symlinks themselves and does not follow them, so the real resources and
        // project directories stay. It comes last, once the root points back at the real project.
        std::filesystem::remove_all(project_);
    }

    std::filesystem::path original_;
    std::filesystem::path project_;
};

TEST_F(DocsExamplesTest, EveryExampleLoadsWithoutAMistake) {
    const std::vector<Example> examples = DocExamples(original_);
    // Guards against a pass on nothing: a moved document or a changed fence style would leave the
    // list short and the loop below with little to check.
    ASSERT_GE(examples.size(), 4u);
    for (const Example& example : examples) {
        SCOPED_TRACE(example.where);
        // With exceptions switched off by the last argument, bad JSON gives a discarded value,
        // which the next line reports together with its text.
        const nlohmann::json document = nlohmann::json::parse(example.text, nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << example.text;
        if (document.contains("keyframes")) {
            std::string error;
            std::optional<InputScript> script = InputScript::Parse(example.text, error);
            ASSERT_TRUE(script) << error;
            EXPECT_TRUE(script->warnings.empty());
            continue;
        }
        if (document.contains("frame") || document.contains("dt")) {
            continue;  // a trace line or the trace's header: JSON is all it has to be
        }
        ASSERT_TRUE(document.contains("objects") || document.contains("template")) << example.text;
        // An instance is shown alone; it loads as the one object of a scene.
        std::ofstream(project_ / "scenes" / "Example.json")
            << (document.contains("objects") ? example.text : "{\"objects\": [" + example.text + "]}");
        engine::World world;
        // Has to exist before the load, or the messages logged while loading would be missed.
        engine::LogCapture log;
        ASSERT_TRUE(world.GetSystem<engine::SceneManager>().LoadNow("Example"));
        for (const engine::LogEntry& entry : log.entries()) {
            EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
        }
        // A player rig stands on its floor rather than sinking through it.
        for (int frame = 0; frame < 144; ++frame) {
            world.Step(1.0f / 72.0f);
        }
        if (engine::GameObject* player = engine::GameObject::FindWithTag("Player")) {
            EXPECT_GT(player->transform()->position().y, 0.95f);
        }
        world.Quit();
    }
}

}  // namespace
}  // namespace tovek_play
