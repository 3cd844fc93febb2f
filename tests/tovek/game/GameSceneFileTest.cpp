/*
 * Writes a small project to disk, loads its scene through the type registry and checks that each
 * reference and value in the JSON arrives in the right component field. The fixture registers the
 * types and points the project root at a temporary folder; the test then writes the scene, loads
 * it and looks the objects up by name. Registration has to come before the load, since the file
 * names its components by string. The root and the resource cache are global, so the fixture
 * resets both when it ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataTypes.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/WorldFixture.h"
#include "tovek/game/DemoCube.h"
#include "tovek/game/DemoScript.h"
#include "tovek/game/GameTypes.h"
#include "tovek/game/ReadSettings.h"
#include "tovek/game/SaveSettings.h"
#include "tovek/game/UseSettings.h"
#include "tovek/game/VRAutoApplyScale.h"
#include "tovek/game/VRCalibrationManager.h"
#include "tovek/weapons/ProjectileLauncher.h"
#include "tovek/weapons/WeaponTypes.h"

namespace Tovek {
namespace {

using engine::GameObject;

/// A scene file in a temporary project folder, loaded by the types' registered names.
class GameSceneFileTest : public engine::testing::WorldFixture {
protected:
    // The process id in the folder name keeps test processes running side by side out of each
    // other's files. The cache is emptied after the root changes, so that assets loaded under
    // another root cannot answer for the names used here.
    GameSceneFileTest() {
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        engine::RegisterDataTypes(registry);
        engine::RegisterPhysicsTypes(registry);
        engine::RegisterRenderTypes(registry);
        engine::RegisterUiTypes(registry);
        RegisterWeaponTypes(registry);
        RegisterGameTypes(registry);
        root = std::filesystem::temp_directory_path() / ("tovek-game-scene-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "resources");
        std::ofstream(root / "resources/Glow.material.json") << R"({"color": [1, 1, 0, 1]})";
        std::ofstream(root / "resources/Pressed.material.json") << R"({"color": [1, 0, 0, 1]})";
        std::ofstream(root / "resources/Clip.template.json") << R"({"name": "Clip"})";
        engine::ProjectPaths::SetRoot(root);
        engine::Resources::UnloadAll();
    }
    // The world goes first, while the assets its objects refer to are still loaded; the folder
    // goes last, once the root no longer points to it.
    ~GameSceneFileTest() override {
        world.reset();
        engine::Resources::UnloadAll();
        engine::ProjectPaths::SetRoot({});
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
};

// A misspelt or unregistered field name would leave a default behind, so each setting in the file
// has a check below, and the log must hold nothing above Info.
TEST_F(GameSceneFileTest, EveryCalibrationFormAndDemoComponentLoadsWithEveryOneOfItsSettings) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the load. The references take several forms: "Head" names an object, "Avatar/Eyes" a
    // child by path, "Status#Text" a component on an object, and "Clip" or "Glow" an asset in the
    // resources folder.
    std::ofstream(root / "scenes/Game.json") << R"({"objects": [
        {"name": "Head"},
        {"name": "Avatar", "active": false, "components": [
            {"type": "VRAutoApplyScale", "fields": {"headset": "Head", "calibrationSceneName": "Fitting Room"}}],
         "children": [{"name": "Eyes"}]},
        {"name": "Status", "components": [{"type": "Text"}]},
        {"name": "Field", "components": [{"type": "InputField"}]},
        {"name": "Calibration", "components": [
            {"type": "VRCalibrationManager", "fields": {"headset": "Head", "avatarRoot": "Avatar",
                "avatarEyeLevel": "Avatar/Eyes", "statusText": "Status#Text"}},
            {"type": "SaveSettings", "fields": {"inputField": "Field#InputField"}},
            {"type": "ReadSettings", "fields": {"inputField": "Field#InputField"}},
            {"type": "UseSettings", "fields": {"inputField": "Field#InputField"}}]},
        {"name": "Launcher", "components": [{"type": "ProjectileLauncher"}]},
        {"name": "Items"},
        {"name": "Demo", "components": [
            {"type": "DemoScript", "fields": {"LabelToUpdate": "Status#Text", "DemoLauncher": "Launcher#ProjectileLauncher",
                "MaxLaunchedObjects": 9, "JoystickText": "Status#Text", "AmmoObject": "Clip", "ItemsHolder": "Items"}},
            {"type": "DemoCube", "fields": {"HighlightMaterial": "Glow", "ActiveMaterial": "Pressed"}}]}
    ]})";
    // Capturing starts before the load so that its warnings are seen.
    engine::LogCapture log;
    // A failed load has to end the test here, because the lookups below dereference what they
    // find.
    ASSERT_TRUE(world->GetSystem<engine::SceneManager>().LoadNow("Game"));
    for (const engine::LogEntry& entry : log.entries()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }
    GameObject* head = GameObject::Find("Head");
    auto* status = GameObject::Find("Status")->GetComponent<engine::Text>();
    auto* field = GameObject::Find("Field")->GetComponent<engine::InputField>();
    GameObject* calibration = GameObject::Find("Calibration");

    auto* manager = calibration->GetComponent<VRCalibrationManager>();
    EXPECT_EQ(manager->headset.Get(), head->transform());
    // The avatar is inactive in the file and is reached through the manager's reference, which
    // also shows that references to inactive objects resolve.
    ASSERT_TRUE(manager->avatarRoot);
    EXPECT_EQ(manager->avatarRoot->name(), "Avatar");
    ASSERT_TRUE(manager->avatarEyeLevel);
    EXPECT_EQ(manager->avatarEyeLevel->gameObject()->name(), "Eyes");
    EXPECT_EQ(manager->statusText.Get(), status);
    // The scaler sits on that inactive avatar, and its fields must be filled in all the same.
    auto* scaler = manager->avatarRoot->GetComponent<VRAutoApplyScale>();
    EXPECT_EQ(scaler->headset.Get(), head->transform());
    EXPECT_EQ(scaler->calibrationSceneName, "Fitting Room");
    EXPECT_EQ(calibration->GetComponent<SaveSettings>()->inputField.Get(), field);
    EXPECT_EQ(calibration->GetComponent<UseSettings>()->inputField.Get(), field);
    // The reader found by its own name, not the UseSettings derived from it.
    for (ReadSettings* reader : calibration->GetComponents<ReadSettings>()) {
        // UseSettings is also a ReadSettings, so the loop may meet both components; either way the
        // field is the same one.
        EXPECT_EQ(reader->inputField.Get(), field);
    }

    GameObject* demoObject = GameObject::Find("Demo");
    auto* demo = demoObject->GetComponent<DemoScript>();
    // Two fields name the same text, and both must resolve to that one component and not to
    // copies.
    EXPECT_EQ(demo->LabelToUpdate.Get(), status);
    EXPECT_EQ(demo->JoystickText.Get(), status);
    EXPECT_EQ(demo->DemoLauncher.Get(), GameObject::Find("Launcher")->GetComponent<ProjectileLauncher>());
    EXPECT_EQ(demo->MaxLaunchedObjects, 9);
    // The ammo object comes from Clip.template.json in the resources folder, not from an object in
    // the scene.
    ASSERT_TRUE(demo->AmmoObject);
    EXPECT_EQ(demo->AmmoObject->name(), "Clip");
    EXPECT_EQ(demo->ItemsHolder.Get(), GameObject::Find("Items")->transform());
    auto* cube = demoObject->GetComponent<DemoCube>();
    // The material files hold just a colour, so the names checked below can come only from the
    // file names.
    ASSERT_TRUE(cube->HighlightMaterial && cube->ActiveMaterial);
    EXPECT_EQ(cube->HighlightMaterial->name(), "Glow");
    EXPECT_EQ(cube->ActiveMaterial->name(), "Pressed");
}

}  // namespace
}  // namespace Tovek
