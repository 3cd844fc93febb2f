/*
 * Checks how the height calibration changes the rig's vertical offset: by itself shortly after
 * start, on a direct call, and on an input action. The fixture builds a floor, a rig with a chosen
 * eye height and the calibration component, and the tests change settings before they step frames.
 * The offset is the shared result that they read, and some overwrite it with a marker value to see
 * whether a calibration ran.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "tests/tovek/player/PlayerRig.h"
#include "tovek/player/CalibratePlayerHeight.h"

namespace Tovek {
namespace {

using engine::Vector3;

class CalibratePlayerHeightTest : public testing::PlayerWorld {
protected:
    // Steps no frames, so the caller can still change settings such as CalibrateOnStart before the
    // component starts.
    CalibratePlayerHeight* MakeCalibration(float eyeHeight) {
        MakeFloor();
        MakeRig(Vector3(0.0f, 1.0f, 0.0f), eyeHeight);
        AddController(rig->gameObject());
        auto* made = rig->gameObject()->AddComponent<CalibratePlayerHeight>();
        made->PlayerController = rig;
        return made;
    }

    /// A calibration of a 1.8 m eye height that runs only when C is pressed.
    CalibratePlayerHeight* MakeCalibrationOnC() {
        actions = std::make_unique<engine::InputActionAsset>();
        actions->AddActionMap("Player")
            .AddAction("Calibrate", engine::InputActionType::Button)
            .AddBinding("<Keyboard>/c");
        calibrateOnC = engine::InputActionReference::Create(*actions, "Player/Calibrate");
        CalibratePlayerHeight* calibration = MakeCalibration(1.8f);
        // Has to be off before the frames below, or the automatic calibration could be mistaken
        // for one caused by the key.
        calibration->CalibrateOnStart = false;
        calibration->CalibrateHeightAction = calibrateOnC.get();
        StepFrames(2);
        return calibration;
    }

    // Only sets the key state; the action reacts in the next frame step.
    void PressC(bool down) {
        world->GetSystem<engine::InputSystem>().desktop().SetKey(engine::KeyCode::C, down);
    }

    // Declared before the reference made from it, so it is destroyed after that reference.
    std::unique_ptr<engine::InputActionAsset> actions;
    std::unique_ptr<engine::InputActionReference> calibrateOnC;
};

TEST_F(CalibratePlayerHeightTest, OffsetBringsTheEyeToTheDesiredHeight) {
    struct Row {
        float eye;
        float offset;
    };
    // Both rows aim at the same eye height: 1.80 - 0.15 and 1.50 + 0.15 are both 1.65.
    for (const Row& row : {Row{.eye = 1.80f, .offset = -0.15f}, Row{.eye = 1.50f, .offset = 0.15f}}) {
        SCOPED_TRACE(row.eye);
        FreshWorld();
        CalibratePlayerHeight* calibration = MakeCalibration(row.eye);
        StepFrames(4);  // 0.08 s: not yet
        EXPECT_FLOAT_EQ(rig->CharacterControllerYOffset, -0.025f);
        StepFrames(2);
        EXPECT_NEAR(rig->CharacterControllerYOffset, row.offset, 1e-5f);

        // Each calibration starts again from the camera height; it does not add to the last offset.
        calibration->CalibrateHeight();
        // Adding to the last offset would give -0.30 in the first row.
        EXPECT_NEAR(rig->CharacterControllerYOffset, row.offset, 1e-5f);
        calibration->ResetPlayerHeight();
        // Reset returns to the offset that was in place before the first calibration, not to zero.
        EXPECT_FLOAT_EQ(rig->CharacterControllerYOffset, -0.025f);
    }
}

TEST_F(CalibratePlayerHeightTest, ResetBeforeAnyRecordedOffsetGoesToZero) {
    CalibratePlayerHeight* calibration = MakeCalibration(1.8f);
    calibration->CalibrateOnStart = false;
    StepFrames(10);
    EXPECT_FLOAT_EQ(rig->CharacterControllerYOffset, -0.025f);
    // No calibration has run, so no earlier offset was recorded and the reset writes 0, even
    // though the rig was at -0.025.
    calibration->ResetPlayerHeight();
    EXPECT_FLOAT_EQ(rig->CharacterControllerYOffset, 0.0f);
}

TEST_F(CalibratePlayerHeightTest, ActionRecalibratesOnlyWhileEnabled) {
    CalibratePlayerHeight* calibration = MakeCalibrationOnC();

    PressC(true);
    StepFrames(1);
    EXPECT_NEAR(rig->CharacterControllerYOffset, -0.15f, 1e-5f);
    PressC(false);
    StepFrames(1);

    // A marker that no calibration here produces: if it is still there after a key press, nothing
    // ran.
    rig->CharacterControllerYOffset = 0.3f;
    calibration->SetEnabled(false);
    PressC(true);
    StepFrames(1);
    EXPECT_FLOAT_EQ(rig->CharacterControllerYOffset, 0.3f);
    // Release C and step a frame while still disabled, so that the press after enabling counts as
    // a new one.
    PressC(false);
    StepFrames(1);

    calibration->SetEnabled(true);
    PressC(true);
    StepFrames(1);
    EXPECT_NEAR(rig->CharacterControllerYOffset, -0.15f, 1e-5f);
}

TEST_F(CalibratePlayerHeightTest, DisablingLetsGoOfTheActionSubscribedToEvenAfterTheSettingChanged) {
    CalibratePlayerHeight* calibration = MakeCalibrationOnC();

    // Clears the setting while the component is still subscribed. Disabling must use the action it
    // subscribed to; going by the field, it would find null, stay subscribed, and C would turn the
    // 0.3 into -0.15.
    calibration->CalibrateHeightAction = nullptr;
    calibration->SetEnabled(false);
    rig->CharacterControllerYOffset = 0.3f;
    PressC(true);
    StepFrames(1);
    EXPECT_FLOAT_EQ(rig->CharacterControllerYOffset, 0.3f);
}

TEST_F(CalibratePlayerHeightTest, WithoutARigNothingChangesAndTheGapIsLogged) {
    auto* calibration = engine::GameObject::Create("Calibration")->AddComponent<CalibratePlayerHeight>();
    // Ten frames go well past the start delay, so the automatic calibration comes due without a
    // rig and must log just one line.
    StepFrames(10);
    EXPECT_EQ(calibration->GetCurrentPlayerHeight(), 0.0f);
    EXPECT_EQ(log.Count("CalibratePlayerHeight has no player controller to calibrate."), 1);
}

}  // namespace
}  // namespace Tovek
