/*
 * Checks how the animator runs its IK passes, stores parameters and layer weights, and finds
 * bones, then how a controller is loaded from JSON. The fixture builds a three-layer controller
 * and an avatar with one mapped hand bone; most tests call the animator directly, while the IK
 * pass test steps whole frames so that a behaviour can set goals inside the pass. Callback order
 * goes into a shared recorder, and goals are read back from the animator's own pass records. The
 * loader test stands apart and works on a temporary file.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/AnimationRig.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

// Shared by the whole file and outlives each fixture, so SetUp clears it; otherwise calls from an
// earlier test would count in the next one.
testing::CallRecorder g_calls;

// Sets the left hand in the base layer and reads it back in the later IK layer.
class HandReacher : public Behaviour {
public:
    void Update() override { g_calls.Add("Update"); }
    void LateUpdate() override { g_calls.Add("LateUpdate"); }
    void OnAnimatorIK(int layer) override {
        g_calls.Add("IK" + std::to_string(layer));
        Animator* animator = GetComponent<Animator>();
        // With the fixture's layers this branch runs for layer 0 and the other one for layer 2,
        // since layer 1 has no IK pass.
        if (layer == 0) {
            animator->SetIKPosition(AvatarIKGoal::LeftHand, {1.0f, 2.0f, 3.0f});
            animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.75f);
            animator->SetLookAtWeight(0.5f);
        } else {
            seenPosition = animator->GetIKPosition(AvatarIKGoal::LeftHand);
            seenWeight = animator->GetIKPositionWeight(AvatarIKGoal::LeftHand);
        }
    }
    Vector3 seenPosition;
    // Starts at -1 so that a weight of 0 in the test proves the read took place.
    float seenWeight = -1.0f;
};

class AnimatorTest : public testing::WorldFixture {
protected:
    void SetUp() override {
        g_calls.Clear();
        controller->AddParameter("Flex", AnimatorControllerParameterType::Float)
            .AddParameter("Pose", AnimatorControllerParameterType::Int)
            .AddParameter("Grab", AnimatorControllerParameterType::Trigger);
        // Index 0 is Flex, the first parameter added. The default is nonzero so that a return to
        // it after Rebind differs from plain zeroing.
        controller->parameters[0].defaultFloat = 0.25f;
        // The last argument turns the IK pass on: layers 0 and 2 have one, layer 1 does not. The
        // gap shows that passes are reported by layer index and not by a running count.
        controller->AddLayer("Base Layer", 1.0f, true)
            .AddLayer("Thumb", 0.0f, false)
            .AddLayer("Point", 0.0f, true);
        avatar = GameObject::Create("Avatar");
        leftHand = GameObject::Create("LeftHand");
        leftHand->transform()->SetParent(avatar->transform());
        leftHand->transform()->SetPosition({-0.4f, 1.0f, 0.2f});
        animator = avatar->AddComponent<Animator>();
        animator->controller = controller.get();
        // The only mapped bone. Bones are matched by this name, so the right hand and the head
        // stay unmapped for the tests that need a missing bone.
        animator->humanBones.push_back({"LeftHand", leftHand->transform()});
    }

    std::unique_ptr<AnimatorController> controller = AnimatorController::Create("Hand");
    GameObject* avatar = nullptr;
    GameObject* leftHand = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, IKPassRunsPerIKLayerAfterUpdateWithGoalsResetEachPass) {
    auto* reacher = avatar->AddComponent<HandReacher>();
    StepFrames(1);
    EXPECT_EQ(g_calls.calls, (std::vector<std::string>{"Update", "IK0", "IK2", "LateUpdate"}));
    // The later layer starts from the bone's pose with zero weight, not from the base layer's goal.
    EXPECT_EQ(reacher->seenPosition, Vector3(-0.4f, 1.0f, 0.2f));
    EXPECT_FLOAT_EQ(reacher->seenWeight, 0.0f);

    // Entries are indexed by pass, not by layer: the second entry belongs to layer 2.
    const std::vector<IKPassRecord>& passes = animator->lastIKPasses();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].layer, 0);
    EXPECT_EQ(passes[0].goals[static_cast<int>(AvatarIKGoal::LeftHand)].position, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(passes[0].goals[static_cast<int>(AvatarIKGoal::LeftHand)].positionWeight, 0.75f);
    EXPECT_FLOAT_EQ(passes[0].lookAt.weight, 0.5f);
    // The behaviour passed only the overall look-at weight, so the head weight of 1 and the clamp
    // weight of 0.5 are the defaults of that call.
    EXPECT_FLOAT_EQ(passes[0].lookAt.headWeight, 1.0f);
    EXPECT_FLOAT_EQ(passes[0].lookAt.clampWeight, 0.5f);
    EXPECT_EQ(passes[1].layer, 2);
    EXPECT_FLOAT_EQ(passes[1].lookAt.weight, 0.0f);
    // Recording only: the bone did not move.
    EXPECT_EQ(leftHand->transform()->position(), Vector3(-0.4f, 1.0f, 0.2f));

    g_calls.Clear();
    reacher->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(g_calls.Count("IK0"), 0);
    // The count runs on across frames: two passes in the first frame plus two in this one.
    EXPECT_EQ(animator->ikPassCount(), 4);  // the passes run without listeners
    animator->SetEnabled(false);
    StepFrames(1);
    // A disabled animator runs no passes, so the count stays where it was.
    EXPECT_EQ(animator->ikPassCount(), 4);
}

TEST_F(AnimatorTest, GoalsOutsideThePassWarnOnceAndReadTheBone) {
    LogCapture log;
    // No pass is running here, so the goal is dropped and the next read gives the bone's own
    // position. The three misplaced calls together log a single warning.
    animator->SetIKPosition(AvatarIKGoal::LeftHand, Vector3::one);
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(-0.4f, 1.0f, 0.2f));
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand),
              Vector3::zero);  // unmapped: the animator's object
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AnimatorTest, ParametersByNameAndHashWithOneWarningPerMissingName) {
    LogCapture log;
    animator->SetFloat("Flex", 0.8f);
    // Name and hash reach the same parameter, so a value written one way can be read the other
    // way.
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Flex")), 0.8f);
    animator->SetInteger(Animator::StringToHash("Pose"), 3);
    EXPECT_EQ(animator->GetInteger("Pose"), 3);
    animator->SetTrigger("Grab");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // An unknown name stores nothing and reads as 0. Its two writes and one read add one warning,
    // and the write of the wrong type to Pose adds the second.
    animator->SetFloat("ForwardVelocity", 1.0f);
    animator->SetFloat("ForwardVelocity", 2.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("ForwardVelocity"), 0.0f);
    animator->SetFloat("Pose", 1.0f);  // an int parameter
    EXPECT_EQ(animator->GetInteger("Pose"), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    // Values return to the controller's defaults: Flex goes from 0.8 to 0.25 and Pose from 3 to 0.
    animator->Rebind();
    EXPECT_FLOAT_EQ(animator->GetFloat("Flex"), 0.25f);
    EXPECT_EQ(animator->GetInteger("Pose"), 0);
    EXPECT_EQ(animator->rebindCount(), 1);
}

TEST_F(AnimatorTest, LayerWeightsKeepTheLastWriteButBaseReadsOne) {
    LogCapture log;
    EXPECT_EQ(animator->GetLayerIndex("Point"), 2);
    EXPECT_EQ(animator->GetLayerIndex("Missing"), -1);
    animator->SetLayerWeight(2, 0.6f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 0.6f);
    // The base layer reads as 1 whatever is written, but the written value is kept and can be
    // queried separately.
    animator->SetLayerWeight(0, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator->LastWrittenLayerWeight(0), 0.0f);
    // Weights are clamped to at most 1, so 7 reads back as 1.
    animator->SetLayerWeight(1, 7.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    // Valid indices are 0 to 2. Both bad ones are ignored and share one warning.
    animator->SetLayerWeight(3, 0.5f);
    animator->SetLayerWeight(-1, 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AnimatorTest, BonesComeFromTheMapAndNullOtherwise) {
    EXPECT_TRUE(animator->isHuman());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand), leftHand->transform());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), nullptr);
    auto* plain = GameObject::Create("Prop")->AddComponent<Animator>();
    EXPECT_FALSE(plain->isHuman());
    EXPECT_EQ(plain->GetBoneTransform(HumanBodyBones::LeftHand), nullptr);
    // The map entry outlives the bone. Once a frame has passed, the lookup must give null and not
    // a dangling transform.
    Destroy(leftHand);
    StepFrames(1);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand), nullptr);

    auto* rig = avatar->AddComponent<AnimationRig>();
    rig->Build();
    EXPECT_EQ(rig->buildCount(), 1);
}

TEST(AnimatorControllerFile, LoadsParametersAndLayersAndSkipsBadEntries) {
    const auto file = std::filesystem::temp_directory_path() / "tovek-Hand.controller.json";
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // Load reads it. Two entries are bad, Pose and the layer without a name, which gives the two
    // errors counted below.
    std::ofstream(file) << R"({"parameters": [{"name": "Flex", "type": 1, "default": 0.5},
        {"name": "Pose", "type": 2}, {"name": "Open", "type": 4, "default": true}],
        "layers": [{"name": "Base Layer", "weight": 1, "ikPass": true}, {"weight": 1}]})";
    LogCapture log;
    std::unique_ptr<AnimatorController> controller = AnimatorController::Load(file);
    // Removed before the first assertion, so a failing check leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->name(), "tovek-Hand");
    ASSERT_EQ(controller->parameters.size(), 2u);
    EXPECT_FLOAT_EQ(controller->parameters[0].defaultFloat, 0.5f);
    // Skipped entries leave no gap: Open is third in the file but second in the list.
    EXPECT_TRUE(controller->parameters[1].defaultBool);
    ASSERT_EQ(controller->layers.size(), 1u);
    EXPECT_TRUE(controller->layers[0].iKPass);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine
