#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "tovek/hands/poser/HandPose.h"
#include "tovek/hands/poser/HandPoser.h"

namespace Tovek {

/// Blends each finger of the hand between an open pose (Pose1) and a closed one (Pose2) through the
/// HandPoser on the same object. Thumb and index finger are mapped through ranges that a grab point
/// may narrow; middle, ring and pinky follow GripValue while it changes, else their own values.
class HandPoseBlender : public engine::Behaviour {
public:
    /// Blend every frame.
    bool UpdatePose = true;
    /// The open end of the blend.
    engine::Ref<HandPose> Pose1;
    /// The closed end of the blend.
    engine::Ref<HandPose> Pose2;
    /// 0..1: how far each finger goes from Pose1 toward Pose2.
    float ThumbValue = 0.0f;
    float IndexValue = 0.0f;
    float MiddleValue = 0.0f;
    float RingValue = 0.0f;
    float PinkyValue = 0.0f;
    /// 0..1: common amount for middle, ring and pinky.
    float GripValue = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Both ranges back to 0..1.
    virtual void ResetBlendRatios();
    virtual void SetIndexBlend(float minBlendAmount, float maxBlendAmount);
    virtual void SetThumbBlend(float minBlendAmount, float maxBlendAmount);
    virtual void UpdatePoseFromInputs();
    /// One blend of the whole hand; abandoned while Pose2 or the poser is missing.
    virtual void DoIdleBlendPose();

    /// The amount is clamped to 0..1 and mapped through the thumb's range.
    void UpdateThumb(float amount);
    /// The amount is clamped to 0..1 and mapped through the index finger's range.
    void UpdateIndex(float amount);
    // The three grip fingers take the amount unchanged.
    void UpdateMiddle(float amount);
    void UpdateRing(float amount);
    void UpdatePinky(float amount);
    /// Middle, ring and pinky values become the amount and are applied.
    void UpdateGrip(float amount);

    float indexBlendMin() const { return _indexBlendMin; }
    float indexBlendMax() const { return _indexBlendMax; }
    float thumbBlendMin() const { return _thumbBlendMin; }
    float thumbBlendMax() const { return _thumbBlendMax; }

    void Start() override;
    void Update() override;

private:
    using PoseList = std::vector<FingerJoint> HandPoseDefinition::*;
    using BoneList = HandPoser::TransformList HandPoser::*;
    /// Moves one finger toward Pose2's records by `amount`; a non-finite amount is skipped.
    void MoveFinger(PoseList records, BoneList bones, float amount);
    bool Usable(float value);

    // Run-time state
    float _lastGripValue = 0.0f;
    engine::Ref<HandPoser> handPoser;
    bool updatedPoseLastFrame = false;
    float _indexBlendMin = 0.0f;
    float _indexBlendMax = 1.0f;
    float _thumbBlendMin = 0.0f;
    float _thumbBlendMax = 1.0f;
    bool warnedNonFinite = false;
};

}  // namespace Tovek
