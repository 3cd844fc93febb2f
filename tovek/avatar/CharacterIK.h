#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class CharacterController;
}

namespace Tovek {

class VelocityTracker;

/// Drives a humanoid avatar's inverse kinematics: hands on the controllers, the head looking
/// where the headset looks, feet on the ground by ray casts. It hides the bones the player should
/// not see from inside and tells the animator whether the body walks ("ForwardVelocity").
class CharacterIK : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> FollowLeftController;
    engine::Ref<engine::Transform> FollowRightController;
    /// A foot with one has its goal weights reset before the ground alignment.
    engine::Ref<engine::Transform> FollowLeftFoot;
    engine::Ref<engine::Transform> FollowRightFoot;
    /// Look-at target.
    engine::Ref<engine::Transform> FollowHead;
    /// Taken from FollowPlayer at start when unset.
    engine::Ref<engine::Transform> PlayerTransform;
    bool RaycastFeetPosition = true;
    engine::LayerMask GroundedLayers;
    /// Half the length of a foot's ground ray, metres.
    float RaycastDistance = 0.5f;
    /// Height of a foot goal above the ground, along the ground normal.
    float footOffset = 0.1f;
    /// Hand and look-at goals on.
    bool IKActive = true;
    /// Stored only: the ground alignment sets the foot weights.
    bool IKFeetActive = true;
    bool HideHead = true;
    bool HideLeftArm = false;
    bool HideRightArm = false;
    bool HideLeftHand = false;
    bool HideRightHand = false;
    bool HideLegs = false;
    /// The bone HideLegs hides.
    engine::Ref<engine::Transform> HipsJoint;
    /// The player's body; its transform becomes PlayerTransform when that is unset.
    engine::Ref<engine::CharacterController> FollowPlayer;
    bool ApplyVelocityToAnimator = true;
    /// Scale of a hidden shoulder.
    engine::Vector3 hideBoneScale{0.0001f, 0.0001f, 0.0001f};

    virtual void UpdateAnimatorIK();
    /// `goal` is LeftFoot or RightFoot.
    virtual void AlignFootToGround(engine::AvatarIKGoal goal);

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layer) override;

private:
    // Run-time state
    engine::Ref<engine::Animator> avatarAnimator;
    engine::Ref<engine::Transform> headBone;
    engine::Ref<engine::Transform> leftShoulderBone;
    engine::Ref<engine::Transform> rightShoulderBone;
    engine::Ref<engine::Transform> leftHandBone;
    engine::Ref<engine::Transform> rightHandBone;
    engine::Ref<VelocityTracker> velocityTracker;
    engine::Vector3 lastPosition;
    engine::Quaternion lastRotation;
};

}  // namespace Tovek
