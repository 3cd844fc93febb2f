#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "tests/apps/PlayTestSupport.h"
#include "tovek/hands/HandController.h"
#include "tovek/hands/poser/AutoPoser.h"
#include "tovek/hands/poser/HandPoseBlender.h"
#include "tovek/hands/poser/HandPoser.h"

namespace tovek_play {
namespace {

using testing::Moment;

float BoneDegrees(const Tovek::HandPoser::TransformList& finger, size_t bone) {
    return engine::Quaternion::Angle(finger[bone]->localRotation(), engine::Quaternion::identity);
}

// The hand-pose play-through (demo/hand-poses.json) on the demo scene, stepped here so the hands
// can be looked at while it runs.
TEST(HandPosesPlayTest, TheRightHandTakesEachItemInItsPoseAndTheLeftFollowsItsControls) {
    testing::SteppedPlay play("002 Demo2 - scene", "demo/hand-poses.json");
    ASSERT_TRUE(play.loaded()) << play.error();

    engine::GameObject* rightModel = engine::GameObject::Find("RightHandModel");
    engine::GameObject* leftModel = engine::GameObject::Find("LeftHandModel");
    ASSERT_TRUE(rightModel && leftModel);
    auto* right = rightModel->GetComponent<Tovek::HandController>();
    auto* rightPoser = rightModel->GetComponent<Tovek::HandPoser>();
    auto* leftPoser = leftModel->GetComponent<Tovek::HandPoser>();
    ASSERT_TRUE(right && rightPoser && leftPoser);

    // What each moment of the script shows, checked at the frame that sees that time.
    const Moment moments[] = {
        {3.3, "the ball stops the fingers that reach it",
         [&] {
             // The long fingers rest on the ball, well short of the closed pose's 70 degrees.
             int stopped = 0;
             for (const auto* finger :
                  {&rightPoser->IndexJoints, &rightPoser->MiddleJoints, &rightPoser->RingJoints}) {
                 const float degrees = BoneDegrees(*finger, 0);
                 stopped += degrees > 5.0f && degrees < 50.0f ? 1 : 0;
             }
             EXPECT_EQ(stopped, 3);
             EXPECT_FALSE(rightModel->GetComponent<Tovek::AutoPoser>()->UpdateContinuously);
             // The empty left hand is squeezed with the thumb on its rest: the blended fist.
             EXPECT_GT(BoneDegrees(leftPoser->MiddleJoints, 0), 50.0f);
         }},
        {6.3, "the mug's handle blends index finger and thumb",
         [&] {
             EXPECT_TRUE(right->UseBlending);
             const Tovek::HandPoseBlender* blender = right->poseBlender();
             ASSERT_NE(blender, nullptr);
             EXPECT_EQ(blender->Pose1->name(), "Default");
             EXPECT_FLOAT_EQ(blender->indexBlendMax(), 0.7f);
             EXPECT_NEAR(blender->IndexValue, 0.5f, 0.01f);
         }},
        {8.3, "the bottle is held by the animator",
         [&] {
             auto* animator = rightModel->GetComponent<engine::Animator>();
             EXPECT_TRUE(animator->enabled());
             EXPECT_EQ(animator->GetInteger("Pose"), 1);
             EXPECT_EQ(rightPoser->CurrentPose, nullptr);
         }},
        {10.8, "the brick is fitted all the time it is held",
         [&] { EXPECT_TRUE(rightModel->GetComponent<Tovek::AutoPoser>()->UpdateContinuously); }},
    };
    play.Run(moments);
    const PlaySummary summary = play.Summary();
    EXPECT_EQ(summary.grabs, (std::vector<std::string>{"Ball", "Mug", "Bottle", "Brick"}));
    EXPECT_EQ(summary.drops, 4);
}

}  // namespace
}  // namespace tovek_play
