#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/tovek-play/InputScript.h"
#include "apps/tovek-play/PlaySession.h"
#include "apps/tovek-play/RegisterAllTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/ProjectSettingsFile.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "tovek/hands/HandController.h"
#include "tovek/hands/poser/AutoPoser.h"
#include "tovek/hands/poser/HandPoseBlender.h"
#include "tovek/hands/poser/HandPoser.h"

namespace tovek_play {
namespace {

constexpr double cFrame = 1.0 / 72.0;

float BoneDegrees(const Tovek::HandPoser::TransformList& finger, size_t bone) {
    return engine::Quaternion::Angle(finger[bone]->localRotation(), engine::Quaternion::identity);
}

// The hand-pose play-through (demo/hand-poses.json) on the demo scene, stepped here so the hands
// can be looked at while it runs.
TEST(HandPosesPlayTest, TheRightHandTakesEachItemInItsPoseAndTheLeftFollowsItsControls) {
    engine::LoadProjectSettings();
    RegisterAllTypes(engine::TypeRegistry::Global());
    std::string error;
    const std::optional<InputScript> script =
        InputScript::Load(engine::ProjectPaths::Root() / "demo/hand-poses.json", error);
    ASSERT_TRUE(script) << error;
    engine::World world;
    ASSERT_TRUE(world.GetSystem<engine::SceneManager>().LoadNow("002 Demo2 - scene"));
    InputScriptPlayer player(*script, world);
    PlayWatcher watcher(world);

    engine::GameObject* rightModel = engine::GameObject::Find("RightHandModel");
    engine::GameObject* leftModel = engine::GameObject::Find("LeftHandModel");
    ASSERT_TRUE(rightModel && leftModel);
    auto* right = rightModel->GetComponent<Tovek::HandController>();
    auto* rightPoser = rightModel->GetComponent<Tovek::HandPoser>();
    auto* leftPoser = leftModel->GetComponent<Tovek::HandPoser>();
    ASSERT_TRUE(right && rightPoser && leftPoser);

    // What each moment of the script shows, checked at the frame that sees that time.
    struct Moment {
        double time;
        const char* what;
        std::function<void()> check;
    };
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
    const int frames = static_cast<int>((script->duration + 1.0) / cFrame);
    size_t next = 0;
    for (int i = 0; i < frames; ++i) {
        const double time = (i + 1) * cFrame;
        player.Apply(time);
        world.Step(static_cast<float>(cFrame));
        watcher.Observe();
        if (next < std::size(moments) && time >= moments[next].time) {
            SCOPED_TRACE(moments[next].what);
            moments[next].check();
            ++next;
        }
    }
    EXPECT_EQ(next, std::size(moments));
    const PlaySummary summary = watcher.Summary();
    EXPECT_EQ(summary.grabs, (std::vector<std::string>{"Ball", "Mug", "Bottle", "Brick"}));
    EXPECT_EQ(summary.drops, 4);
    world.Quit();
    engine::Resources::UnloadAll();
    engine::ProjectSettings::Reset();
    engine::LayerMask::ResetNames();
    engine::Tags::Reset();
}

}  // namespace
}  // namespace tovek_play
