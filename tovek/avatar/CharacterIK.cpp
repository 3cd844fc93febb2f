/*
 * Supplies an animator with bone scales, a walking value and inverse kinematics goals. Start
 * caches the animator and its bones, Update scales the bones and sets the walking value, and
 * OnAnimatorIK sets the hand and look goals before ray casts decide the feet. These steps share
 * the cached animator reference, and without an animator the goal and walking steps do nothing.
 * The position is carried from one Update to the next, so Start seeds it before the first
 * comparison.
 */
#include "tovek/avatar/CharacterIK.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "tovek/grab/VelocityTracker.h"

namespace Tovek {

using engine::Animator;
using engine::AvatarIKGoal;
using engine::HumanBodyBones;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Hashed once at static initialization, so Update passes an integer and not the string.
const int cForwardVelocityHash = Animator::StringToHash("ForwardVelocity");
// The animator receives either 0 or this value, never a speed in between.
constexpr float cWalkingValue = 0.4f;
// Below these the body counts as standing.
constexpr float cStillDistance = 0.00001f;
constexpr float cStillSpeed = 0.1f;

// An empty reference is skipped, which covers an unassigned HipsJoint and the bones when Start
// found no animator.
void SetScale(const engine::Ref<Transform>& bone, const Vector3& scale) {
    if (Transform* set = bone.Get()) {
        set->SetLocalScale(scale);
    }
}

}  // namespace

void CharacterIK::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("FollowLeftController", FollowLeftController);
    visitor.Field("FollowRightController", FollowRightController);
    visitor.Field("FollowLeftFoot", FollowLeftFoot);
    visitor.Field("FollowRightFoot", FollowRightFoot);
    visitor.Field("FollowHead", FollowHead);
    visitor.Field("PlayerTransform", PlayerTransform);
    visitor.Field("RaycastFeetPosition", RaycastFeetPosition);
    visitor.Field("GroundedLayers", GroundedLayers);
    visitor.Field("RaycastDistance", RaycastDistance);
    visitor.Field("footOffset", footOffset);
    visitor.Field("IKActive", IKActive);
    visitor.Field("IKFeetActive", IKFeetActive);
    visitor.Field("HideHead", HideHead);
    visitor.Field("HideLeftArm", HideLeftArm);
    visitor.Field("HideRightArm", HideRightArm);
    visitor.Field("HideLeftHand", HideLeftHand);
    visitor.Field("HideRightHand", HideRightHand);
    visitor.Field("HideLegs", HideLegs);
    visitor.Field("HipsJoint", HipsJoint);
    visitor.Field("FollowPlayer", FollowPlayer);
    visitor.Field("ApplyVelocityToAnimator", ApplyVelocityToAnimator);
    visitor.Field("hideBoneScale", hideBoneScale);
}

void CharacterIK::Start() {
    avatarAnimator = GetComponent<Animator>();
    if (const Animator* animator = avatarAnimator.Get()) {
        headBone = animator->GetBoneTransform(HumanBodyBones::Head);
        leftHandBone = animator->GetBoneTransform(HumanBodyBones::LeftHand);
        rightHandBone = animator->GetBoneTransform(HumanBodyBones::RightHand);
        leftShoulderBone = animator->GetBoneTransform(HumanBodyBones::LeftShoulder);
        rightShoulderBone = animator->GetBoneTransform(HumanBodyBones::RightShoulder);
    }
    velocityTracker = GetComponent<VelocityTracker>();
    // A tracker already on the object keeps its own trackingType; PerFrame is set just on one
    // added here.
    if (ApplyVelocityToAnimator && !velocityTracker) {
        VelocityTracker* tracker = gameObject()->AddComponent<VelocityTracker>();
        tracker->trackingType = VelocityTrackingType::PerFrame;
        velocityTracker = tracker;
    }
    if (FollowPlayer && !PlayerTransform) {
        PlayerTransform = FollowPlayer->transform();
    }
    lastPosition = transform()->position();
    lastRotation = transform()->rotation();
}

void CharacterIK::Update() {
    // Both outcomes are written on each Update, so a changed flag takes effect at the next one,
    // and a custom scale given to one of these bones is overwritten.
    SetScale(headBone, HideHead ? Vector3::zero : Vector3::one);
    SetScale(leftShoulderBone, HideLeftArm ? hideBoneScale : Vector3::one);
    SetScale(rightShoulderBone, HideRightArm ? hideBoneScale : Vector3::one);
    SetScale(leftHandBone, HideLeftHand ? Vector3::zero : Vector3::one);
    SetScale(rightHandBone, HideRightHand ? Vector3::zero : Vector3::one);
    SetScale(HipsJoint, HideLegs ? Vector3::zero : Vector3::one);

    if (ApplyVelocityToAnimator) {
        const Vector3 position = transform()->position();
        VelocityTracker* tracker = velocityTracker.Get();
        const Transform* player = PlayerTransform.Get();
        // Any one test is enough for standing. A body that moved 0.01 since the last Update but
        // averages a speed of 0.05 is idle, since 0.05 <= 0.1. The last test covers a player held
        // at its parent's origin, where the parent may move while the player itself does not walk.
        // Without a tracker or player, that test drops out.
        const bool idle =
            Vector3::Distance(position, lastPosition) < cStillDistance ||
            (tracker != nullptr && tracker->GetAveragedVelocity().magnitude() <= cStillSpeed) ||
            (player != nullptr && player->parent() != nullptr && player->localPosition() == Vector3::zero);
        if (Animator* animator = avatarAnimator.Get()) {
            animator->SetFloat(cForwardVelocityHash, idle ? 0.0f : cWalkingValue);
        }
    }
    // Recorded even while ApplyVelocityToAnimator is off, so switching it on later compares
    // against the previous Update and not against an old position.
    lastPosition = transform()->position();
    lastRotation = transform()->rotation();
}

void CharacterIK::OnAnimatorIK(int layer) {
    static_cast<void>(layer);
    // Must come before the ground alignment, because it may zero the foot weights that the
    // alignment raises. Its early return for an inactive IKActive ends just that call, so the feet
    // are still aligned.
    UpdateAnimatorIK();
    if (RaycastFeetPosition) {
        AlignFootToGround(AvatarIKGoal::LeftFoot);
        AlignFootToGround(AvatarIKGoal::RightFoot);
    }
}

void CharacterIK::UpdateAnimatorIK() {
    Animator* animator = avatarAnimator.Get();
    if (animator == nullptr) {
        return;
    }
    // Hands and gaze get explicit zero weights here; the feet are left to the ground alignment.
    if (!IKActive) {
        for (AvatarIKGoal goal : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
            animator->SetIKPositionWeight(goal, 0.0f);
            animator->SetIKRotationWeight(goal, 0.0f);
        }
        animator->SetLookAtWeight(0.0f);
        return;
    }
    if (const Transform* head = FollowHead.Get()) {
        animator->SetLookAtWeight(1.0f);
        animator->SetLookAtPosition(head->position());
    }
    // A hand without a target is left untouched: neither its weights nor its goal are written.
    auto follow = [animator](AvatarIKGoal goal, const Transform* target) {
        if (target == nullptr) {
            return;
        }
        animator->SetIKPositionWeight(goal, 1.0f);
        animator->SetIKRotationWeight(goal, 1.0f);
        animator->SetIKPosition(goal, target->position());
        animator->SetIKRotation(goal, target->rotation());
    };
    follow(AvatarIKGoal::LeftHand, FollowLeftController.Get());
    follow(AvatarIKGoal::RightHand, FollowRightController.Get());
    // With RaycastFeetPosition off, these zero weights are what remains for a foot that has a
    // target.
    if (FollowLeftFoot) {
        animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 0.0f);
        animator->SetIKRotationWeight(AvatarIKGoal::LeftFoot, 0.0f);
    }
    if (FollowRightFoot) {
        animator->SetIKPositionWeight(AvatarIKGoal::RightFoot, 0.0f);
        animator->SetIKRotationWeight(AvatarIKGoal::RightFoot, 0.0f);
    }
}

void CharacterIK::AlignFootToGround(AvatarIKGoal goal) {
    Animator* animator = avatarAnimator.Get();
    if (animator == nullptr) {
        return;
    }
    const Vector3 position = animator->GetIKPosition(goal);
    const Quaternion rotation = animator->GetIKRotation(goal);
    engine::RaycastHit hit;
    // The ray starts above the foot goal and ends equally far below it, so ground on either side
    // is found. With RaycastDistance 0.5 it starts 0.5 above, runs 1.0 down and ends 0.5 below.
    // Trigger colliders do not count as ground.
    const bool grounded = engine::Physics::Raycast(position + Vector3::up * RaycastDistance, Vector3::down,
                                                   hit, 2.0f * RaycastDistance, GroundedLayers.value,
                                                   engine::QueryTriggerInteraction::Ignore);
    // With no ground in reach the goal gets no weight, so the foot follows the animation.
    if (!grounded) {
        animator->SetIKPositionWeight(goal, 0.0f);
        animator->SetIKRotationWeight(goal, 0.0f);
        return;
    }
    animator->SetIKPositionWeight(goal, 1.0f);
    animator->SetIKRotationWeight(goal, 1.0f);
    // On flat ground hit at height 2 with footOffset 0.1, the goal lies at 2.1. The tilt from up
    // to the normal is multiplied on the left, so it applies in world space on top of the animated
    // foot rotation; on flat ground it changes nothing.
    animator->SetIKPosition(goal, hit.point + hit.normal * footOffset);
    animator->SetIKRotation(goal, Quaternion::FromToRotation(Vector3::up, hit.normal) * rotation);
}

}  // namespace Tovek
