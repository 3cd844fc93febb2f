/*
 * Builds a minimal humanoid avatar in a physics world for tests of avatar components. MakeAvatar
 * has to run first: it sets the avatar and animator that Bone and Goal rely on, and then adds the
 * bones through Bone.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/PhysicsScene.h"

namespace Tovek::testing {

// Compares axis by axis, so a failure names the axis that is off. The tolerance applies to each
// axis, not to the distance between the points.
inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A physics world and a humanoid avatar: an animator with an IK layer and "ForwardVelocity", and
/// bones for the head, shoulders, hands and feet under its root.
class AvatarRig : public engine::testing::PhysicsScene {
protected:
    engine::GameObject* MakeAvatar(const engine::Vector3& position = engine::Vector3::zero) {
        controllerAsset = engine::AnimatorController::Create("Avatar");
        // The final `true` is what makes this the IK layer.
        controllerAsset->AddParameter("ForwardVelocity", engine::AnimatorControllerParameterType::Float)
            .AddLayer("Base", 1.0f, true);
        avatar = engine::GameObject::Create("Avatar");
        avatar->transform()->SetPosition(position);
        animator = avatar->AddComponent<engine::Animator>();
        // The animator gets a plain pointer, while controllerAsset keeps ownership. Calling
        // MakeAvatar again replaces the asset that an earlier animator points to.
        animator->controller = controllerAsset.get();
        // Positions are relative to the avatar's root: with the avatar at (0, 0, 2), the head is
        // at (0, 1.6, 2).
        Bone("Head", {0.0f, 1.6f, 0.0f});
        Bone("LeftShoulder", {-0.15f, 1.4f, 0.0f});
        Bone("RightShoulder", {0.15f, 1.4f, 0.0f});
        Bone("LeftHand", {-0.3f, 1.0f, 0.0f});
        Bone("RightHand", {0.3f, 1.0f, 0.0f});
        Bone("LeftFoot", {-0.1f, 0.05f, 0.0f});
        Bone("RightFoot", {0.1f, 0.05f, 0.0f});
        return avatar;
    }

    // The name serves both as the object's name and as the key in the animator's bone list, so it
    // has to be spelled as the humanoid bone is.
    engine::Transform* Bone(const std::string& name, const engine::Vector3& localPosition) {
        engine::GameObject* bone = engine::GameObject::Create(name);
        bone->transform()->SetParent(avatar->transform(), false);
        bone->transform()->SetLocalPosition(localPosition);
        animator->humanBones.push_back({name, bone->transform()});
        return bone->transform();
    }

    // Reads the first recorded IK pass, so the animator must have run one before this is called.
    // The goal's enum value is its index in the pass.
    const engine::IKGoalState& Goal(engine::AvatarIKGoal goal) const {
        return animator->lastIKPasses().at(0).goals[static_cast<size_t>(goal)];
    }

    std::unique_ptr<engine::AnimatorController> controllerAsset;
    engine::GameObject* avatar = nullptr;
    engine::Animator* animator = nullptr;
    engine::LogCapture log;
};

}  // namespace Tovek::testing
