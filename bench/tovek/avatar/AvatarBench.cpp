/*
 * Times a frame of an animated humanoid with and without the components that make it follow a head
 * and two hands. Both benchmarks go through RunFrames, which builds the same floor, anchors,
 * skeleton and animator and adds the avatar components only when asked. Each timed pass moves the
 * three anchors and steps the world, so the difference between the two results is the cost of
 * those components and of what they set off.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "tovek/avatar/CharacterIK.h"
#include "tovek/avatar/CharacterIKFollow.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Creates a bone under its parent and lists it in the animator's humanBones under the same name.
// The returned transform serves as parent for the next bone, so chains are built from the body
// outwards.
Transform* Bone(engine::Animator& animator, const std::string& name, Transform* parent,
                const Vector3& local) {
    GameObject* bone = GameObject::Create(name);
    bone->transform()->SetParent(parent, false);
    // The parent is set first, so that the offset is measured from it.
    bone->transform()->SetLocalPosition(local);
    animator.humanBones.push_back({name, bone->transform()});
    return bone->transform();
}

// A humanoid with arm and leg chains for the limb solver, following a swaying head and hands over
// a floor. With `driven` it carries the avatar components; else only its animator runs its pass.
void RunFrames(benchmark::State& state, bool driven) {
    engine::World world;
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider>()->size = {20.0f, 1.0f, 20.0f};
    GameObject* player = GameObject::Create("Player");
    auto anchor = [&](const char* name, const Vector3& local) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetParent(player->transform(), false);
        object->transform()->SetLocalPosition(local);
        return object->transform();
    };
    Transform* head = anchor("Head", {0.0f, 1.7f, 0.0f});
    Transform* left = anchor("Left", {-0.25f, 1.1f, 0.3f});
    Transform* right = anchor("Right", {0.25f, 1.1f, 0.3f});

    auto controller = engine::AnimatorController::Create("Avatar");
    controller->AddParameter("ForwardVelocity", engine::AnimatorControllerParameterType::Float)
        .AddLayer("Base", 1.0f, true);
    GameObject* avatar = GameObject::Create("Avatar");
    auto* animator = avatar->AddComponent<engine::Animator>();
    animator->controller = controller.get();
    animator->solveLimbIK = true;
    Transform* root = avatar->transform();
    Bone(*animator, "Head", root, {0.0f, 1.55f, 0.0f});
    // The sign x mirrors one set of offsets onto both sides: the upper arm ends up at -0.15 on the
    // left and 0.15 on the right.
    for (const auto& [side, x] :
         {std::pair{std::string("Left"), -1.0f}, std::pair{std::string("Right"), 1.0f}}) {
        Transform* shoulder = Bone(*animator, side + "Shoulder", root, {0.05f * x, 1.42f, 0.0f});
        Transform* upperArm = Bone(*animator, side + "UpperArm", shoulder, {0.1f * x, 0.0f, 0.0f});
        // The elbow sits 0.02 in front of the line from upper arm to hand, and the hand's offset
        // takes that back. The limb is thus slightly bent, which gives a two-bone solver a plane
        // to bend in. The knee is set up the same way.
        Transform* lowerArm = Bone(*animator, side + "LowerArm", upperArm, {0.0f, -0.27f, 0.02f});
        Bone(*animator, side + "Hand", lowerArm, {0.0f, -0.25f, -0.02f});
        Transform* upperLeg = Bone(*animator, side + "UpperLeg", root, {0.1f * x, 0.9f, 0.0f});
        Transform* lowerLeg = Bone(*animator, side + "LowerLeg", upperLeg, {0.0f, -0.42f, 0.02f});
        Bone(*animator, side + "Foot", lowerLeg, {0.0f, -0.4f, -0.02f});
    }
    if (driven) {
        auto* ik = avatar->AddComponent<CharacterIK>();
        ik->FollowLeftController = left;
        ik->FollowRightController = right;
        ik->FollowHead = head;
        ik->PlayerTransform = player->transform();
        // As a bit mask, 1 selects layer 0 alone.
        ik->GroundedLayers.value = 1;
        auto* follow = avatar->AddComponent<CharacterIKFollow>();
        follow->FollowTransform = head;
        follow->PlayerTransform = player->transform();
    }
    // Takes first-frame work out of the measurement.
    world.Step(1.0f / 72.0f);
    int frame = 0;
    for (auto _ : state) {
        // Time comes from a frame count and not from a clock, so the motion is the same however
        // fast the machine is; 72 passes make one second.
        const float t = static_cast<float>(frame++) / 72.0f;
        // The anchors swing at different rates, so the pose keeps changing from frame to frame.
        // The left hand, for one, moves between heights 0.9 and 1.3.
        head->SetLocalRotation(Quaternion::Euler(20.0f * std::sin(t), 30.0f * std::sin(0.7f * t), 0.0f));
        left->SetLocalPosition({-0.25f, 1.1f + 0.2f * std::sin(2.0f * t), 0.3f});
        right->SetLocalPosition({0.25f, 1.1f, 0.3f + 0.2f * std::sin(1.5f * t)});
        world.Step(1.0f / 72.0f);
    }
}

void BM_AvatarFrame_IKPass(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_AvatarFrame_IKPass);

// The same avatar and anchors with no avatar components: the baseline of the ratio.
void BM_AvatarFrame_AnimatorOnly(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_AvatarFrame_AnimatorOnly);

}  // namespace
}  // namespace Tovek
