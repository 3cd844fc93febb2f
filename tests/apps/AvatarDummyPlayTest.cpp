/*
 * Checks an avatar that mirrors the player by reading the Animator's record of its last IK pass
 * instead of a rendered pose. One shared check of facing, look-at and hand goals runs at the start
 * and again after the player has moved, and the yaw saved by the first moment shows in the second
 * that the avatar really turned. A second test plays the same script in strict mode for its exit
 * code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <utility>

#include "apps/tovek-play/PlaySession.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/apps/PlayTestSupport.h"

namespace tovek_play {
namespace {

using engine::AvatarIKGoal;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using testing::Moment;
using testing::SteppedPlay;

// Drops the height, so that angles compare heading alone: (3, 1.6, 4) becomes (3, 0, 4).
Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

// The upper-body avatar on the play-through: it turns about its up axis to face the camera as the
// player steps aside, looks at the camera, and sets its hand goals where the player's hands are
// relative to the player, placed in its eye bone's space with the hand offsets.
TEST(AvatarDummyPlayTest, TheAvatarFacesThePlayerAndReachesForThePlayersHands) {
    SteppedPlay play("Avatar Dummy", "demo/avatar-dummy.json");
    ASSERT_TRUE(play.loaded()) << play.error();
    for (const engine::LogEntry& entry : play.loadLog()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }
    Transform* avatar = GameObject::Find("Mirror Avatar")->transform();
    Transform* eyes = avatar->Find("Eyes");
    Transform* player = GameObject::Find("Player")->transform();
    Transform* camera = GameObject::Find("CenterEyeAnchor")->transform();
    auto* animator = avatar->gameObject()->GetComponent<engine::Animator>();
    ASSERT_TRUE(eyes && animator);
    // Added in the player's space, before the eye bone's transform is applied, so it turns with
    // the avatar.
    const Vector3 offset(0, 0, 0.05f);

    // Reads every position when called, so the same check serves both moments.
    auto expectFacingAndReaching = [&] {
        EXPECT_LT(Vector3::Angle(Flat(avatar->forward()), Flat(camera->position() - avatar->position())),
                  1.0f);
        // The camera may be higher or lower than the avatar, but the body must not tilt towards
        // it.
        EXPECT_NEAR(avatar->eulerAngles().x, 0.0f, 1e-3f);
        // Guards the index below. A failed ASSERT leaves only this lambda, and the rest of the
        // moment still runs.
        ASSERT_EQ(animator->lastIKPasses().size(), 1u);
        const engine::IKPassRecord& pass = animator->lastIKPasses()[0];
        EXPECT_LT(Vector3::Distance(pass.lookAt.position, camera->position()), 1e-3f);
        EXPECT_FLOAT_EQ(pass.lookAt.weight, 1.0f);
        for (const auto& [goal, hand] : {std::pair{AvatarIKGoal::LeftHand, "LeftControllerAnchor"},
                                         std::pair{AvatarIKGoal::RightHand, "RightControllerAnchor"}}) {
            SCOPED_TRACE(hand);
            const engine::IKGoalState& state = pass.goals[static_cast<size_t>(goal)];
            // Takes the player's own place and turn out of the hand's position. With an unturned,
            // unscaled player at (1, 0, 0) and a hand at (1.2, 1.3, 0.4) this gives (0.2, 1.3,
            // 0.4); with the offset it is (0.2, 1.3, 0.45), which the eye bone then places in the
            // world.
            const Vector3 onPlayer =
                player->InverseTransformPoint(GameObject::Find(hand)->transform()->position());
            EXPECT_LT(Vector3::Distance(state.position, eyes->TransformPoint(onPlayer + offset)), 1e-3f);
            EXPECT_FLOAT_EQ(state.positionWeight, 1.0f);
            EXPECT_FLOAT_EQ(state.rotationWeight, 1.0f);
        }
    };
    // Lives outside the table because the first moment writes it and the second reads it, so their
    // order matters.
    float startYaw = 0.0f;
    const Moment moments[] = {
        {0.9, "facing the player at the start",
         [&] {
             expectFacingAndReaching();
             startYaw = avatar->eulerAngles().y;
         }},
        {2.5, "and still after the player stepped aside and raised a hand",
         [&] {
             expectFacingAndReaching();
             // Without a real turn, the facing check alone would also pass for an avatar that
             // never moved.
             EXPECT_GT(std::abs(avatar->eulerAngles().y - startYaw), 20.0f);
         }},
    };
    play.Run(moments);
}

TEST(AvatarDummyPlayTest, ThePlayThroughRunsUnderStrict) {
    const PlayResult result = testing::PlayStrict("Avatar Dummy", "demo/avatar-dummy.json");
    EXPECT_EQ(result.exitCode, 0) << result.error;
}

}  // namespace
}  // namespace tovek_play
