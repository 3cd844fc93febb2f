/*
 * Input action assets and references are written as JSON into a temporary folder and loaded from
 * there, and the resulting maps, actions and bindings are checked. Some tests also enable actions,
 * hold simulated keys and step the world to see that the loaded bindings work. Loads of one file
 * share a single set of actions, including those reached through a reference file. Malformed input
 * logs warnings, and whatever is still usable gets loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTypes.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Shows both spellings of an action type, by name and by number, where 1 reads as Button, and both
// kinds of binding, plain paths and a composite with four parts.
constexpr const char* cControls = R"({
  "maps": [
    {"name": "Player", "actions": [
      {"name": "Jump", "type": "Button", "bindings": ["<Keyboard>/space", "<XRController>{RightHand}/{primaryButton}"]},
      {"name": "Move", "type": "Value", "bindings": [
        {"composite": "2DVector", "up": "<Keyboard>/w", "down": "<Keyboard>/s", "left": "<Keyboard>/a", "right": "<Keyboard>/d"}]}
    ]},
    {"name": "Menu", "actions": [{"name": "Back", "type": 1, "bindings": ["<Keyboard>/escape"]}]}
  ]
})";

class InputActionAssetTest : public testing::WorldFixture {
protected:
    void SetUp() override {
        // The test's name is part of the path, so different tests running at the same time in
        // separate processes do not share files.
        folder =
            fs::temp_directory_path() /
            ("tovek-input-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left files here, so the folder is emptied before use
        // as well as after.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path file = folder / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a caller loads it.
        std::ofstream(file) << text;
        return file;
    }

    fs::path folder;
    DesktopInputState& desktop = world->GetSystem<InputSystem>().desktop();
};

TEST_F(InputActionAssetTest, LoadsMapsActionsAndBindingsInOrder) {
    auto asset = InputActionAsset::Load(Write("Controls.inputactions.json", cControls));
    ASSERT_NE(asset, nullptr);
    // The name is the file name without the whole ".inputactions.json", not just without the last
    // extension.
    EXPECT_EQ(asset->name(), "Controls");
    ASSERT_EQ(asset->actionMaps().size(), 2u);
    const InputActionMap& player = *asset->actionMaps()[0];
    EXPECT_EQ(player.name(), "Player");
    ASSERT_EQ(player.actions().size(), 2u);
    EXPECT_EQ(player.actions()[0]->type(), InputActionType::Button);
    EXPECT_EQ(player.actions()[0]->bindings()[1].path, "<XRController>{RightHand}/{primaryButton}");
    // A composite takes one entry for itself and one for each part: 1 + 4 = 5.
    EXPECT_EQ(player.actions()[1]->bindings().size(), 5u);
    EXPECT_EQ(asset->FindAction("Menu/Back")->type(), InputActionType::Button);
    // A bare name is looked for in all maps, while "Map/Action" is tied to that map, so
    // "Player/Back" finds nothing although Menu has a Back.
    EXPECT_EQ(asset->FindAction("Back"), asset->FindAction("Menu/Back"));
    EXPECT_EQ(asset->FindAction("Player/Back"), nullptr);

    asset->FindActionMap("Player")->Enable();
    EXPECT_TRUE(player.enabled());
    EXPECT_FALSE(asset->FindActionMap("Menu")->enabled());
    // Keys for both maps are held, so the zero read from Menu/Back comes from its disabled map and
    // not from an idle key.
    desktop.SetKey(KeyCode::D, true);
    desktop.SetKey(KeyCode::Escape, true);
    world->Step(0.02f);
    EXPECT_EQ(asset->FindAction("Player/Move")->ReadValue<Vector2>(), Vector2(1.0f, 0.0f));
    EXPECT_EQ(asset->FindAction("Menu/Back")->ReadValue<float>(), 0.0f) << "its map is disabled";
    asset->Disable();
    EXPECT_FALSE(player.enabled());
}

TEST_F(InputActionAssetTest, ReferencesAndReloadsShareOneSetOfActions) {
    Write("Controls.inputactions.json", cControls);
    const fs::path refFile = Write("Jump.inputactionref.json",
                                   R"({"asset": "Controls.inputactions.json", "action": "Player/Jump"})");
    // Comes before the lookups by C++ type below, which must find an entry for both kinds of
    // asset.
    RegisterInputTypes(TypeRegistry::Global());
    const AssetTypes::Entry* assets = AssetTypes::Find(typeid(InputActionAsset));
    const AssetTypes::Entry* refs = AssetTypes::Find(typeid(InputActionReference));
    ASSERT_NE(assets, nullptr);
    ASSERT_NE(refs, nullptr);
    EXPECT_EQ(assets->extension, ".inputactions.json");
    EXPECT_EQ(refs->extension, ".inputactionref.json");

    auto asset = assets->load(folder / "Controls.inputactions.json");
    auto again = InputActionAsset::Load(folder / "Controls.inputactions.json");
    auto reference = refs->load(refFile);
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(reference, nullptr);
    // The registered loader returns a general asset pointer, so the cast also checks that the
    // loader made the right type.
    auto* jumpRef = dynamic_cast<InputActionReference*>(reference.get());
    ASSERT_NE(jumpRef, nullptr);
    EXPECT_EQ(jumpRef->name(), "Jump");
    ASSERT_NE(jumpRef->action(), nullptr);
    // Compares pointers, not contents: the reference and the second load must reach the very same
    // action.
    EXPECT_EQ(jumpRef->action(), again->FindAction("Player/Jump"));

    // Enabling through one handle is enough for the press to show up through the reference,
    // because the actions are shared.
    static_cast<InputActionAsset&>(*asset).Enable();
    desktop.SetKey(KeyCode::Space, true);
    world->Step(0.02f);
    EXPECT_TRUE(jumpRef->action()->WasPressedThisFrame());

    // The reference keeps the actions alive after the assets are gone.
    asset.reset();
    again.reset();
    EXPECT_EQ(jumpRef->action()->name(), "Jump");

    LogCapture log;
    // A reference to an action that the asset lacks is still created; its action is null and one
    // warning is logged.
    auto missing = InputActionReference::Create(InputActionAsset(), "Player/Fly");
    EXPECT_EQ(missing->action(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(InputActionAssetTest, BadFilesAndEntriesAreLoggedAndTheRestLoads) {
    struct Row {
        const char* what;
        const char* text;
        // Rows that leave this out get false, which stands for a file that is refused as a whole.
        bool loads;
        int warnings;
    };
    // The five warnings of the last row are one each for the map without a name, the action
    // without a name, the type 7, the binding that is a number and the unknown key.
    const Row rows[] = {
        {.what = "not JSON", .text = "{\"maps\": [", .warnings = 1},
        {.what = "not an object", .text = "[1, 2]", .warnings = 1},
        {.what = "maps missing", .text = "{}", .loads = true, .warnings = 1},
        {.what = "bad entries",
         .text =
             R"({"maps": [ {"actions": []}, {"name": "Player", "actions": [ {"type": "Button"}, {"name": "Fire", "type": 7, "bindings": [3, "<Keyboard>/f", "<Keyboard>/nope"]}]}]})",
         .loads = true,
         .warnings = 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LogCapture log;
        // Each row overwrites the same file, so a load must reflect the new text and not the
        // result of the row before.
        const fs::path file = Write("Bad.inputactions.json", row.text);
        auto asset = InputActionAsset::Load(file);
        EXPECT_EQ(asset != nullptr, row.loads);
        // Counts entries of every level, so an unexpected error fails the row just as an extra
        // warning does.
        EXPECT_EQ(log.entries().size(), static_cast<size_t>(row.warnings));
        if (!row.loads) {
            // A refused file leaves nothing else to go by, so its one log entry has to contain the
            // path.
            EXPECT_EQ(log.CountContaining(file.string()), 1);
        }
    }
    LogCapture log;
    // Loads similar bad entries once more to look at what survives: Fire stays, its type 7 falls
    // back to Value, and of its two bindings only the key path is kept.
    auto asset = InputActionAsset::Load(Write("Partial.inputactions.json", R"({"maps": [
        {"name": "Player", "actions": [{"type": "Button"}, {"name": "Fire", "type": 7, "bindings": [3, "<Keyboard>/f"]}]}]})"));
    ASSERT_NE(asset, nullptr);
    InputAction* fire = asset->FindAction("Player/Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->type(), InputActionType::Value);
    EXPECT_EQ(fire->bindings().size(), 1u);
    // A missing file, or a reference whose "asset" is not a string, gives null instead of an empty
    // object.
    EXPECT_EQ(InputActionAsset::Load(folder / "Absent.inputactions.json"), nullptr);
    EXPECT_EQ(InputActionReference::Load(Write("Broken.inputactionref.json", R"({"asset": 3})")), nullptr);
}

}  // namespace
}  // namespace engine
