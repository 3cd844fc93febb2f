/*
 * Poses a hand by putting its bones on Pose1 at once and then moving each finger from there toward
 * Pose2 through the HandPoser on the same object. DoIdleBlendPose runs the whole sequence, either
 * from Update while UpdatePose is set or when another component calls it. The finger methods turn
 * their input into an amount and meet in MoveFinger, which skips non-finite amounts. Start must
 * have found the HandPoser first; until then a blend does nothing.
 */
#include "tovek/hands/poser/HandPoseBlender.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace Tovek {

using engine::Math;

void HandPoseBlender::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("UpdatePose", UpdatePose);
    visitor.Field("Pose1", Pose1);
    visitor.Field("Pose2", Pose2);
    visitor.Field("ThumbValue", ThumbValue);
    visitor.Field("IndexValue", IndexValue);
    visitor.Field("MiddleValue", MiddleValue);
    visitor.Field("RingValue", RingValue);
    visitor.Field("PinkyValue", PinkyValue);
    visitor.Field("GripValue", GripValue);
}

void HandPoseBlender::Start() {
    handPoser = GetComponent<HandPoser>();
}

void HandPoseBlender::Update() {
    if (UpdatePose) {
        UpdatePoseFromInputs();
        // Set after the blend, so DoIdleBlendPose sees whether the previous frame blended, not
        // this one.
        updatedPoseLastFrame = true;
    } else {
        updatedPoseLastFrame = false;
    }
}

void HandPoseBlender::UpdatePoseFromInputs() {
    DoIdleBlendPose();
}

void HandPoseBlender::DoIdleBlendPose() {
    if (!Pose1) {
        return;
    }
    HandPoser* poser = handPoser.Get();
    if (!Pose2 || poser == nullptr) {
        return;
    }
    // An open hand at rest stops the poser's own animation so it does not fight the blend.
    if (updatedPoseLastFrame && poser->doingSingleAnimation() && GripValue == 0.0f && IndexValue == 0.0f) {
        poser->ResetAnimationState();
    }
    // Every blend restarts from Pose1. Without this the finger amounts would add up from frame to
    // frame, and the fingers would creep to Pose2 even at a steady 0.3.
    poser->UpdateHandPose(Pose1.Get(), false);
    UpdateThumb(ThumbValue);
    UpdateIndex(IndexValue);
    // A changed grip overrides the three finger values; an unchanged one leaves them in force, so
    // they can be set separately while the grip rests.
    if (GripValue != _lastGripValue) {
        UpdateGrip(GripValue);
    } else {
        UpdateMiddle(MiddleValue);
        UpdateRing(RingValue);
        UpdatePinky(PinkyValue);
    }
}

void HandPoseBlender::ResetBlendRatios() {
    _indexBlendMin = 0.0f;
    _indexBlendMax = 1.0f;
    _thumbBlendMin = 0.0f;
    _thumbBlendMax = 1.0f;
}

void HandPoseBlender::SetIndexBlend(float minBlendAmount, float maxBlendAmount) {
    _indexBlendMin = minBlendAmount;
    _indexBlendMax = maxBlendAmount;
}

void HandPoseBlender::SetThumbBlend(float minBlendAmount, float maxBlendAmount) {
    _thumbBlendMin = minBlendAmount;
    _thumbBlendMax = maxBlendAmount;
}

void HandPoseBlender::UpdateThumb(float amount) {
    if (!Usable(amount)) {
        return;
    }
    // Example: with a range of 0.2 to 0.6, an amount of 0.5 gives 0.2 + 0.5 * 0.4 = 0.4. A
    // non-finite range end passes through to t and is caught in MoveFinger.
    const float t = _thumbBlendMin + Math::Clamp01(amount) * (_thumbBlendMax - _thumbBlendMin);
    MoveFinger(&HandPoseDefinition::ThumbJoints, &HandPoser::ThumbJoints, t);
}

void HandPoseBlender::UpdateIndex(float amount) {
    if (!Usable(amount)) {
        return;
    }
    const float t = _indexBlendMin + Math::Clamp01(amount) * (_indexBlendMax - _indexBlendMin);
    MoveFinger(&HandPoseDefinition::IndexJoints, &HandPoser::IndexJoints, t);
}

void HandPoseBlender::UpdateMiddle(float amount) {
    MoveFinger(&HandPoseDefinition::MiddleJoints, &HandPoser::MiddleJoints, amount);
}

void HandPoseBlender::UpdateRing(float amount) {
    MoveFinger(&HandPoseDefinition::RingJoints, &HandPoser::RingJoints, amount);
}

void HandPoseBlender::UpdatePinky(float amount) {
    MoveFinger(&HandPoseDefinition::PinkyJoints, &HandPoser::PinkyJoints, amount);
}

void HandPoseBlender::UpdateGrip(float amount) {
    if (!Usable(amount)) {
        return;
    }
    // Stored as well as applied, because the next frame with the same grip goes back to Pose1 and
    // rebuilds these fingers from the stored values.
    MiddleValue = amount;
    RingValue = amount;
    PinkyValue = amount;
    UpdateMiddle(amount);
    UpdateRing(amount);
    UpdatePinky(amount);
    _lastGripValue = amount;
}

void HandPoseBlender::MoveFinger(PoseList records, BoneList bones, float amount) {
    HandPoser* poser = handPoser.Get();
    const HandPose* closed = Pose2.Get();
    if (poser == nullptr || closed == nullptr || !Usable(amount)) {
        return;
    }
    poser->UpdateJoints(closed->Joints.*records, poser->*bones, amount);
}

bool HandPoseBlender::Usable(float value) {
    if (std::isfinite(value)) {
        return true;
    }
    // One warning per component, since a bad value would otherwise log on every frame.
    if (!warnedNonFinite) {
        warnedNonFinite = true;
        engine::Debug::LogWarning(
            "HandPoseBlender on " + gameObject()->name() +
                ": a blend amount or range is not a number; that finger stays at Pose1.",
            this);
    }
    return false;
}

}  // namespace Tovek
