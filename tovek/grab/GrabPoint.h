#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "tovek/grab/GrabEnums.h"
#include "tovek/hands/poser/HandPose.h"
#include "tovek/hands/poser/HandPoseDefinitions.h"

namespace Tovek {

/// A hand placement on an item: a child transform of the item that says which hands may take it
/// there, how far the hand may be turned from it, the pose the hand shows and how far the index
/// finger and thumb still follow the controls. Grabbable picks the nearest valid point; a point
/// authored for the right hand can make its own left-hand mirror.
class GrabPoint : public engine::Behaviour {
public:
    /// How a hand is posed here; the item takes it over while held at this point.
    HandPoseType handPoseType = HandPoseType::HandPose;
    /// Pose used when handPoseType is HandPose.
    engine::Ref<Tovek::HandPose> SelectedHandPose;
    /// Animator pose number (the item's CustomHandPose while held here).
    HandPoseId HandPose = HandPoseId::Default;
    bool LeftHandIsValid = true;
    bool RightHandIsValid = true;

    // Left-hand mirror
    /// Make a mirrored left-hand copy of this point on the first left-hand search.
    bool InvertLeftHand = false;
    /// Local position components negated in the mirror.
    bool InvertLeftPositionX = true;
    bool InvertLeftPositionY = false;
    bool InvertLeftPositionZ = false;
    /// Local Euler angles negated in the mirror.
    bool InvertLeftEulerX = false;
    bool InvertLeftEulerY = true;
    bool InvertLeftEulerZ = true;

    /// Degrees the hand may be turned away from the point; 360 accepts any angle.
    float MaxDegreeDifferenceAllowed = 360.0f;

    // Finger ranges while held here (0..1 of the trigger's reach)
    float IndexBlendMin = 0.0f;
    float IndexBlendMax = 0.0f;
    float ThumbBlendMin = 0.0f;
    float ThumbBlendMax = 0.0f;

    // Authoring previews: their names name the preview children
    engine::Ref<engine::GameObject> LeftHandPreviewPrefab;
    engine::Ref<engine::GameObject> RightHandPreviewPrefab;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// RightHandPreviewPrefab's name, else "RightHandModelsEditorPreview".
    virtual std::string GetRightHandPreviewName();
    /// LeftHandPreviewPrefab's name, else "LeftHandModelsEditorPreview".
    virtual std::string GetLeftHandPreviewName();

    /// Splits a two-handed point marked InvertLeftHand: this point becomes right-hand only and a
    /// mirrored left-hand-only clone is made beside it. None when the point does not qualify.
    GrabPoint* SetupMirroredGrabPoint();

    // Authoring aids; nothing at run time calls them.
    /// The preview child of that name among this point's direct children, or none.
    engine::Transform* FindLeftHandPreview();
    engine::Transform* FindRightHandPreview();
    /// Places each preview child at its hand's offset with zero local rotation; the offsets follow
    /// the scene's "LeftController/Grabber" and "RightController/Grabber" when both exist.
    void UpdatePreviewTransforms();
    /// Animators below this point (inactive ones too) run only where the posing uses them: on for
    /// AnimatorID; off for HandPose with a pose and for the auto-poses; untouched otherwise.
    void UpdateChildAnimators();
    /// With HandPose posing, the hand posers below the previews show SelectedHandPose.
    void UpdateHandPosePreview();
    /// The auto posers below the previews fit continuously exactly for the auto-pose types.
    void UpdateAutoPoserPreview();

private:
    // Run-time state
    engine::Vector3 leftHandPreviewOffset{0.007f, -0.0179f, 0.0071f};
    engine::Vector3 rightHandPreviewOffset{-0.029f, 0.0328f, 0.044f};
};

}  // namespace Tovek
