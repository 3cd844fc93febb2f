/*
 * Splits a two-handed grab point into a right-hand and a mirrored left-hand one, and keeps the
 * authoring previews in step with the point's settings. The preview methods find the hand models
 * by name among the point's children, then place them or pass the pose settings on to the posers
 * below them. They are independent of each other and skip a preview that is absent, so each can be
 * called again after a setting changes.
 */
#include "tovek/grab/GrabPoint.h"

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/data/Instantiate.h"
#include "tovek/hands/poser/AutoPoser.h"
#include "tovek/hands/poser/HandPoser.h"

namespace Tovek {

using engine::Transform;
using engine::Vector3;

void GrabPoint::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("handPoseType", handPoseType);
    v.Field("SelectedHandPose", SelectedHandPose);
    v.Field("HandPose", HandPose);
    v.Field("LeftHandIsValid", LeftHandIsValid);
    v.Field("RightHandIsValid", RightHandIsValid);
    v.Field("InvertLeftHand", InvertLeftHand);
    v.Field("InvertLeftPositionX", InvertLeftPositionX);
    v.Field("InvertLeftPositionY", InvertLeftPositionY);
    v.Field("InvertLeftPositionZ", InvertLeftPositionZ);
    v.Field("InvertLeftEulerX", InvertLeftEulerX);
    v.Field("InvertLeftEulerY", InvertLeftEulerY);
    v.Field("InvertLeftEulerZ", InvertLeftEulerZ);
    v.Field("MaxDegreeDifferenceAllowed", MaxDegreeDifferenceAllowed);
    v.Field("IndexBlendMin", IndexBlendMin);
    v.Field("IndexBlendMax", IndexBlendMax);
    v.Field("ThumbBlendMin", ThumbBlendMin);
    v.Field("ThumbBlendMax", ThumbBlendMax);
    v.Field("LeftHandPreviewPrefab", LeftHandPreviewPrefab);
    v.Field("RightHandPreviewPrefab", RightHandPreviewPrefab);
}

std::string GrabPoint::GetRightHandPreviewName() {
    return RightHandPreviewPrefab ? RightHandPreviewPrefab->name() : "RightHandModelsEditorPreview";
}

std::string GrabPoint::GetLeftHandPreviewName() {
    return LeftHandPreviewPrefab ? LeftHandPreviewPrefab->name() : "LeftHandModelsEditorPreview";
}

// Works once per point: the first call that qualifies clears InvertLeftHand, so later calls return
// null. The clone shares this point's parent, which lets the local position and angles be mirrored
// component by component.
GrabPoint* GrabPoint::SetupMirroredGrabPoint() {
    if (!InvertLeftHand || !LeftHandIsValid || !RightHandIsValid) {
        return nullptr;
    }
    // Both flags are cleared before cloning and stay cleared if the clone fails; the point is then
    // right-hand only.
    LeftHandIsValid = false;
    InvertLeftHand = false;

    // The clone copies the settings just changed, so it cannot mirror itself again.
    GrabPoint* mirror = engine::Instantiate(this, transform()->parent(), false);
    if (mirror == nullptr) {
        engine::Debug::LogWarning("The left-hand copy of a grab point could not be made.", this);
        return nullptr;
    }
    mirror->LeftHandIsValid = true;
    mirror->RightHandIsValid = false;

    const Vector3 position = transform()->localPosition();
    // With the default flags the mirror plane is the parent's local X = 0: (0.02, 0.01, 0.05)
    // becomes (-0.02, 0.01, 0.05).
    mirror->transform()->SetLocalPosition({InvertLeftPositionX ? -position.x : position.x,
                                           InvertLeftPositionY ? -position.y : position.y,
                                           InvertLeftPositionZ ? -position.z : position.z});
    const Vector3 euler = transform()->localEulerAngles();
    // Mirroring across X keeps turns about X and reverses those about Y and Z, hence the defaults:
    // (10, 20, 30) becomes (10, -20, -30). Changing which position axis is negated calls for a
    // matching change of the angle flags.
    mirror->transform()->SetLocalEulerAngles({InvertLeftEulerX ? -euler.x : euler.x,
                                              InvertLeftEulerY ? -euler.y : euler.y,
                                              InvertLeftEulerZ ? -euler.z : euler.z});
    return mirror;
}

Transform* GrabPoint::FindLeftHandPreview() {
    // The name comes from the prefab, so the child must be renamed along with it to be found.
    return transform()->Find(GetLeftHandPreviewName());
}

Transform* GrabPoint::FindRightHandPreview() {
    return transform()->Find(GetRightHandPreviewName());
}

void GrabPoint::UpdatePreviewTransforms() {
    engine::GameObject* leftController = engine::GameObject::Find("LeftController");
    engine::GameObject* rightController = engine::GameObject::Find("RightController");
    Transform* leftGrabber =
        leftController != nullptr ? leftController->transform()->Find("Grabber") : nullptr;
    Transform* rightGrabber =
        rightController != nullptr ? rightController->transform()->Find("Grabber") : nullptr;
    // The offsets change only as a pair; if either grabber is absent, both keep their last values,
    // at first the defaults in the header.
    if (leftGrabber != nullptr && rightGrabber != nullptr) {
        // Negated because the preview stands for the controller seen from its grabber: with an
        // unrotated grabber at (0.03, 0, 0.1), the controller's origin lies at (-0.03, 0, -0.1)
        // from it.
        leftHandPreviewOffset = -leftGrabber->localPosition();
        rightHandPreviewOffset = -rightGrabber->localPosition();
    }
    if (Transform* left = FindLeftHandPreview()) {
        left->SetLocalPositionAndRotation(leftHandPreviewOffset, engine::Quaternion::identity);
    }
    if (Transform* right = FindRightHandPreview()) {
        right->SetLocalPositionAndRotation(rightHandPreviewOffset, engine::Quaternion::identity);
    }
}

void GrabPoint::UpdateChildAnimators() {
    std::vector<engine::Animator*> animators;
    GetComponentsInChildren(animators, true);
    for (engine::Animator* animator : animators) {
        switch (handPoseType) {
            case HandPoseType::AnimatorID:
                // The host's animator plays no clips, so enabling it is all a preview frame needs.
                animator->SetEnabled(true);
                break;
            case HandPoseType::HandPose:
                // With no pose chosen there is nothing to show in the animator's place, so it
                // keeps its state.
                if (SelectedHandPose) {
                    animator->SetEnabled(false);
                }
                break;
            case HandPoseType::AutoPoseOnce:
            case HandPoseType::AutoPoseContinuous:
                animator->SetEnabled(false);
                break;
            case HandPoseType::None:
                break;
        }
    }
}

void GrabPoint::UpdateHandPosePreview() {
    if (handPoseType != HandPoseType::HandPose) {
        return;
    }
    for (Transform* preview : {FindLeftHandPreview(), FindRightHandPreview()}) {
        if (preview == nullptr) {
            continue;
        }
        if (HandPoser* poser = preview->gameObject()->GetComponentInChildren<HandPoser>(true)) {
            // An unset SelectedHandPose is passed on too, so clearing it also clears the poser's
            // pose.
            poser->CurrentPose = SelectedHandPose;
        }
    }
}

// Unlike UpdateHandPosePreview, this does not return early for other pose types: it has to write
// false to stop a poser that an earlier auto-pose setting left running. AutoPoseOnce also fits
// continuously here, so the preview follows edits.
void GrabPoint::UpdateAutoPoserPreview() {
    const bool autoPosed =
        handPoseType == HandPoseType::AutoPoseOnce || handPoseType == HandPoseType::AutoPoseContinuous;
    for (Transform* preview : {FindLeftHandPreview(), FindRightHandPreview()}) {
        if (preview == nullptr) {
            continue;
        }
        if (AutoPoser* poser = preview->gameObject()->GetComponentInChildren<AutoPoser>(true)) {
            poser->UpdateContinuously = autoPosed;
        }
    }
}

}  // namespace Tovek
