/*
 * Checks that loading a JSON project file fills the process-wide settings, layer names and tags,
 * first with the project's own file and then with a temporary one that holds bad entries. Each
 * test calls LoadProjectSettings and reads the outcome back through static accessors. Because that
 * state is shared by the whole process, the fixture resets it after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/ProjectSettingsFile.h"

namespace engine {
namespace {

class ProjectSettingsFileTest : public ::testing::Test {
protected:
    ~ProjectSettingsFileTest() override {
        ProjectSettings::Reset();
        LayerMask::ResetNames();
        Tags::Reset();
    }
};

TEST_F(ProjectSettingsFileTest, TheProjectFileDefinesTagsLayersAndPhysics) {
    LogCapture log;
    ASSERT_TRUE(LoadProjectSettings(ProjectPaths::SettingsFile()));
    EXPECT_EQ(log.entries().size(), 0u);
    const ProjectSettings& settings = ProjectSettings::Current();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    const int orb = LayerMask::NameToLayer("Orb");
    const int player = LayerMask::NameToLayer("PlayerBody");
    const int hands = LayerMask::NameToLayer("Hands");
    // An unknown name gives -1, so this also stops the test before a bad number is used as a layer
    // below.
    ASSERT_GE(orb, 8);
    EXPECT_FALSE(settings.LayersCollide(orb, player));
    EXPECT_FALSE(settings.LayersCollide(hands, orb));
    EXPECT_TRUE(settings.LayersCollide(orb, 0));
    // Default is layer 0 and UI layer 5, so the mask is 1 + 32 = 33.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI"}), 0b100001);
    for (const char* tag : {"Untagged", "MainCamera", "Player", "Enemy", "Projectile", "World"}) {
        EXPECT_TRUE(Tags::IsDefined(tag)) << tag;
    }
    EXPECT_EQ(settings.fixedDeltaTime, 0.02f);
    EXPECT_EQ(settings.gravity, Vector3(0, -9.81f, 0));
    EXPECT_TRUE(settings.queriesHitTriggers);
    EXPECT_EQ(settings.defaultMaxAngularSpeed, 7.0f);
}

TEST_F(ProjectSettingsFileTest, BadEntriesKeepTheirDefaultsAndTheRestApplies) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tovek-project-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file)
        << R"({"fixedDeltaTime": 0, "gravity": [0, -1], "layers": ["Default", "", "", "", "", "", "", "", "Orb"],
        "ignoreLayerCollisions": [["Orb", "Orb"], ["Orb", "Nope"]], "timeScale": 0.5, "colour": 1})";
    LogCapture log;
    ASSERT_TRUE(LoadProjectSettings(file));
    std::filesystem::remove(file);
    // The four are the zero time step, the gravity with two numbers instead of three, the pair
    // naming the unknown layer "Nope" and the unknown key "colour".
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    const ProjectSettings& settings = ProjectSettings::Current();
    EXPECT_EQ(settings.fixedDeltaTime, 0.02f);
    EXPECT_EQ(settings.gravity, Vector3(0, -9.81f, 0));
    EXPECT_EQ(settings.timeScale, 0.5f);
    // "Orb" is the ninth name in the list and so layer 8. Its pair with itself applies although
    // the pair beside it is rejected.
    EXPECT_FALSE(settings.LayersCollide(8, 8));
    EXPECT_TRUE(settings.LayersCollide(8, 0));
    // Layers not listed are unnamed now, the built-in "UI" included.
    EXPECT_EQ(LayerMask::NameToLayer("UI"), -1);
}

}  // namespace
}  // namespace engine
