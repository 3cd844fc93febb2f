/*
 * Plays the movement script frame by frame in a world the test can look into, and reads the
 * player's components at set times. The objects are found once, before the first frame, and the
 * checks handed to Run reach them by reference. The checks lean on each other: the player's height
 * on the stopped platform is stored by one of them, and later ones measure from it. At the end the
 * summary gathered along the way gives the order of the grabs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/apps/PlayTestSupport.h"
#include "tovek/player/GrappleShot.h"
#include "tovek/player/PlayerClimbing.h"
#include "tovek/player/PlayerGravity.h"
#include "tovek/player/TovekPlayerController.h"
#include "tovek/player/Zipline.h"

namespace tovek_play {
namespace {

using engine::Vector3;
using testing::Moment;

// The movement play-through (demo/movement.json) on the "Movement" scene: a platform ride, a ladder,
// the hand jet, the grapple and the zipline, checked at the moments the script gives them.
TEST(MovementPlayTest, ThePlayerRidesClimbsFliesHangsAndSlides) {
    testing::SteppedPlay play("Movement", "demo/movement.json");
    ASSERT_TRUE(play.loaded()) << play.error();
    for (const engine::LogEntry& entry : play.loadLog()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }

    engine::GameObject* body = engine::GameObject::Find("Player");
    ASSERT_NE(body, nullptr);
    auto* rig = body->GetComponent<Tovek::TovekPlayerController>();
    auto* climbing = body->GetComponent<Tovek::PlayerClimbing>();
    auto* gravity = body->GetComponent<Tovek::PlayerGravity>();
    auto* grapple = engine::GameObject::Find("GrappleGun")->GetComponent<Tovek::GrappleShot>();
    auto* zipline = engine::GameObject::Find("ZiplineTrolley")->GetComponent<Tovek::Zipline>();
    ASSERT_TRUE(rig && climbing && gravity && grapple && zipline);
    const auto position = [&] { return body->transform()->position(); };
    float rest = 0.0f;
    // Both ends are read before the first frame and kept as copies, so the trolley is compared
    // with where its line stood at load.
    const Vector3 zipStart = zipline->ZiplineStart->position();
    const Vector3 zipEnd = zipline->ZiplineEnd->position();

    // Run makes at most one check a frame, in list order, so the times have to rise. A check falls
    // on the first frame that ends at or after its time: 0.3 s is 21.6 frames of 1/72 s, so the
    // first one runs at the end of frame 22.
    const Moment moments[] = {
        {0.3, "the rig's height is calibrated to 1.65 m",
         [&] { EXPECT_NEAR(rig->CharacterControllerYOffset, 1.65f - rig->CameraHeight, 1e-5f); }},
        {2.9, "the platform carried the player 2 m and stopped",
         [&] {
             EXPECT_NEAR(position().x, -2.0f, 0.001f);
             EXPECT_NEAR(position().z, 0.0f, 0.001f);
             // Set only here. Without it the later checks would measure heights from 0 instead of
             // from the platform.
             rest = position().y;
         }},
        {6.4, "three pulls up the ladder lift the body 0.9 m",
         [&] {
             EXPECT_TRUE(climbing->GrippingClimbable);
             EXPECT_FALSE(gravity->GravityEnabled);
             EXPECT_NEAR(position().y - rest, 0.9f, 0.01f);
         }},
        {6.95, "letting go drops the player back onto the platform",
         [&] {
             EXPECT_FALSE(climbing->GrippingClimbable);
             EXPECT_TRUE(gravity->GravityEnabled);
             EXPECT_NEAR(position().y, rest, 0.002f);
         }},
        {8.9, "a second of the jet at 2 m/s lifts the player 2 m, and it hovers",
         [&] {
             EXPECT_NEAR(position().y - rest, 2.0f, 0.05f);
             EXPECT_FALSE(gravity->GravityEnabled);
         }},
        {10.0, "dropping the jet brings gravity back", [&] { EXPECT_NEAR(position().y, rest, 0.002f); }},
        {14.0, "the grapple reeled the player up to the wall and hangs it there",
         [&] {
             EXPECT_TRUE(climbing->GrippingClimbable);
             EXPECT_LE(grapple->currentGrappleDistance, grapple->MinReelDistance);
             EXPECT_GT(position().y - rest, 1.5f);
             EXPECT_GT(position().z, 5.0f);
         }},
        {15.4, "released, the player falls to the floor with gravity and movement as before",
         [&] {
             EXPECT_FALSE(climbing->GrippingClimbable);
             EXPECT_TRUE(gravity->GravityEnabled);
             EXPECT_FLOAT_EQ(gravity->Gravity.y, -9.81f);
             // The resting height was taken on the platform, so ending below it shows the player
             // came down past the platform's level.
             EXPECT_LT(position().y, rest);
         }},
        {20.2, "the trolley slid to the end of its line",
         [&] { EXPECT_LT(Vector3::Distance(zipline->transform()->position(), zipEnd), 1e-4f); }},
        {21.6, "the first button brings it back a metre towards the start",
         [&] {
             const float back = Vector3::Distance(zipline->transform()->position(), zipEnd);
             EXPECT_NEAR(back, 1.0f, 0.05f);
             // One metre from the end would also fit a trolley that had run past it. Being nearer
             // to the start than the line is long rules that out.
             EXPECT_LT(Vector3::Distance(zipline->transform()->position(), zipStart),
                       Vector3::Distance(zipStart, zipEnd));
         }},
    };
    play.Run(moments);
    const PlaySummary summary = play.Summary();
    EXPECT_EQ(summary.grabs, (std::vector<std::string>{"Rung 1", "Rung 3", "Rung 4", "HandJet", "GrappleGun",
                                                       "ZiplineTrolley"}));
}

}  // namespace
}  // namespace tovek_play
