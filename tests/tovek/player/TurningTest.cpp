/*
 * Checks turning with the thumb stick and the choice between teleport and smooth locomotion.
 * TurningTest puts a PlayerRotation on a bare player, sets the simulated stick, steps frames and
 * reads the yaw along with a record of the turn events. LocomotionChoiceTest builds a full rig
 * under a LocomotionManager and follows a choice from button or action to the enabled components
 * and on to the settings file, where a restart reads it back. Simulated input takes effect with
 * the next StepFrames, so each change of a stick or button is followed by at least one frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/PersistentSettings.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/SettingsFolder.h"
#include "tests/support/TableRows.h"
#include "tests/support/XrRig.h"
#include "tests/tovek/player/PlayerRig.h"
#include "tovek/player/LocomotionManager.h"

namespace Tovek {
namespace {

using engine::CommonUsages;
using engine::GameObject;
using engine::PersistentSettings;
using engine::Vector2;
using engine::Vector3;

// Writes down the yaw at the moment of each event, so a test sees in one list how often the player
// turned, in which order the events came and how far each turn went.
class TurningTest : public testing::PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        // Both events are static and outlive a single test. Handlers from an earlier test captured
        // that test's fixture, so they are dropped before new ones subscribe.
        PlayerRotation::OnBeforeRotate.ResetForTests();
        PlayerRotation::OnAfterRotate.ResetForTests();
        xr = std::make_unique<engine::testing::XrRig>(*world);
        xr->ConnectAll();
        player = GameObject::Create("Player");
        turner = player->AddComponent<PlayerRotation>();
        PlayerRotation::OnBeforeRotate.Subscribe(nullptr, [this] { Record("before"); });
        PlayerRotation::OnAfterRotate.Subscribe(nullptr, [this] { Record("after"); });
    }

    void Record(const char* name) {
        // Rounds the yaw to whole degrees so that it can be compared as text, as in "after 55".
        turns.Add(std::string(name) + " " + std::to_string(static_cast<int>(std::lround(Yaw()))));
    }
    float Yaw() const { return player->transform()->eulerAngles().y; }
    void Stick(float x) { xr->sim.SetFeature(xr->right, CommonUsages::primary2DAxis, Vector2(x, 0.0f)); }

    std::unique_ptr<engine::testing::XrRig> xr;
    GameObject* player = nullptr;
    PlayerRotation* turner = nullptr;
    engine::testing::CallRecorder turns;
};

// One snap is 45 degrees and needs a fresh push. From 10 the first 0.5 turns to 55; 0.9 and the
// second 0.5 belong to the same push and do nothing; 0 ends it, and the next 0.5 turns to 100.
// Each "before" entry still holds the old yaw, each "after" entry the new one.
TEST_F(TurningTest, SnapTurnsOnceOnEachPushPastTheEdgeBetweenItsEvents) {
    player->transform()->SetEulerAngles(Vector3(0.0f, 10.0f, 0.0f));
    for (float x : {0.0f, 0.5f, 0.9f, 0.5f, 0.0f, 0.5f}) {
        Stick(x);
        StepFrames(1);
    }
    EXPECT_EQ(turns.calls, (std::vector<std::string>{"before 10", "after 55", "before 55", "after 100"}));

    turns.Clear();
    // 0.05 is too small to count as a push, so it ends the one before. Then -0.3 snaps left from
    // 100 to 55, and the two frames after it stay in the same push.
    for (float x : {0.05f, -0.3f, -1.0f, -0.3f}) {
        Stick(x);
        StepFrames(1);
    }
    EXPECT_EQ(turns.calls, (std::vector<std::string>{"before 100", "after 55"}));
    EXPECT_TRUE(turner->RecentlySnapTurned());  // the left snap was 0.04 s ago
    // At 0.02 s a frame the snap is now 0.08 s old and still recent; two more frames make it 0.12
    // s and it no longer is.
    StepFrames(2);
    EXPECT_TRUE(turner->RecentlySnapTurned());
    StepFrames(2);
    EXPECT_FALSE(turner->RecentlySnapTurned());
}

TEST_F(TurningTest, SmoothTurnFollowsTheStickAboveItsMinimumWithoutEvents) {
    turner->RotationType = RotationMechanic::Smooth;
    // Below the minimum: five frames must not turn the player at all.
    Stick(0.09f);
    StepFrames(5);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
    Stick(-1.0f);
    StepFrames(1);
    // Read after the first turning frame, so both readings lie to the left of 0 and a wrap of the
    // angle at 0 can't fall between them. Ten more frames at 40 degrees per second then give -8
    // degrees.
    const float start = Yaw();
    StepFrames(10);
    EXPECT_NEAR(Yaw() - start, -40.0f * 0.02f * 10.0f, 1e-3f);
    EXPECT_TRUE(turns.calls.empty());
}

// Expected is the greatest signed value, not the one furthest from 0: -0.6 and 0.3 give 0.3. Zeros
// are left out of the comparison, otherwise a right stick at rest would beat -0.4 on the left.
struct TurnInputCase {
    const char* name;
    float right;
    float left;
    float expected;
};
// The left stick reaches the turn twice: through its axis and through the action.
const TurnInputCase cTurnInputCases[] = {
    {.name = "right 0, left -0.4", .right = 0.0f, .left = -0.4f, .expected = -0.4f},
    {.name = "right -0.6, left 0.3", .right = -0.6f, .left = 0.3f, .expected = 0.3f},
    {.name = "right 0.5, left -0.2", .right = 0.5f, .left = -0.2f, .expected = 0.5f},
    {.name = "both at rest", .right = 0.0f, .left = 0.0f, .expected = 0.0f},
};
using TurnInputTest = engine::testing::TableTest<TurningTest, TurnInputCase>;

TEST_P(TurnInputTest, TurnInputTakesTheGreatestNonZeroOfTheAxesAndTheAction) {
    const TurnInputCase& c = GetParam();
    auto asset = std::make_unique<engine::InputActionAsset>();
    asset->AddActionMap("Turn").AddAction("Rotate").AddBinding("<XRController>{LeftHand}/{primary2DAxis}");
    auto rotate = engine::InputActionReference::Create(*asset, "Turn/Rotate");
    rotate->action()->Enable();
    turner->RotateAction = rotate.get();
    turner->inputAxis = {InputAxis::RightThumbStickAxis, InputAxis::LeftThumbStickAxis};
    Stick(c.right);
    xr->sim.SetFeature(xr->left, CommonUsages::primary2DAxis, Vector2(c.left, 0.0f));
    StepFrames(1);
    EXPECT_NEAR(turner->GetAxisInput(), c.expected, 1e-3f);
    // The reference is a local and dies at the end of this body, while the turner lives on until
    // the world is torn down, so its raw pointer is cleared first.
    turner->RotateAction = nullptr;
}
// Each row becomes a test of its own with a newly built fixture, so these rows need no FreshWorld.
INSTANTIATE_TEST_SUITE_P(Turning, TurnInputTest, ::testing::ValuesIn(cTurnInputCases),
                         engine::testing::RowName{});

/// A rig with teleport and smooth locomotion under a locomotion manager, and a settings file in a
/// temporary folder.
class LocomotionChoiceTest : public testing::PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        settings.emplace("tovek-locomotion-");
        file = settings->file();
    }
    void TearDown() override {
        // The world goes before the folder, so anything its components still do with the settings
        // while they are destroyed finds the folder in place.
        world.reset();
        settings.reset();
    }

    // Sets the manager's fields before the first frame, because that frame starts it and settles
    // the first choice. The A button is bound as a press, so holding it toggles once.
    LocomotionManager* MakeManager(bool loadFromPrefs, bool withTeleport = true) {
        xr = std::make_unique<engine::testing::XrRig>(*world);
        xr->ConnectAll();
        MakeRig(Vector3(0.0f, 1.001f, 0.0f));
        AddController(rig->gameObject());
        smooth = rig->gameObject()->AddComponent<SmoothLocomotion>();
        // Stays null for a rig without teleport; ExpectChoice then skips the teleport checks.
        teleport = withTeleport ? rig->gameObject()->AddComponent<PlayerTeleport>() : nullptr;
        manager = rig->gameObject()->AddComponent<LocomotionManager>();
        manager->LoadLocomotionFromPrefs = loadFromPrefs;
        manager->locomotionToggleInput = {ControllerBinding::AButtonDown};
        StepFrames(1);
        return manager;
    }

    /// A restart: a new world reading the settings file again.
    LocomotionManager* Restart(bool loadFromPrefs) {
        FreshWorld();
        // Drops the values held in memory, so that what the new manager loads can come from the
        // file alone.
        PersistentSettings::Reload();
        return MakeManager(loadFromPrefs);
    }

    // The second frame, with the button up, is needed as well: without it the next call would look
    // like one long press and not toggle.
    void PressA() {
        xr->sim.SetFeature(xr->right, CommonUsages::primaryButton, true);
        StepFrames(1);
        xr->sim.SetFeature(xr->right, CommonUsages::primaryButton, false);
        StepFrames(1);
    }

    // Compares the manager's answer with the components themselves, as one could change without
    // the other. For None both components have to be off.
    void ExpectChoice(LocomotionType type) {
        EXPECT_EQ(manager->SelectedLocomotion(), type);
        EXPECT_EQ(smooth->enabled(), type == LocomotionType::SmoothLocomotion);
        if (teleport != nullptr) {
            EXPECT_EQ(teleport->enabled(), type == LocomotionType::Teleport);
            EXPECT_EQ(teleport->teleportationEnabledNow(), type == LocomotionType::Teleport);
        }
    }

    std::optional<engine::testing::SettingsFolder> settings;
    std::filesystem::path file;
    std::unique_ptr<engine::testing::XrRig> xr;
    SmoothLocomotion* smooth = nullptr;
    PlayerTeleport* teleport = nullptr;
    LocomotionManager* manager = nullptr;
};

// Follows the choice across four worlds. The first toggle stores smooth, the second one teleport,
// and a toggle made without loading must leave that stored teleport untouched, which the last
// restart shows.
TEST_F(LocomotionChoiceTest, ToggledChoiceSurvivesARestartThroughTheSettingsFile) {
    MakeManager(true);
    ExpectChoice(LocomotionType::Teleport);
    PressA();
    ExpectChoice(LocomotionType::SmoothLocomotion);
    ASSERT_TRUE(std::filesystem::exists(file));  // written at the toggle, not only at quit

    Restart(true);
    ExpectChoice(LocomotionType::SmoothLocomotion);
    PressA();
    ExpectChoice(LocomotionType::Teleport);

    // Without loading, the default holds and toggles leave the file alone.
    Restart(false);
    // Set after the manager has started, so it no longer affects the current choice.
    manager->DefaultLocomotion = LocomotionType::SmoothLocomotion;
    ExpectChoice(LocomotionType::Teleport);
    PressA();
    Restart(true);
    ExpectChoice(LocomotionType::Teleport);
}

TEST_F(LocomotionChoiceTest, StoredValuesMapZeroToTeleportAndAnythingElseToSmooth) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        LocomotionType expected;
    };
    // clang-format off
    const Case cases[] = {
        {.name = "missing file", .text = nullptr, .expected = LocomotionType::Teleport},
        {.name = "zero", .text = R"({"ints": {"LocomotionSelection": 0}})",
         .expected = LocomotionType::Teleport},
        {.name = "seven", .text = R"({"ints": {"LocomotionSelection": 7}})",
         .expected = LocomotionType::SmoothLocomotion},
        {.name = "stored as text", .text = R"({"strings": {"LocomotionSelection": "1"}})",
         .expected = LocomotionType::Teleport},
        {.name = "corrupt file", .text = R"({"ints": {"LocomotionSel)", .expected = LocomotionType::Teleport},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the row before; for a file that isn't there this does nothing, and
        // the "missing file" row depends on it.
        std::filesystem::remove(file);
        if (c.text != nullptr) {
            // The temporary stream is closed at the end of this statement, so the text is complete
            // on disk before the restart reads it.
            std::ofstream(file, std::ios::binary) << c.text;
        }
        Restart(true);
        ExpectChoice(c.expected);
    }
}

TEST_F(LocomotionChoiceTest, TogglesFlipBetweenTheTwoAndSavingNoneWritesOne) {
    MakeManager(false);
    manager->ChangeLocomotion(LocomotionType::None, true);
    // None is stored as 1, the value that loads as smooth. The fallback of -1 tells a stored value
    // from a missing one.
    EXPECT_EQ(PersistentSettings::GetInt("LocomotionSelection", -1), 1);
    ExpectChoice(LocomotionType::None);
    // From None the toggle goes to smooth, not to teleport.
    manager->LocomotionToggle();
    ExpectChoice(LocomotionType::SmoothLocomotion);

    // A held binding toggles every frame it is held.
    manager->locomotionToggleInput = {ControllerBinding::AButton};
    xr->sim.SetFeature(xr->right, CommonUsages::primaryButton, true);
    std::vector<LocomotionType> seen;
    for (int frame = 0; frame < 3; ++frame) {
        StepFrames(1);
        seen.push_back(manager->SelectedLocomotion());
    }
    // The toggle above left smooth selected, so three held frames give teleport, smooth, teleport.
    EXPECT_EQ(seen, (std::vector<LocomotionType>{LocomotionType::Teleport, LocomotionType::SmoothLocomotion,
                                                 LocomotionType::Teleport}));

    // Flipping the type alone leaves the teleport component as it was.
    manager->ToggleLocomotionType();
    // The type is back at smooth while the component is still enabled; teleporting is nevertheless
    // off, since that also depends on the selected type.
    EXPECT_EQ(manager->SelectedLocomotion(), LocomotionType::SmoothLocomotion);
    EXPECT_TRUE(teleport->enabled());
    EXPECT_FALSE(teleport->teleportationEnabledNow());
}

TEST_F(LocomotionChoiceTest, ActionTogglesOnceAndHoldsOffTheBindingsForThatFrame) {
    auto asset = std::make_unique<engine::InputActionAsset>();
    asset->AddActionMap("Move").AddAction("Toggle").AddBinding("<XRController>{LeftHand}/{primaryButton}");
    auto toggle = engine::InputActionReference::Create(*asset, "Move/Toggle");
    MakeManager(false);
    // The action is enabled when the manager is, so the manager has to be switched off and on
    // around the assignment for the new action to be picked up.
    manager->SetEnabled(false);
    manager->LocomotionToggleAction = toggle.get();
    manager->SetEnabled(true);
    EXPECT_TRUE(toggle->action()->enabled());
    // The same press reaches both the action and the A binding: one toggle only.
    manager->locomotionToggleInput = {ControllerBinding::XButtonDown};
    xr->sim.SetFeature(xr->left, CommonUsages::primaryButton, true);
    StepFrames(1);
    // One toggle leads from teleport to smooth; a second one in the same frame would lead back to
    // teleport and fail here.
    ExpectChoice(LocomotionType::SmoothLocomotion);
    manager->SetEnabled(false);
    EXPECT_FALSE(toggle->action()->enabled());
}

// The manager still reports teleport as the choice when there is no such component, and smooth
// locomotion has to be off all the same.
TEST_F(LocomotionChoiceTest, RigWithoutATeleportStillSwitchesSmoothLocomotion) {
    MakeManager(false, false);
    ExpectChoice(LocomotionType::Teleport);
    PressA();
    ExpectChoice(LocomotionType::SmoothLocomotion);
}

}  // namespace
}  // namespace Tovek
