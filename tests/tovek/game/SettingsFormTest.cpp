/*
 * Runs the height form and the screens that prefill from it against a real settings file in a
 * temporary folder. Saving writes the typed text under "userheight", removes "VR_ScaleFactor" and
 * asks for the next scene, which is entered at the next world step. The reading screens copy the
 * stored text into their field when they wake, so a test must set the field before activating
 * them. Settings are shared static state, so each test sets the keys it depends on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/PersistentSettings.h"
#include "engine/ui/InputField.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/game/SettingsFixture.h"
#include "tovek/game/ReadSettings.h"
#include "tovek/game/SaveSettings.h"
#include "tovek/game/UseSettings.h"

namespace Tovek::testing {
namespace {

using engine::GameObject;
using engine::PersistentSettings;

class SettingsFormTest : public SettingsFixture {
protected:
    // Each call makes a new object, so a test that needs several fields never shares one.
    engine::InputField* MakeField(const std::string& text) {
        auto* field = GameObject::Create("Height")->AddComponent<engine::InputField>();
        field->SetText(text);
        return field;
    }

    /// The file as it is on disk.
    nlohmann::json ReadFile() const {
        // With exceptions turned off, a missing or broken file gives a discarded value, which the
        // caller must test before searching it.
        std::ifstream file(settingsFile);
        return nlohmann::json::parse(file, nullptr, false);
    }

    // Lives as long as the test, fixture setup included, so the checks count particular messages
    // and not a level.
    engine::LogCapture log;
};

TEST_F(SettingsFormTest, SavingTheHeightKeepsEarlierChoicesDropsTheFactorAndGoesToTheGame) {
    StartIn("Height Form");
    PersistentSettings::SetInt("LocomotionSelection", 1);
    PersistentSettings::SetInt("HandSelection", 2);
    PersistentSettings::SetFloat("VR_ScaleFactor", 1.1f);
    PersistentSettings::SetString("userheight", "170");
    // Puts the factor on disk first; its absence later then shows that the form's own save removed
    // it.
    PersistentSettings::Save();

    auto* form = GameObject::Create("Form")->AddComponent<SaveSettings>();
    form->inputField = MakeField("180");
    form->SaveAndGo();

    // Drops the values in memory, so the checks below see what was written to the file.
    PersistentSettings::Reload();
    EXPECT_EQ(PersistentSettings::GetString("userheight"), "180");
    EXPECT_EQ(PersistentSettings::GetInt("LocomotionSelection"), 1);
    EXPECT_EQ(PersistentSettings::GetInt("HandSelection"), 2);
    EXPECT_FALSE(PersistentSettings::HasKey("VR_ScaleFactor"));
    const nlohmann::json file = ReadFile();
    ASSERT_FALSE(file.is_discarded());
    EXPECT_EQ(file.dump().find("VR_ScaleFactor"), std::string::npos) << file.dump();
    // The quotation marks matter: the height must be stored as the string "180", not as a number.
    EXPECT_NE(file.dump().find("\"180\""), std::string::npos) << file.dump();

    EXPECT_EQ(ActiveScene(), "Height Form") << "the load waits for the end of the frame";
    world->Step(0.02f);
    EXPECT_EQ(ActiveScene(), "002 Demo2 - scene");
}

TEST_F(SettingsFormTest, TheHeightIsStoredAsTypedEvenWhenEmpty) {
    // No world step runs in the loop, so the requested scene change stays pending and the forms of
    // earlier rounds do no harm.
    for (const char* typed : {"", "abc", "-170", "1e30"}) {
        SCOPED_TRACE(typed);
        auto* form = GameObject::Create("Form")->AddComponent<SaveSettings>();
        form->inputField = MakeField(typed);
        form->SaveAndGo();
        ASSERT_TRUE(PersistentSettings::HasKey("userheight"));
        // The fallback "unset" tells a stored empty string from a missing key.
        EXPECT_EQ(PersistentSettings::GetString("userheight", "unset"), typed);
    }
}

TEST_F(SettingsFormTest, AFormWithoutAFieldSavesNothingAndStays) {
    StartIn("Height Form");
    PersistentSettings::SetFloat("VR_ScaleFactor", 1.1f);
    // Taken after the setup, so any save by the form would raise the count.
    const int saves = PersistentSettings::saveCount();
    GameObject::Create("Form")->AddComponent<SaveSettings>()->SaveAndGo();
    world->Step(0.02f);
    EXPECT_EQ(log.CountContaining("SaveSettings has no input field"), 1);
    EXPECT_EQ(PersistentSettings::saveCount(), saves);
    EXPECT_TRUE(PersistentSettings::HasKey("VR_ScaleFactor"));
    EXPECT_EQ(ActiveScene(), "Height Form");
}

// Flags a row leaves out are false, which means ReadSettings and nothing stored.
struct PrefillCase {
    const char* what;
    bool useSettings;
    bool stored;
    const char* expected;
};
const PrefillCase cPrefillCases[] = {
    {.what = "ReadSettings, stored", .stored = true, .expected = "182"},
    {.what = "ReadSettings, nothing stored", .expected = ""},
    {.what = "UseSettings, stored", .useSettings = true, .stored = true, .expected = "182"},
    {.what = "UseSettings, nothing stored", .useSettings = true, .expected = ""},
};
using PrefillTest = engine::testing::TableTest<SettingsFormTest, PrefillCase>;

TEST_P(PrefillTest, SettingsScreensPrefillTheirFieldFromTheStoredHeight) {
    const PrefillCase& c = GetParam();
    if (c.stored) {
        PersistentSettings::SetString("userheight", "182");
    } else {
        // Clears the key so that the row does not depend on what was there before.
        PersistentSettings::DeleteKey("userheight");
    }
    // Woken by being shown, after the field is set, as a scene loader sets it before waking.
    GameObject* screen = GameObject::Create("Screen");
    screen->SetActive(false);
    ReadSettings* reader =
        c.useSettings ? screen->AddComponent<UseSettings>() : screen->AddComponent<ReadSettings>();
    // Text already in the field must give way, even to an empty string when nothing is stored.
    reader->inputField = MakeField("typed earlier");
    screen->SetActive(true);
    EXPECT_EQ(reader->inputField->text(), c.expected);
}
INSTANTIATE_TEST_SUITE_P(SettingsForm, PrefillTest, ::testing::ValuesIn(cPrefillCases),
                         engine::testing::RowName{});

TEST_F(SettingsFormTest, AScreenWithoutAFieldOrWithAHeightStoredAsANumberWarns) {
    // Without a field: one warning.
    GameObject::Create("Bare Screen")->AddComponent<ReadSettings>();
    // The object is active when the component is added, so it wakes and warns at once, without a
    // frame.
    EXPECT_EQ(log.CountContaining("no input field to prefill"), 1);

    // A height stored as a number (an edited file) is not the typed text: the field starts empty,
    // with a warning, and the stored value is left alone.
    PersistentSettings::SetInt("userheight", 180);
    GameObject* screen = GameObject::Create("Screen");
    screen->SetActive(false);
    ReadSettings* reader = screen->AddComponent<ReadSettings>();
    reader->inputField = MakeField("typed earlier");
    screen->SetActive(true);
    EXPECT_EQ(reader->inputField->text(), "");
    EXPECT_EQ(log.CountContaining("userheight that is not text"), 1);
    // Reading the number back shows that the failed prefill neither converted nor erased it.
    EXPECT_EQ(PersistentSettings::GetInt("userheight"), 180);
}

}  // namespace
}  // namespace Tovek::testing
