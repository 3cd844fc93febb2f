#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "apps/tovek-play/InputScript.h"
#include "apps/tovek-play/PlaySession.h"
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
#include "tovek/core/ScreenFader.h"
#include "tovek/grab/Grabber.h"
#include "tovek/player/LocomotionManager.h"

namespace tovek_play {
namespace {

using engine::Vector3;

// Plays "Locomotion Room" on demo/locomotion-room.json frame by frame, as tovek-play does, and
// looks at the rig between the scripted moves.
class LocomotionRoomPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        consoleLevel = engine::Debug::ConsoleLevel();
        engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
    }
    void TearDown() override {
        engine::Debug::SetConsoleLevel(consoleLevel);
        engine::Resources::UnloadAll();
        engine::ProjectSettings::Reset();
        engine::LayerMask::ResetNames();
        engine::Tags::Reset();
    }

    engine::LogLevel consoleLevel = engine::LogLevel::Info;
};

TEST_F(LocomotionRoomPlayTest, PlayThroughTeleportsTurnsSwitchesWalksAndIsPushedBackFromTheWall) {
    engine::LoadProjectSettings();
    RegisterAllTypes(engine::TypeRegistry::Global());
    std::string error;
    const std::optional<InputScript> script =
        InputScript::Load(engine::ProjectPaths::Root() / "demo" / "locomotion-room.json", error);
    ASSERT_TRUE(script) << error;

    engine::World world;
    engine::LogCapture log;
    ASSERT_TRUE(world.GetSystem<engine::SceneManager>().LoadNow("Locomotion Room"));
    for (const engine::LogEntry& entry : log.entries()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }
    engine::Transform* rig = engine::GameObject::FindWithTag("Player")->transform();
    engine::Transform* cameraRig = rig->Find("CameraRig");
    engine::GameObject* eye = engine::GameObject::FindWithTag("MainCamera");
    auto* fader = eye->GetComponent<Tovek::ScreenFader>();
    auto* manager = rig->gameObject()->GetComponent<Tovek::LocomotionManager>();
    Tovek::Grabber* rightHand = nullptr;
    for (Tovek::Grabber* grabber : world.FindObjectsOfType<Tovek::Grabber>()) {
        if (grabber->HandSide == Tovek::ControllerHand::Right) {
            rightHand = grabber;
        }
    }
    ASSERT_NE(rightHand, nullptr);

    InputScriptPlayer player(*script, world);
    PlayWatcher watcher(world);
    constexpr double cDt = 1.0 / 72.0;
    int frame = 0;
    float leanFade = 0.0f;
    auto runTo = [&](double seconds) {
        for (; (frame + 1) * cDt <= seconds + 1e-9; ++frame) {
            player.Apply((frame + 1) * cDt);
            world.Step(static_cast<float>(cDt));
            watcher.Observe();
            if ((frame + 1) * cDt > 8.2) {
                leanFade = std::max(leanFade, fader->fadeLevel());
            }
        }
    };

    runTo(1.5);
    const Vector3 start = rig->position();
    ASSERT_TRUE(rightHand->HoldingItem());

    runTo(2.55);  // the aim at the lava was let go
    EXPECT_LT(Vector3::Distance(rig->position(), start), 0.05f);
    EXPECT_EQ(watcher.Summary().teleports, 0);

    runTo(3.4);  // onto the raised step
    EXPECT_EQ(watcher.Summary().teleports, 1);
    EXPECT_NEAR(rig->position().y - start.y, 0.3f, 0.01f);
    EXPECT_GT(rig->position().z, 3.5f);
    EXPECT_LT(rig->position().z, 6.5f);

    runTo(4.3);  // onto the pad's landing point
    EXPECT_EQ(watcher.Summary().teleports, 2);
    EXPECT_NEAR(rig->position().x, -0.2f, 0.01f);
    EXPECT_NEAR(rig->position().z, 9.7f, 0.01f);
    EXPECT_NEAR(rig->position().y - start.y, 0.1f, 0.01f);

    runTo(4.8);
    EXPECT_NEAR(rig->eulerAngles().y, 45.0f, 0.5f);
    runTo(5.25);
    EXPECT_NEAR(std::remainder(rig->eulerAngles().y, 360.0f), 0.0f, 0.5f);
    EXPECT_EQ(manager->SelectedLocomotion(), Tovek::LocomotionType::Teleport);

    runTo(5.45);
    EXPECT_EQ(manager->SelectedLocomotion(), Tovek::LocomotionType::SmoothLocomotion);
    const float beforeSwing = rig->position().z;
    runTo(5.95);  // 0.4 s of arm swinging at 1 m/s summed: 5 m/s forward
    EXPECT_NEAR(rig->position().z - beforeSwing, 2.0f, 0.1f);

    runTo(8.1);  // walked up to the wall at z = 13.9
    EXPECT_NEAR(rig->position().z, 13.9f - 0.2f, 0.02f);
    EXPECT_EQ(leanFade, 0.0f);

    runTo(script->duration + 1.0);
    // The leaning head was held at the wall: the camera rig moved back by the lean.
    EXPECT_LT(eye->transform()->position().z, 13.85f);
    EXPECT_LT(cameraRig->localPosition().z, -0.3f);
    EXPECT_GE(leanFade, 0.5f);
    EXPECT_TRUE(rightHand->HoldingItem());

    const PlaySummary summary = watcher.Summary();
    EXPECT_EQ(summary.teleports, 2);
    EXPECT_EQ(summary.snapTurns, 2);
    EXPECT_EQ(summary.grabs, std::vector<std::string>{"Cube"});
    EXPECT_EQ(summary.drops, 0);
    world.Quit();
}

}  // namespace
}  // namespace tovek_play
