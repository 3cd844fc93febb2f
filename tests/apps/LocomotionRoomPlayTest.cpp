#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/apps/PlayTestSupport.h"
#include "tovek/core/ScreenFader.h"
#include "tovek/grab/Grabber.h"
#include "tovek/player/LocomotionManager.h"

namespace tovek_play {
namespace {

using engine::Vector3;

// "Locomotion Room" on demo/locomotion-room.json, looked at between the scripted moves.
TEST(LocomotionRoomPlayTest, PlayThroughTeleportsTurnsSwitchesWalksAndIsPushedBackFromTheWall) {
    const engine::LogLevel consoleLevel = engine::Debug::ConsoleLevel();
    engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
    testing::SteppedPlay play("Locomotion Room", "demo/locomotion-room.json");
    ASSERT_TRUE(play.loaded()) << play.error();
    for (const engine::LogEntry& entry : play.loadLog()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }
    engine::Transform* rig = engine::GameObject::FindWithTag("Player")->transform();
    engine::Transform* cameraRig = rig->Find("CameraRig");
    engine::GameObject* eye = engine::GameObject::FindWithTag("MainCamera");
    auto* fader = eye->GetComponent<Tovek::ScreenFader>();
    auto* manager = rig->gameObject()->GetComponent<Tovek::LocomotionManager>();
    Tovek::Grabber* rightHand = nullptr;
    for (Tovek::Grabber* grabber : play.world().FindObjectsOfType<Tovek::Grabber>()) {
        if (grabber->HandSide == Tovek::ControllerHand::Right) {
            rightHand = grabber;
        }
    }
    ASSERT_NE(rightHand, nullptr);

    play.RunTo(1.5);
    const Vector3 start = rig->position();
    ASSERT_TRUE(rightHand->HoldingItem());

    play.RunTo(2.55);  // the aim at the lava was let go
    EXPECT_LT(Vector3::Distance(rig->position(), start), 0.05f);
    EXPECT_EQ(play.Summary().teleports, 0);

    play.RunTo(3.4);  // onto the raised step
    EXPECT_EQ(play.Summary().teleports, 1);
    EXPECT_NEAR(rig->position().y - start.y, 0.3f, 0.01f);
    EXPECT_GT(rig->position().z, 3.5f);
    EXPECT_LT(rig->position().z, 6.5f);

    play.RunTo(4.3);  // onto the pad's landing point
    EXPECT_EQ(play.Summary().teleports, 2);
    EXPECT_NEAR(rig->position().x, -0.2f, 0.01f);
    EXPECT_NEAR(rig->position().z, 9.7f, 0.01f);
    EXPECT_NEAR(rig->position().y - start.y, 0.1f, 0.01f);

    play.RunTo(4.8);
    EXPECT_NEAR(rig->eulerAngles().y, 45.0f, 0.5f);
    play.RunTo(5.25);
    EXPECT_NEAR(std::remainder(rig->eulerAngles().y, 360.0f), 0.0f, 0.5f);
    EXPECT_EQ(manager->SelectedLocomotion(), Tovek::LocomotionType::Teleport);

    play.RunTo(5.45);
    EXPECT_EQ(manager->SelectedLocomotion(), Tovek::LocomotionType::SmoothLocomotion);
    const float beforeSwing = rig->position().z;
    play.RunTo(5.95);  // 0.4 s of arm swinging at 1 m/s summed: 5 m/s forward
    EXPECT_NEAR(rig->position().z - beforeSwing, 2.0f, 0.1f);

    play.RunTo(8.1);  // walked up to the wall at z = 13.9
    EXPECT_NEAR(rig->position().z, 13.9f - 0.2f, 0.02f);
    // Arriving, the head swung on into the wall for a moment; that fade is on its way out.
    EXPECT_LT(fader->fadeLevel(), 0.5f);

    float leanFade = 0.0f;
    play.RunTo(10.2, [&] { leanFade = std::max(leanFade, fader->fadeLevel()); });
    // The leaning head was held at the wall: the camera rig moved back by the lean.
    EXPECT_LT(eye->transform()->position().z, 13.85f);
    EXPECT_LT(cameraRig->localPosition().z, -0.3f);
    EXPECT_GE(leanFade, 0.5f);
    EXPECT_TRUE(rightHand->HoldingItem());

    const PlaySummary summary = play.Summary();
    EXPECT_EQ(summary.teleports, 2);
    EXPECT_EQ(summary.snapTurns, 2);
    EXPECT_EQ(summary.grabs, std::vector<std::string>{"Cube"});
    EXPECT_EQ(summary.drops, 0);
    engine::Debug::SetConsoleLevel(consoleLevel);
}

}  // namespace
}  // namespace tovek_play
