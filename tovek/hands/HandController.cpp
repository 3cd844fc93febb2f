/*
 * Drives a hand's look from controller input and from what its grabber holds. Each frame it first
 * notices a grab or drop, then turns the input into grip, point and thumb amounts, and then lets
 * one branch pose the hand: the override pose, the held item or the idle state. The grabber's
 * events and the per-frame check both lead to the grab and drop handling, with PreviousHeldObject
 * as their shared record. The animator, hand poser, pose blender and auto poser are alternative
 * drivers, so switching to one usually means switching another off.
 */
#include "tovek/hands/HandController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/math/Math.h"
#include "tovek/grab/GrabPoint.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/hands/poser/AutoPoser.h"
#include "tovek/hands/poser/HandPoseBlender.h"
#include "tovek/hands/poser/HandPoser.h"
#include "tovek/input/ControllerOffsetHelper.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

using engine::Animator;
using engine::GameObject;
using engine::Math;
using engine::Time;
using engine::Vector3;

namespace {

constexpr int cBaseLayer = 0;
constexpr int cThumbLayer = 1;
constexpr int cPointLayer = 2;
// Resting the finger on the trigger shows at least this much of a squeeze.
constexpr float cTouchedTrigger = 0.1f;

const int cFlexHash = Animator::StringToHash("Flex");
const int cPoseHash = Animator::StringToHash("Pose");

// The weight of an amount within a grab point's range.
float RangeWeight(float amount, float min, float max) {
    // For a range of 0.2 to 0.8, an amount of 0.25 gives 0.35. A range of 0 to 0 gives 0 whatever
    // the input.
    return min + amount * (max - min);
}

}  // namespace

void HandController::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("HandAnchor", HandAnchor);
    visitor.Field("ResetHandAnchorPosition", ResetHandAnchorPosition);
    visitor.Field("HandAnimator", HandAnimator);
    visitor.Field("handPoser", handPoser);
    visitor.Field("autoPoser", autoPoser);
    visitor.Field("IdlePoseType", IdlePoseType);
    visitor.Field("DefaultOpenPose", DefaultOpenPose);
    visitor.Field("DefaultClosePose", DefaultClosePose);
    visitor.Field("UseIndexFingerTracking", UseIndexFingerTracking);
    visitor.Field("HandAnimationSpeed", HandAnimationSpeed);
    visitor.Field("grabber", grabber);
    visitor.Field("HandPoseOverride", HandPoseOverride);
    visitor.Field("ReadControllerInputs", ReadControllerInputs);
    visitor.Field("GripAmount", GripAmount);
    visitor.Field("PointAmount", PointAmount);
    visitor.Field("ThumbAmount", ThumbAmount);
    visitor.Field("PoseId", PoseId);
    visitor.Field("PreviousHeldObject", PreviousHeldObject);
    visitor.Field("UseBlending", UseBlending);
    visitor.Field("DoUpdateAnimationStates", DoUpdateAnimationStates);
    visitor.Field("DoUpdateHandPoser", DoUpdateHandPoser);
}

void HandController::Start() {
    offsetHelper = GetComponent<ControllerOffsetHelper>();
    GameObject* helper = GameObject::Create("OffsetHelper");
    helper->transform()->SetParent(transform());
    if (engine::Transform* anchor = HandAnchor.Get()) {
        transform()->SetParent(anchor);
        // With an anchor, the helper ends up beside the hand under the anchor instead of below the
        // hand.
        helper->transform()->SetParent(anchor);
        if (ResetHandAnchorPosition) {
            const ControllerOffsetHelper* offset = offsetHelper.Get();
            // Without a ControllerOffsetHelper the hand is placed exactly on its anchor, with no
            // offset or turn.
            transform()->SetLocalPosition(offset != nullptr ? offset->OffsetPosition : Vector3::zero);
            transform()->SetLocalEulerAngles(offset != nullptr ? offset->OffsetRotation : Vector3::zero);
        }
    }
    // A grabber that is already assigned is kept; the children are searched only when there is
    // none.
    if (!grabber) {
        grabber = GetComponentInChildren<Grabber>();
    }
    if (Grabber* hand = grabber.Get()) {
        hand->onAfterGrabEvent.AddListener(this, [this](Grabbable* item) { OnGrabberGrabbed(item); });
        hand->onReleaseEvent.AddListener(this, [this](Grabbable* item) { OnGrabberReleased(item); });
    }
    SetHandAnimator();
    input = InputBridge::Instance();
}

void HandController::Update() {
    // This runs before the pose is chosen because a grab or drop can change UseBlending, which
    // selects the branch below within the same frame.
    CheckForGrabChange();
    if (ReadControllerInputs) {
        UpdateFromInputs();
    }
    if (HandPoseOverride) {
        UpdateHandPoser();
    } else if (HoldingObject()) {
        // UseBlending is set in OnGrabChange when the item's grab point has an index finger range.
        // The ranges are copied again each frame, so a change to the point shows while the item is
        // held.
        if (UseBlending) {
            const GrabPoint* point = HeldItem()->ActiveGrabPoint.Get();
            if (HandPoseBlender* blender = _poseBlender.Get(); blender != nullptr && point != nullptr) {
                blender->SetIndexBlend(point->IndexBlendMin, point->IndexBlendMax);
                blender->SetThumbBlend(point->ThumbBlendMin, point->ThumbBlendMax);
            }
            UpdateHandPoserBlendState();
        } else {
            UpdateHeldObjectState();
        }
    } else {
        UpdateIdleState();
    }
}

// Null stands both for an empty hand and for a missing grabber, so callers need only one test.
Grabbable* HandController::HeldItem() const {
    const Grabber* hand = grabber.Get();
    return hand != nullptr ? hand->HeldGrabbable.Get() : nullptr;
}

bool HandController::FindPoser() {
    // A disabled or inactive poser is looked up again, and the result replaces the old reference
    // even when the search finds nothing.
    if (!handPoser || !handPoser->isActiveAndEnabled()) {
        handPoser = GetComponentInChildren<HandPoser>();
    }
    return static_cast<bool>(handPoser);
}

bool HandController::FindAutoPoser() {
    if (!autoPoser || !autoPoser->isActiveAndEnabled()) {
        // Once a hand poser is known, the auto poser is looked for on that poser's own object
        // only; otherwise the children are searched. The result can therefore depend on whether
        // FindPoser ran first.
        autoPoser = handPoser ? handPoser->GetComponent<AutoPoser>() : GetComponentInChildren<AutoPoser>();
    }
    return static_cast<bool>(autoPoser);
}

bool HandController::HoldingObject() {
    return HeldItem() != nullptr;
}

bool HandController::IsAnimatorGrabbable() {
    // This and the two checks below need both the matching component and the matching
    // handPoseType, so a true result also means that component can be dereferenced.
    const Grabbable* item = HeldItem();
    return HandAnimator && item != nullptr && item->handPoseType == HandPoseType::AnimatorID;
}

bool HandController::IsHandPoserGrabbable() {
    const Grabbable* item = HeldItem();
    return handPoser && item != nullptr && item->handPoseType == HandPoseType::HandPose;
}

bool HandController::IsAutoPoserGrabbable() {
    const Grabbable* item = HeldItem();
    return autoPoser && item != nullptr &&
           (item->handPoseType == HandPoseType::AutoPoseOnce ||
            item->handPoseType == HandPoseType::AutoPoseContinuous);
}

void HandController::EnableHandAnimator() {
    if (Animator* animator = HandAnimator.Get(); animator != nullptr && !animator->enabled()) {
        animator->SetEnabled(true);
    }
    if (HandPoser* poser = handPoser.Get()) {
        // An empty CurrentPose makes UpdateHandPoser apply the item's pose afresh the next time
        // the poser takes over, even if it is the same pose as before.
        poser->CurrentPose = nullptr;
    }
}

void HandController::DisableHandAnimator() {
    if (Animator* animator = HandAnimator.Get(); animator != nullptr && animator->enabled()) {
        animator->SetEnabled(false);
    }
}

void HandController::SetHandAnimator() {
    if (!HandAnimator || !HandAnimator->gameObject()->activeInHierarchy()) {
        HandAnimator = GetComponentInChildren<Animator>();
    }
}

void HandController::EnableHandPoser() {
    // The animator is switched off only when there is a poser to take its place; without one the
    // hand keeps its animator.
    if (handPoser) {
        DisableHandAnimator();
    }
}

void HandController::DisablePoseBlender() {
    if (HandPoseBlender* blender = _poseBlender.Get()) {
        blender->UpdatePose = false;
    }
}

void HandController::DisableAutoPoser() {
    if (AutoPoser* poser = autoPoser.Get()) {
        poser->UpdateContinuously = false;
    }
}

void HandController::EnableAutoPoser(bool continuous) {
    // When no auto poser is found, the animator and the blender keep their state, so the hand is
    // not left without a driver.
    if (!FindAutoPoser()) {
        return;
    }
    AutoPoser* poser = autoPoser.Get();
    // A one-shot fit still running must not switch off the mode set now.
    poser->StopAutoPoseOnce();
    poser->UpdateContinuously = continuous;
    // Continuous mode starts no one-shot fit. The idle state relies on this, as it calls here with
    // true on every frame.
    if (!continuous) {
        poser->UpdateAutoPoseOnce();
    }
    DisableHandAnimator();
    DisablePoseBlender();
}

// True means that both handPoser and _poseBlender are set, and callers dereference them on that
// basis. A blender added here starts switched off, with the default open and closed poses, so the
// caller must turn on UpdatePose. A blender that already exists keeps its own poses.
bool HandController::SetupPoseBlender() {
    if (!FindPoser()) {
        return false;
    }
    HandPoser* poser = handPoser.Get();
    if (!_poseBlender || !_poseBlender->isActiveAndEnabled()) {
        _poseBlender = poser->GetComponentInChildren<HandPoseBlender>();
    }
    if (!_poseBlender) {
        HandPoseBlender* blender = poser->gameObject()->AddComponent<HandPoseBlender>();
        blender->UpdatePose = false;
        blender->Pose1 = GetDefaultOpenPose();
        blender->Pose2 = GetDefaultClosedPose();
        _poseBlender = blender;
    }
    return true;
}

HandPose* HandController::GetDefaultOpenPose() {
    // The loaded pose is kept in the field, so it is loaded once. If loading yields nothing, the
    // next call tries again.
    if (!DefaultOpenPose) {
        DefaultOpenPose = engine::Resources::Load<HandPose>("Open");
    }
    return DefaultOpenPose.Get();
}

HandPose* HandController::GetDefaultClosedPose() {
    if (!DefaultClosePose) {
        DefaultClosePose = engine::Resources::Load<HandPose>("Closed");
    }
    return DefaultClosePose.Get();
}

void HandController::OnGrabberGrabbed(Grabbable* grabbed) {
    if (grabbed == nullptr) {
        return;
    }
    // A selected pose is applied whatever the item's handPoseType; the default is filled in only
    // for the HandPose type. UpdateCurrentHandPose reads the pose from HeldItem(), not from the
    // argument, so the grabber must already hold the item when it raises this event.
    if (grabbed->SelectedHandPose) {
        UpdateCurrentHandPose();
    } else if (grabbed->handPoseType == HandPoseType::HandPose) {
        // The item keeps the default closed pose from now on.
        grabbed->SelectedHandPose = GetDefaultClosedPose();
        UpdateCurrentHandPose();
    }
}

void HandController::OnGrabberReleased(Grabbable* /*releasedGrabbable*/) {
    OnGrabDrop();
}

void HandController::UpdateCurrentHandPose() {
    HandPoser* poser = handPoser.Get();
    if (poser == nullptr) {
        return;
    }
    // The override comes before the held item's pose. With neither, CurrentPose stays as it is,
    // but OnPoseChanged is still called.
    if (HandPoseOverride) {
        poser->CurrentPose = HandPoseOverride;
    } else if (const Grabbable* item = HeldItem()) {
        poser->CurrentPose = item->SelectedHandPose;
    }
    poser->OnPoseChanged();
}

void HandController::CheckForGrabChange() {
    const Grabber* hand = grabber.Get();
    if (hand == nullptr) {
        return;
    }
    const Grabbable* item = hand->HeldGrabbable.Get();
    // A drop needs a remembered object, so an empty hand does not repeat it each frame. If one
    // item has directly replaced another, only OnGrabChange runs.
    if (item == nullptr && PreviousHeldObject) {
        OnGrabDrop();
    } else if (item != nullptr && item->gameObject() != PreviousHeldObject.Get()) {
        OnGrabChange(item->gameObject());
    }
}

void HandController::OnGrabChange(GameObject* newlyHeldObject) {
    Grabbable* item = HeldItem();
    // While an override is set, no driver is switched; the object is only recorded at the end.
    if (item != nullptr && !HandPoseOverride) {
        switch (item->handPoseType) {
            case HandPoseType::AnimatorID:
                EnableHandAnimator();
                break;
            case HandPoseType::HandPose:
                if (item->SelectedHandPose) {
                    FindPoser();
                    EnableHandPoser();
                    // The blender is stopped first and started again below only if the grab point
                    // asks for blending, so a state left from an earlier item does not carry over.
                    DisablePoseBlender();
                    if (HandPoser* poser = handPoser.Get()) {
                        poser->CurrentPose = item->SelectedHandPose;
                    }
                    const GrabPoint* point = item->ActiveGrabPoint.Get();
                    // The index range alone decides: 0 to 0 keeps the fixed pose, while 0 to 1
                    // lets the finger follow the trigger.
                    const bool blends =
                        point != nullptr && !(point->IndexBlendMin == 0.0f && point->IndexBlendMax == 0.0f);
                    // The blender may not exist yet when the empty hand does not use it.
                    if (blends && SetupPoseBlender()) {
                        HandPoseBlender* blender = _poseBlender.Get();
                        UseBlending = true;
                        blender->UpdatePose = true;
                        // The held pose becomes the starting end of the blend and the closed pose
                        // the other end. CurrentPose must have been set above, or the blend would
                        // start from the pose before the grab.
                        blender->Pose1 = handPoser->CurrentPose;
                        blender->Pose2 = GetDefaultClosedPose();
                        blender->SetIndexBlend(point->IndexBlendMin, point->IndexBlendMax);
                        blender->SetThumbBlend(point->ThumbBlendMin, point->ThumbBlendMax);
                    }
                }
                break;
            case HandPoseType::AutoPoseOnce:
                EnableAutoPoser(false);
                break;
            case HandPoseType::AutoPoseContinuous:
                EnableAutoPoser(true);
                break;
            case HandPoseType::None:
                break;
        }
    }
    // Recorded for every pose type, None included; otherwise CheckForGrabChange would report the
    // same grab again on each frame.
    PreviousHeldObject = newlyHeldObject;
}

void HandController::OnGrabDrop() {
    switch (IdlePoseType) {
        case HandPoserType::HandPoser:
            DisableAutoPoser();
            if (HandPoser* poser = handPoser.Get()) {
                poser->ResetAnimationState();
            }
            // UseBlending still describes the dropped item here. It is cleared after the switch,
            // because clearing it earlier would skip putting back the open and closed poses and
            // leave the idle hand blending from the item's pose.
            if (HandPoseBlender* blender = _poseBlender.Get();
                UseBlending && blender != nullptr && blender->UpdatePose) {
                blender->Pose1 = GetDefaultOpenPose();
                blender->Pose2 = GetDefaultClosedPose();
            }
            break;
        case HandPoserType::Animator:
            DisablePoseBlender();
            EnableHandAnimator();
            DisableAutoPoser();
            break;
        case HandPoserType::AutoPoser:
            // The empty hand goes on being fitted continuously, also after an item that was fitted
            // only once.
            EnableAutoPoser(true);
            break;
        case HandPoserType::None:
            break;
    }
    UseBlending = false;
    if (HandPoseBlender* blender = _poseBlender.Get()) {
        blender->ResetBlendRatios();
    }
    // Cleared so the per-frame check does not handle a drop the release event reported.
    PreviousHeldObject = nullptr;
}

void HandController::UpdateFromInputs() {
    Grabber* hand = grabber.Get();
    // An inactive grabber is searched for again and the amounts are zeroed for this frame; input
    // is read again from the next frame if an active one was found.
    if (hand == nullptr || !hand->isActiveAndEnabled()) {
        grabber = GetComponentInChildren<Grabber>();
        GripAmount = 0.0f;
        PointAmount = 0.0f;
        ThumbAmount = 0.0f;
        return;
    }
    // The bridge may not have existed yet when Start ran, so it is fetched again until it is
    // there. Until then the amounts keep their last values.
    if (!input) {
        input = InputBridge::Instance();
    }
    const InputBridge* bridge = input.Get();
    if (bridge == nullptr) {
        return;
    }
    if (hand->HandSide == ControllerHand::Left) {
        indexIsNear = bridge->LeftTriggerNear;
        thumbIsNear = bridge->LeftThumbNear;
        triggerValue = bridge->LeftTrigger;
        gripValue = bridge->LeftGrip;
    } else if (hand->HandSide == ControllerHand::Right) {
        indexIsNear = bridge->RightTriggerNear;
        thumbIsNear = bridge->RightThumbNear;
        triggerValue = bridge->RightTrigger;
        gripValue = bridge->RightGrip;
    }
    GripAmount = gripValue;
    // ThumbAmount is the raised thumb: 1 when the thumb is off the controller, 0 when it rests
    // there.
    ThumbAmount = thumbIsNear ? 0.0f : 1.0f;
    // A finger on the trigger points only partly. Half a pull gives 0.25, or 0.125 with SteamVR; a
    // full pull gives 0.
    PointAmount = (1.0f - triggerValue) * (bridge->InputSource == InputBackend::SteamVR ? 0.25f : 0.5f);
    if (bridge->SupportsIndexTouch) {
        // A finger lifted off the trigger points fully.
        if (!indexIsNear && PointAmount != 0.0f) {
            // A fully pulled trigger has made PointAmount 0 and is left so, even if the touch
            // sensor reports no finger.
            PointAmount = 1.0f;
        }
    } else if (triggerValue == 0.0f) {
        // Without touch sensing, a trigger at exactly 0 is taken as a lifted finger.
        PointAmount = 1.0f;
    }
}

void HandController::UpdateAnimimationStates() {
    if (!DoUpdateAnimationStates) {
        return;
    }
    // An item posed by the animator wakes a disabled animator here, before the check below would
    // end the update.
    if (IsAnimatorGrabbable() && !HandAnimator->isActiveAndEnabled()) {
        EnableHandAnimator();
    }
    Animator* animator = HandAnimator.Get();
    if (animator == nullptr || !animator->isActiveAndEnabled() || !animator->controller) {
        return;
    }
    // With a HandAnimationSpeed of 20 and a frame of 0.01 s, each value covers 0.2 of its
    // remaining distance. The clamp stops a long frame from overshooting the target.
    const float f = Math::Clamp01(Time::deltaTime() * HandAnimationSpeed);
    currentGrip = Math::Lerp(currentGrip, GripAmount, f);
    currentThumb = Math::Lerp(currentThumb, ThumbAmount, f);
    currentPoint = Math::Lerp(currentPoint, PointAmount, f);
    animator->SetFloat(cFlexHash, currentGrip);
    animator->SetLayerWeight(cThumbLayer, currentThumb);
    animator->SetLayerWeight(cPointLayer, currentPoint);

    const Grabbable* item = HeldItem();
    if (item != nullptr) {
        // These replace the weights just set from the input, so a held item shows its own pose. A
        // grab point then brings the base layer back with a full flex.
        animator->SetLayerWeight(cBaseLayer, 0.0f);
        animator->SetLayerWeight(cThumbLayer, 0.0f);
        animator->SetLayerWeight(cPointLayer, 0.0f);
        PoseId = static_cast<int>(item->CustomHandPose);
        if (const GrabPoint* point = item->ActiveGrabPoint.Get()) {
            animator->SetLayerWeight(cBaseLayer, 1.0f);
            animator->SetFloat(cFlexHash, 1.0f);
            // The weight uses PointAmount directly, not the eased currentPoint, so the finger
            // follows the input without delay. With a range of 0 to 0.5, a PointAmount of 1 gives
            // 0.5.
            animator->SetLayerWeight(cPointLayer,
                                     RangeWeight(PointAmount, point->IndexBlendMin, point->IndexBlendMax));
            animator->SetLayerWeight(cThumbLayer,
                                     RangeWeight(ThumbAmount, point->ThumbBlendMin, point->ThumbBlendMax));
        } else {
            // The closed hand, eased in from the next frame.
            PointAmount = 0.0f;
            GripAmount = 1.0f;
            ThumbAmount = 0.0f;
        }
    }
    // An empty hand sends pose 0, while PoseId itself keeps the last item's number.
    animator->SetInteger(cPoseHash, item != nullptr ? PoseId : 0);
}

void HandController::UpdateHeldObjectState() {
    // The poser is looked up first because IsHandPoserGrabbable tests it. Items fitted by the auto
    // poser match neither branch; OnGrabChange has already set them up.
    FindPoser();
    if (IsAnimatorGrabbable()) {
        UpdateAnimimationStates();
    } else if (IsHandPoserGrabbable()) {
        UpdateHandPoser();
    }
}

void HandController::UpdateHandPoser() {
    if (!DoUpdateHandPoser) {
        return;
    }
    FindPoser();
    const Grabbable* item = HeldItem();
    // An override is shown even with an empty hand; otherwise a held item of the HandPose type is
    // required. Passing this test without an override also guarantees that handPoser and item are
    // not null below.
    if (!HandPoseOverride &&
        (!grabber || !handPoser || item == nullptr || item->handPoseType != HandPoseType::HandPose)) {
        return;
    }
    if (HandPoseBlender* blender = _poseBlender.Get(); blender != nullptr && blender->UpdatePose) {
        blender->UpdatePose = false;
    }
    if (HandPoseOverride) {
        // Every frame, so the poser keeps animating toward the override.
        UpdateCurrentHandPose();
    } else if (!handPoser->CurrentPose || handPoser->CurrentPose.Get() != item->SelectedHandPose.Get()) {
        // Without an override the pose is applied only when it is empty or differs from the
        // item's, so an unchanged pose is not restarted each frame.
        UpdateCurrentHandPose();
    }
}

void HandController::UpdateHandPoserBlendState() {
    // The idle update has to come first: it eases GripValue toward the grip input, and the reset
    // to 0 below undoes that. In the other order, squeezing the grip would pull the held pose
    // toward the closed one.
    UpdateHandPoserIdleState();
    // The held pose's grip fingers stay as Pose1; index finger and thumb follow the input.
    if (HandPoseBlender* blender = _poseBlender.Get()) {
        blender->GripValue = 0.0f;
    }
}

void HandController::UpdateIdleState() {
    switch (IdlePoseType) {
        case HandPoserType::HandPoser:
            UpdateHandPoserIdleState();
            break;
        case HandPoserType::Animator:
            UpdateAnimimationStates();
            break;
        case HandPoserType::AutoPoser:
            EnableAutoPoser(true);
            break;
        case HandPoserType::None:
            break;
    }
}

void HandController::UpdateHandPoserIdleState() {
    DisableHandAnimator();
    if (!SetupPoseBlender()) {
        return;
    }
    HandPoseBlender* blender = _poseBlender.Get();
    blender->UpdatePose = true;
    if (UseIndexFingerTracking && input && input->IsValveIndexController()) {
        UpdateIndexFingerBlending();
        return;
    }
    // handPoser is set here because SetupPoseBlender returned true.
    const float f = Math::Clamp01(Time::deltaTime() * handPoser->AnimationSpeed);
    // The blend runs from open to closed, so a resting thumb is 1 here, the reverse of
    // ThumbAmount.
    blender->ThumbValue = Math::Lerp(blender->ThumbValue, thumbIsNear ? 1.0f : 0.0f, f);
    // A touched trigger at 0.03 counts as 0.1, an untouched one stays at 0.03, and a pull of 0.3
    // is used as it is.
    const float index = triggerValue < cTouchedTrigger && indexIsNear ? cTouchedTrigger : triggerValue;
    blender->IndexValue = Math::Lerp(blender->IndexValue, index, f);
    blender->GripValue = Math::Lerp(blender->GripValue, gripValue, f);
}

void HandController::UpdateIndexFingerBlending() {}

}  // namespace Tovek
