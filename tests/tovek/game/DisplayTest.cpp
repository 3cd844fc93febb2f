/*
 * Drives the charge bar, the wrist mana gauge and the enemy health bar with real components, then
 * reads back slider values, fill colours, text and warnings. Each test sets combat state on the
 * manager or an enemy, runs Frame so the displays copy that state, and checks the result; nothing
 * shows until a frame has run. The shared helpers build sliders whose fill carries an image,
 * because the tests read the displayed colour from that image.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/game/CombatFixture.h"
#include "tovek/game/VRChargeUI.h"
#include "tovek/game/VRWristManaUI.h"

namespace Tovek::testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Compares channel by channel with a small tolerance, because blended colours such as 1 - 0.579 =
// 0.421 need not come out as the exact float.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

class DisplayTest : public CombatFixture {
protected:
    /// A slider whose fill rectangle carries an image.
    engine::Slider* MakeSlider(const std::string& name) {
        // No line here adds a RectTransform, so the lookup for fillRect relies on the earlier
        // steps having given the fill one and has to stay after them.
        engine::Slider* slider = GameObject::Create(name)->AddComponent<engine::Slider>();
        GameObject* fill = GameObject::Create(name + "Fill");
        fill->transform()->SetParent(slider->transform(), false);
        fill->AddComponent<engine::Image>();
        slider->fillRect = fill->GetComponent<engine::RectTransform>();
        return slider;
    }
    // Works for sliders from MakeSlider; fillRect is dereferenced without a check.
    static engine::Image* Fill(const engine::Slider& slider) {
        return slider.fillRect->GetComponent<engine::Image>();
    }

    /// The right hand's bar, wired to the manager.
    void AddRightBar() {
        // The group goes on before VRChargeUI because that component looks for its parts as it is
        // added: a bare one has already logged its warning when AddComponent returns.
        GameObject* bar = GameObject::Create("RightBar");
        group = bar->AddComponent<engine::CanvasGroup>();
        ui = bar->AddComponent<VRChargeUI>();
        ui->chargeSlider = MakeSlider("RightCharge");
        manager->rightUI = ui;
    }

    // Both stay null until AddRightBar runs, so a test must call it before using them.
    engine::CanvasGroup* group = nullptr;
    VRChargeUI* ui = nullptr;
};

TEST_F(DisplayTest, ChargeBarShowsTheChargeInTheAttackColour) {
    AddRightBar();
    manager->attackPrefabs[0].uiColor = Color(1, 0.5f, 0, 1);  // Special1
    Hold(Side::Right, cHighZone);
    // 160 frames of 1/64 s make 2.5 s, which is half a charge here. A step of 1/64 adds up without
    // rounding, so the exact comparison with 0.5 holds.
    Frame(160);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(ui->chargeSlider->value(), 0.5f);
    ExpectColor(Fill(*ui->chargeSlider)->color, Color(1, 0.5f, 0, 1));

    // One frame after the release must both hide the bar and empty it, so that the next charge
    // does not open on the old value.
    Release(Side::Right);
    Frame();
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(ui->chargeSlider->value(), 0.0f);
}

struct WhiteBarCase {
    const char* name;
    bool hasRow;
};
const WhiteBarCase cWhiteBarCases[] = {
    {.name = "colour with alpha 0", .hasRow = true},
    {.name = "no row for the zone"},
};
using WhiteBarTest = engine::testing::TableTest<DisplayTest, WhiteBarCase>;

TEST_P(WhiteBarTest, ChargeBarIsWhiteWithoutAColour) {
    const WhiteBarCase& row = GetParam();
    AddRightBar();
    // Starting from black proves that the white seen later was written by the bar.
    Fill(*ui->chargeSlider)->color = Color::black;
    manager->attackPrefabs[0].uiColor = Color(1, 0, 0, 0);
    // Retyping the entry leaves the held zone without a matching attack, so no charge object
    // appears, yet the bar must still be drawn white.
    if (!row.hasRow) {
        manager->attackPrefabs[0].type = SpecialAttackType::Special3;
    }
    Hold(Side::Right, cHighZone);
    Frame();
    ExpectColor(Fill(*ui->chargeSlider)->color, Color::white);
    EXPECT_EQ(static_cast<bool>(State(Side::Right).chargeObject), row.hasRow);
}
INSTANTIATE_TEST_SUITE_P(Display, WhiteBarTest, ::testing::ValuesIn(cWhiteBarCases),
                         engine::testing::RowName{});

TEST_F(DisplayTest, ChargeBarWithoutGroupOrSliderWarnsOnceAndIsSkipped) {
    engine::LogCapture log;
    auto* bare = GameObject::Create("BareBar")->AddComponent<VRChargeUI>();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    manager->rightUI = bare;
    Hold(Side::Right, cHighZone);
    // Five frames are far too short for a full charge, so the release fizzles. The single fizzle
    // effect shows that the hand's logic runs on without a usable bar.
    Frame(5);
    Release(Side::Right);
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(CountObjects("FizzleFx(Clone)"), 1);
}

// The colour runs from red at empty to cyan at full: 57.9 of 100 gives red 0.421 and green and
// blue 0.579. The text rounds down, not towards zero, so -2.5 reads -3. A total of 0 counts as
// empty.
struct ManaGaugeCase {
    const char* name;
    float total;
    float mana;
    float sliderValue;
    Color colour;
    const char* text;
};
// clang-format off
const ManaGaugeCase cManaGaugeCases[] = {
    {.name = "full", .total = 100.0f, .mana = 100.0f, .sliderValue = 100.0f, .colour = Color(0, 1, 1, 1),
     .text = "MANA: 100"},
    {.name = "part full, rounded down", .total = 100.0f, .mana = 57.9f, .sliderValue = 57.9f,
     .colour = Color(0.421f, 0.579f, 0.579f, 1), .text = "MANA: 57"},
    {.name = "overspent", .total = 100.0f, .mana = -2.5f, .sliderValue = 0.0f,
     .colour = Color(1, 0, 0, 1), .text = "MANA: -3"},
    {.name = "no pool at all", .total = 0.0f, .mana = 0.0f, .sliderValue = 0.0f,
     .colour = Color(1, 0, 0, 1), .text = "MANA: 0"},
};
// clang-format on
using ManaGaugeTest = engine::testing::TableTest<DisplayTest, ManaGaugeCase>;

TEST_P(ManaGaugeTest, ManaGaugeShowsValueColourAndWholeMana) {
    const ManaGaugeCase& row = GetParam();
    // Without regeneration the frame leaves the mana at the row's value.
    manager->manaRegenRate = 0.0f;
    manager->manaEnergyTotal = row.total;
    manager->currentMana = row.mana;
    GameObject* wrist = GameObject::Create("Wrist");
    auto* gauge = wrist->AddComponent<VRWristManaUI>();
    gauge->manaSlider = MakeSlider("ManaBar");
    gauge->manaText = GameObject::Create("ManaLabel")->AddComponent<engine::Text>();
    Frame();
    EXPECT_EQ(gauge->manager.Get(), manager);  // found in the scene at start
    // The slider works in mana units, not as a fraction, so its maximum has to follow the pool
    // size.
    EXPECT_EQ(gauge->manaSlider->maxValue, row.total);
    EXPECT_FLOAT_EQ(gauge->manaSlider->value(), row.sliderValue);
    ExpectColor(Fill(*gauge->manaSlider)->color, row.colour);
    EXPECT_EQ(gauge->manaText->text, row.text);
}
INSTANTIATE_TEST_SUITE_P(Display, ManaGaugeTest, ::testing::ValuesIn(cManaGaugeCases),
                         engine::testing::RowName{});

TEST_F(DisplayTest, ManaGaugeWithoutAManagerWarnsOnceAndDoesNothing) {
    // The manager goes before the gauge exists, so the gauge's search finds none. The capture
    // starts after that and counts just what follows.
    engine::DestroyImmediate(manager->gameObject());
    engine::LogCapture log;
    auto* gauge = GameObject::Create("Wrist")->AddComponent<VRWristManaUI>();
    gauge->manaSlider = MakeSlider("ManaBar");
    // An arbitrary value that any write by the gauge would replace.
    gauge->manaSlider->SetValue(0.25f);
    Frame(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(gauge->manaSlider->value(), 0.25f);
}

TEST_F(DisplayTest, HealthBarShowsHealthOverAHundredAndFacesTheCamera) {
    SimpleEnemy* enemy = MakeEnemy({0, 0, 10});
    enemy->health = 50.0f;
    enemy->healthSlider = MakeSlider("HealthBar");
    enemy->healthSlider->transform()->SetParent(enemy->transform(), false);
    // No camera yet: the bar is left as it is.
    Frame();
    EXPECT_EQ(enemy->healthSlider->value(), 1.0f);

    GameObject* eye = GameObject::Create("Eye");
    // The tag is how the bar finds its camera.
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    // A quarter turn moves the camera's forward off the z axis, so a bar left in its default pose
    // would fail the direction check.
    eye->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    // 50 - 25 leaves 25, and 25 / 100 is 0.25; dividing by the starting health would give 0.5.
    enemy->TakeDamage(25.0f);
    Frame();
    // The constant 100, not the starting 50.
    EXPECT_EQ(enemy->healthSlider->value(), 0.25f);
    ExpectNear(enemy->healthSlider->transform()->forward(), eye->transform()->forward());
}

}  // namespace
}  // namespace Tovek::testing
