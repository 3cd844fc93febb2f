#include <gtest/gtest.h>

#include "apps/tovek-play/PlaySession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/apps/PlayTestSupport.h"

namespace tovek_play {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using testing::Moment;
using testing::SteppedPlay;

// The player's helpers on the play-through: the right stick grows the scale model, the body follows
// the headset across the room (the rig's own following is off here) with a marker held at its
// feet, and the body stepping onto the portal pad is teleported to the far landing.
TEST(PlayerHelpersPlayTest, TheBodyFollowsTheHeadsetOntoThePortalAndTheStickScales) {
    SteppedPlay play("Player Helpers", "demo/player-helpers.json");
    ASSERT_TRUE(play.loaded()) << play.error();
    for (const engine::LogEntry& entry : play.loadLog()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }
    Transform* player = GameObject::Find("Player")->transform();
    Transform* head = GameObject::Find("CenterEyeAnchor")->transform();
    Transform* feet = player->Find("CameraRig")->Find("Feet");
    Transform* model = GameObject::Find("Scale Model")->transform();
    ASSERT_TRUE(feet);
    auto expectFeetOnTheFloor = [&] { EXPECT_NEAR(feet->position().y, player->position().y - 1.0f, 1e-4f); };

    const Moment moments[] = {
        {0.45, "unscaled before the stick", [&] { EXPECT_EQ(model->localScale(), Vector3::one); }},
        {1.05, "half a second of stick grows it by half",
         [&] {
             EXPECT_NEAR(model->localScale().x, 1.5f, 0.03f);
             EXPECT_EQ(model->localScale().x, model->localScale().y);
         }},
        {2.2, "the body came under the headset, which stayed where it was",
         [&] {
             EXPECT_NEAR(player->position().x, 0.5f, 0.01f);
             EXPECT_NEAR(head->position().x, 0.5f, 0.01f);
             EXPECT_NEAR(player->Find("CameraRig")->localPosition().x, -0.5f, 0.01f);
             expectFeetOnTheFloor();
         }},
        {4.0, "walking onto the pad teleported it to the landing",
         [&] {
             EXPECT_LT(
                 Vector3::Distance(Vector3(player->position().x, 0, player->position().z), Vector3(4, 0, 4)),
                 0.4f);
             expectFeetOnTheFloor();
             EXPECT_NEAR(model->localScale().x, 1.5f, 0.03f);
         }},
    };
    play.Run(moments);
}

TEST(PlayerHelpersPlayTest, ThePlayThroughRunsUnderStrict) {
    const PlayResult result = testing::PlayStrict("Player Helpers", "demo/player-helpers.json");
    EXPECT_EQ(result.exitCode, 0) << result.error;
    EXPECT_EQ(result.summary.teleports, 1);
}

}  // namespace
}  // namespace tovek_play
