/*
 * Times whole world steps with a varying number of avatars, each with a three-bone right arm, an
 * Animator and a HandGoal that supplies the target. World::Step drives it all: the animator's IK
 * callback sets the goal, and the limb solver bends the arm towards it.
 */
#include <benchmark/benchmark.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

class HandGoal : public Behaviour {
public:
    void OnAnimatorIK(int) override {
        Animator* animator = GetComponent<Animator>();
        // Measured in the same space as the arm's offsets, the goal lies about 0.46 from the upper
        // arm. That is within the 0.6 of the two 0.3 links, so the elbow has to bend.
        animator->SetIKPosition(AvatarIKGoal::RightHand, {0.3f, 1.2f, 0.4f});
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    }
};

// Full-body avatars with the limb solver on: one IK pass and one two-bone solve per avatar per frame.
void BM_AnimatorIKPass_SolvedAvatars(benchmark::State& state) {
    World world;
    auto controller = AnimatorController::Create("Body");
    controller->AddLayer("Base Layer", 1.0f, true);
    for (int64_t i = 0; i < state.range(0); ++i) {
        GameObject* avatar = GameObject::Create("Avatar");
        Transform* upper = GameObject::Create("UpperArm")->transform();
        Transform* lower = GameObject::Create("LowerArm")->transform();
        Transform* hand = GameObject::Create("Hand")->transform();
        upper->SetParent(avatar->transform());
        lower->SetParent(upper);
        hand->SetParent(lower);
        upper->SetLocalPosition({0.2f, 1.4f, 0.0f});
        lower->SetLocalPosition({0.3f, 0.0f, 0.0f});
        hand->SetLocalPosition({0.3f, 0.0f, 0.0f});
        auto* animator = avatar->AddComponent<Animator>();
        animator->controller = controller.get();
        animator->humanBones = {{"RightUpperArm", upper}, {"RightLowerArm", lower}, {"RightHand", hand}};
        animator->solveLimbIK = true;
        avatar->AddComponent<HandGoal>();
    }
    // One step off the clock, so first-frame work isn't timed.
    world.Step(0.02f);
    for (auto _ : state) {
        world.Step(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorIKPass_SolvedAvatars)->Arg(1)->Arg(100);

}  // namespace
}  // namespace engine
