#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/data/PersistentSettings.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/SceneManager.h"
#include "tests/support/WorldFixture.h"

namespace Tovek::testing {

/// A world whose settings file and project (with empty scenes "Height Form", "Ostrevin" and
/// "002 Demo2 - scene") sit in a temporary folder, so scene loads can be seen without the game's
/// own scenes.
class SettingsFixture : public engine::testing::WorldFixture {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() /
            ("tovek-game-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "scenes");
        std::filesystem::create_directories(folder / "resources");
        for (const char* scene : {"Height Form", "Ostrevin", "002 Demo2 - scene"}) {
            std::ofstream(folder / "scenes" / (std::string(scene) + ".json")) << R"({"objects": []})";
        }
        engine::ProjectPaths::SetRoot(folder);
        settingsFile = folder / "settings.json";
        engine::PersistentSettings::SetFile(settingsFile);
    }
    void TearDown() override {
        world.reset();
        engine::PersistentSettings::SetFile({});
        engine::ProjectPaths::SetRoot({});
        std::filesystem::remove_all(folder);
    }

    /// Loads one of the empty scenes at once, as the program loads its first scene.
    void StartIn(const char* scene) { ASSERT_TRUE(world->GetSystem<engine::SceneManager>().LoadNow(scene)); }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }

    std::filesystem::path folder;
    std::filesystem::path settingsFile;
};

}  // namespace Tovek::testing
