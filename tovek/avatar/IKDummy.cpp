/*
 * Poses an avatar's hands and gaze from tracked transforms, passing the hand poses through helper
 * objects. Start finds the references and creates the helpers, LateUpdate turns the avatar and
 * stores the hand poses relative to the player, and OnAnimatorIK replays them relative to the
 * avatar. The stored local positions and rotations link the last two, so the animator pass uses
 * whatever the latest LateUpdate left there.
 */
#include "tovek/avatar/IKDummy.h"

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/render/Camera.h"

namespace Tovek {

using engine::Animator;
using engine::AvatarIKGoal;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Gives null when no object has that name, so a missing anchor leaves its reference empty.
Transform* FindTransform(const char* name) {
    GameObject* found = GameObject::Find(name);
    return found != nullptr ? found->transform() : nullptr;
}

}  // namespace

void IKDummy::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("ThisEyeBone", ThisEyeBone);
    visitor.Field("PlayerTransform", PlayerTransform);
    visitor.Field("HeadFollow", HeadFollow);
    visitor.Field("RightHandFollow", RightHandFollow);
    visitor.Field("LeftHandFollow", LeftHandFollow);
    visitor.Field("LeftHandsOffset", LeftHandsOffset);
    visitor.Field("RightHandsOffset", RightHandsOffset);
}

// The local pose is reset after parenting because it is measured from the parent; the helper
// starts exactly on it.
Transform* IKDummy::MakeDummy(const char* name, Transform* parent) {
    Transform* dummy = GameObject::Create(name)->transform();
    dummy->SetParent(parent, false);
    dummy->SetLocalPositionAndRotation(Vector3::zero, Quaternion::identity);
    return dummy;
}

void IKDummy::Start() {
    if (engine::Camera* camera = engine::Camera::main()) {
        mainCameraTransform = camera->transform();
    }
    avatarAnimator = GetComponent<Animator>();
    // An unset PlayerTransform replaces the head and hand references too, even ones already
    // assigned. With a player assigned, no search by name takes place.
    if (!PlayerTransform) {
        GameObject* player = GameObject::FindWithTag("Player");
        PlayerTransform = player != nullptr ? player->transform() : nullptr;
        HeadFollow = FindTransform("CenterEyeAnchor");
        LeftHandFollow = FindTransform("LeftControllerAnchor");
        RightHandFollow = FindTransform("RightControllerAnchor");
    }
    leftDummy = MakeDummy("leftDummy", transform());
    rightHandDummy = MakeDummy("rightHandDummy", transform());
    // Without a player the hands have nothing to be relative to; the dummies wait under the avatar.
    Transform* player = PlayerTransform.Get();
    // Parented to the player so that a world pose written to them can be read back as a pose
    // relative to the player.
    leftHandOnPlayer = MakeDummy("leftHandOnPlayer", player != nullptr ? player : transform());
    rightHandOnPlayer = MakeDummy("rightHandOnPlayer", player != nullptr ? player : transform());
    lookatDummy = MakeDummy("lookatDummy", transform());
}

void IKDummy::LateUpdate() {
    const Transform* camera = mainCameraTransform.Get();
    // Leaving here keeps the hand poses from the last full pass.
    if (!HeadFollow || !PlayerTransform || camera == nullptr) {
        return;
    }
    Transform& avatar = *transform();
    avatar.LookAt(*camera);
    // Keeps the heading and drops pitch and roll, so the body stays upright: angles of (30, 90, 0)
    // become (0, 90, 0).
    avatar.SetLocalEulerAngles({0.0f, avatar.localEulerAngles().y, 0.0f});
    if (Transform* look = lookatDummy.Get()) {
        look->SetPositionAndRotation(camera->position(), avatar.rotation());
    }
    auto copy = [](const Transform* follow, Transform* onPlayer, Transform* dummy, Vector3& position,
                   Quaternion& rotation) {
        if (follow == nullptr || onPlayer == nullptr || dummy == nullptr) {
            return;
        }
        // Written in world space and read in local space, so the parent does the conversion. For
        // an unrotated, unscaled player at (10, 0, 0), a hand at (10.3, 1.2, 0.4) is stored as
        // (0.3, 1.2, 0.4).
        onPlayer->SetPositionAndRotation(follow->position(), follow->rotation());
        dummy->SetLocalPositionAndRotation(onPlayer->localPosition(), onPlayer->localRotation());
        position = dummy->localPosition();
        rotation = dummy->localRotation();
    };
    copy(LeftHandFollow.Get(), leftHandOnPlayer.Get(), leftDummy.Get(), leftLocalPosition, leftLocalRotation);
    copy(RightHandFollow.Get(), rightHandOnPlayer.Get(), rightHandDummy.Get(), rightLocalPosition,
         rightLocalRotation);
}

void IKDummy::OnAnimatorIK(int layer) {
    static_cast<void>(layer);
    Animator* animator = avatarAnimator.Get();
    const Transform* eye = ThisEyeBone.Get();
    const Transform* camera = mainCameraTransform.Get();
    if (animator == nullptr || eye == nullptr || camera == nullptr) {
        return;
    }
    animator->SetLookAtWeight(1.0f);
    for (AvatarIKGoal goal : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
        animator->SetIKPositionWeight(goal, 1.0f);
        animator->SetIKRotationWeight(goal, 1.0f);
    }
    animator->SetLookAtPosition(camera->position());
    const Quaternion avatarRotation = transform()->rotation();
    // The offset is added before the transform, so it runs along the eye bone's axes and takes on
    // its scale. The rotation below is based on the avatar instead, so the eye bone's own rotation
    // does not twist the hands.
    animator->SetIKPosition(AvatarIKGoal::LeftHand, eye->TransformPoint(leftLocalPosition + LeftHandsOffset));
    animator->SetIKRotation(AvatarIKGoal::LeftHand, avatarRotation * leftLocalRotation);
    animator->SetIKPosition(AvatarIKGoal::RightHand,
                            eye->TransformPoint(rightLocalPosition + RightHandsOffset));
    animator->SetIKRotation(AvatarIKGoal::RightHand, avatarRotation * rightLocalRotation);
}

}  // namespace Tovek
