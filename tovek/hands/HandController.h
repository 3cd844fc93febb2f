#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tovek/hands/poser/HandPose.h"
#include "tovek/hands/poser/HandPoseBlender.h"

namespace engine {
class Animator;
}

namespace Tovek {

class AutoPoser;
class ControllerOffsetHelper;
class Grabbable;
class Grabber;
class HandPoser;
class InputBridge;

/// How an empty hand is animated.
enum class HandPoserType : int32_t { HandPoser = 0, Animator = 1, AutoPoser = 2, None = 3 };
ENGINE_ENUM_VALUES(HandPoserType, 0, 1, 2, 3)

/// Animates one hand model: places it under its tracked controller, turns the hand's trigger, grip
/// and touch input into grip, point and thumb amounts, and drives the animator, the poser with its
/// blender, or the auto poser, as the held item's hand-pose type asks (the idle type when empty,
/// the override above all). Grabs and drops come from the grabber's events and from watching its
/// held item every frame.
class HandController : public engine::Behaviour {
public:
    /// The tracked controller object; the hand is parented to it at start.
    engine::Ref<engine::Transform> HandAnchor;
    /// At start, put the hand at the controller-model offset under the anchor.
    bool ResetHandAnchorPosition = true;
    /// Found among the descendants when unset or on an inactive object.
    engine::Ref<engine::Animator> HandAnimator;
    /// Found among the descendants when unset or not active.
    engine::Ref<HandPoser> handPoser;
    /// Found on the poser's object (or among the descendants) when unset or not active.
    engine::Ref<AutoPoser> autoPoser;
    HandPoserType IdlePoseType = HandPoserType::HandPoser;
    /// "Open" from the resources when unset.
    engine::Ref<HandPose> DefaultOpenPose;
    /// "Closed" from the resources when unset.
    engine::Ref<HandPose> DefaultClosePose;
    /// On controllers that track the index finger themselves, leave the index finger to them.
    bool UseIndexFingerTracking = true;
    /// Per second: easing rate of the animator values.
    float HandAnimationSpeed = 20.0f;
    /// This hand's grabber; found among the descendants when unset.
    engine::Ref<Grabber> grabber;
    /// When set, the hand always takes this pose.
    engine::Ref<HandPose> HandPoseOverride;
    /// Read the input layer every frame.
    bool ReadControllerInputs = true;
    /// 0..1: animation targets from the input.
    float GripAmount = 0.0f;
    float PointAmount = 0.0f;
    float ThumbAmount = 0.0f;
    /// The HandPoseId number last sent to the animator.
    int PoseId = 0;
    /// The held item's object as last seen; none when empty-handed.
    engine::Ref<engine::GameObject> PreviousHeldObject;
    /// The current hold blends index finger and thumb through the blender.
    bool UseBlending = false;
    bool DoUpdateAnimationStates = true;
    bool DoUpdateHandPoser = true;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Auto-poses continuously, or once for a short time.
    virtual void EnableAutoPoser(bool continuous);
    virtual HandPose* GetDefaultClosedPose();
    virtual void UpdateAnimimationStates();
    virtual void UpdateFromInputs();
    /// False when the hand has no poser.
    virtual bool SetupPoseBlender();
    virtual void EnableHandAnimator();
    virtual void SetHandAnimator();
    virtual bool IsAnimatorGrabbable();
    virtual void UpdateHeldObjectState();
    virtual HandPose* GetDefaultOpenPose();
    virtual void DisableAutoPoser();
    virtual bool HoldingObject();
    virtual void DisableHandAnimator();
    virtual void EnableHandPoser();
    virtual void OnGrabDrop();
    /// Index-finger tracking drives nothing here.
    virtual void UpdateIndexFingerBlending();
    virtual void CheckForGrabChange();
    virtual void OnGrabberReleased(Grabbable* releasedGrabbable);
    virtual void OnGrabChange(engine::GameObject* newlyHeldObject);
    virtual void UpdateCurrentHandPose();
    virtual void OnGrabberGrabbed(Grabbable* grabbed);
    virtual bool IsAutoPoserGrabbable();
    virtual void DisablePoseBlender();
    virtual void UpdateHandPoserBlendState();
    virtual void UpdateIdleState();
    virtual void UpdateHandPoser();
    virtual bool IsHandPoserGrabbable();
    void UpdateHandPoserIdleState();

    /// The blender in use; none until one is found or made.
    HandPoseBlender* poseBlender() const { return _poseBlender.Get(); }

    void Start() override;
    void Update() override;

private:
    Grabbable* HeldItem() const;
    bool FindPoser();
    bool FindAutoPoser();

    // Run-time state
    engine::Ref<HandPoseBlender> _poseBlender;
    float currentGrip = 0.0f;
    float currentPoint = 0.0f;
    float currentThumb = 0.0f;
    bool thumbIsNear = false;
    bool indexIsNear = false;
    float triggerValue = 0.0f;
    float gripValue = 0.0f;
    engine::Ref<ControllerOffsetHelper> offsetHelper;
    engine::Ref<InputBridge> input;
};

}  // namespace Tovek
