/*
 * Drives a hand from a tracked controller: an empty hand opens and closes with the buttons, and a
 * hand holding a PoseableObject takes the pose that object asks for. Each Update first turns
 * controller input into blend amounts, then either poses a newly held object once or runs one idle
 * blend. Start collects the hand's components and adds a HandPoseBlender if there is none.
 * HeldObject is what the hand holds, and posedObject is what it has already been posed for; the
 * difference between them triggers the posing.
 */
#include "tovek/hands/poser/SampleHandController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/math/Math.h"
#include "tovek/hands/poser/AutoPoser.h"
#include "tovek/hands/poser/HandPoseBlender.h"
#include "tovek/hands/poser/HandPoser.h"

namespace Tovek {

using engine::CommonUsages;
using engine::Math;
using engine::XRCharacteristics;

namespace {

// Resting the finger on the trigger shows at least this much of a squeeze.
constexpr float cTouchedTrigger = 0.1f;

bool Touching(const engine::XRDevice& device, std::string_view usage) {
    bool value = false;
    // A feature the device does not report counts as not touched.
    return device.TryGetFeatureValue(usage, value) && value;
}

float Analog(const engine::XRDevice& device, std::string_view usage) {
    float value = 0.0f;
    device.TryGetFeatureValue(usage, value);
    // A NaN must not get out: IndexValue is smoothed from its own last value, so one bad reading
    // would stay in it for good.
    return std::isfinite(value) ? Math::RoundThousandths(value) : 0.0f;
}

}  // namespace

void SampleHandController::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("ControllerSide", ControllerSide);
    visitor.Field("HeldObject", HeldObject);
}

void SampleHandController::Start() {
    animator = GetComponentInChildren<engine::Animator>();
    handPoser = GetComponentInChildren<HandPoser>();
    autoPoser = GetComponentInChildren<AutoPoser>();
    handPoseBlender = GetComponentInChildren<HandPoseBlender>();
    if (!handPoseBlender) {
        // The blender looks for its HandPoser on its own object, so it has to be added where the
        // poser is, which may be a child of this object.
        engine::GameObject* owner = handPoser ? handPoser->gameObject() : gameObject();
        HandPoseBlender* blender = owner->AddComponent<HandPoseBlender>();
        blender->Pose1 = engine::Resources::Load<HandPose>("Open");
        blender->Pose2 = engine::Resources::Load<HandPose>("Closed");
        handPoseBlender = blender;
    }
    // This driver runs the blend itself.
    handPoseBlender->UpdatePose = false;
}

void SampleHandController::Update() {
    // Read even while an object is held, so the blend amounts are up to date when the hand lets
    // go.
    ReadController();
    if (PoseableObject* held = HeldObject.Get()) {
        // Posing happens once per object; repeating it each frame would keep rescheduling the
        // delayed call in PoseHeldObject.
        if (posedObject.Get() != held) {
            posedObject = held;
            PoseHeldObject(*held);
        }
        return;
    }
    // Forgotten once the hand is empty, so picking up the same object again poses the hand again.
    posedObject = nullptr;
    if (HandPoseBlender* blender = handPoseBlender.Get()) {
        blender->DoIdleBlendPose();
    }
}

void SampleHandController::ReadController() {
    if (ControllerSide == ControllerHandedness::None) {
        return;
    }
    const XRCharacteristics side =
        ControllerSide == ControllerHandedness::Left ? XRCharacteristics::Left : XRCharacteristics::Right;
    engine::XRDevices::GetDevicesWithCharacteristics(
        XRCharacteristics::HeldInHand | XRCharacteristics::Controller | side, devices);
    device = devices.empty() ? engine::XRDevice() : devices.front();
    HandPoseBlender* blender = handPoseBlender.Get();
    const HandPoser* poser = handPoser.Get();
    // Without a valid device the blend amounts keep their last values.
    if (blender == nullptr || !device.isValid()) {
        return;
    }
    // Share of the remaining way covered this frame: 0.02 s at speed 15 gives 0.3, so a full
    // trigger pull takes IndexValue from 0 to 0.3 and then 0.51. The clamp keeps a long frame from
    // overshooting. Without a poser it is 0, and thumb and index stay put.
    const float f =
        Math::Clamp01(engine::Time::deltaTime() * (poser != nullptr ? poser->AnimationSpeed : 0.0f));
    const bool thumbTouching =
        Touching(device, CommonUsages::thumbrest) || Touching(device, CommonUsages::primaryTouch) ||
        Touching(device, CommonUsages::secondaryTouch) || Touching(device, CommonUsages::primary2DAxisTouch);
    blender->ThumbValue = Math::Lerp(blender->ThumbValue, thumbTouching ? 1.0f : 0.0f, f);
    float index = Analog(device, CommonUsages::trigger);
    if (Analog(device, CommonUsages::indexTouch) > 0.0f) {
        // A touched trigger pulled to 0.04 counts as 0.1, while one pulled to 0.6 stays at 0.6.
        index = Math::Max(index, cTouchedTrigger);
    }
    blender->IndexValue = Math::Lerp(blender->IndexValue, index, f);
    // Not smoothed, unlike thumb and index. The blender copies a changed grip to the middle, ring
    // and pinky values.
    blender->GripValue = Analog(device, CommonUsages::grip);
}

void SampleHandController::PoseHeldObject(PoseableObject& held) {
    switch (held.poseType) {
        case PoseType::AutoPoseOnce:
        case PoseType::AutoPoseContinuous:
            SetAnimatorEnabled(false);
            SetAutoPoserEnabled(true);
            if (AutoPoser* poser = autoPoser.Get()) {
                poser->UpdateContinuously = true;
            }
            if (HandPoser* poser = handPoser.Get()) {
                // With no current pose the HandPoser takes no steps of its own, so it does not
                // pull the bones away from the auto poser.
                poser->CurrentPose = nullptr;
            }
            Invoke("DisableContinousAutoPose", held.AutoPoseDuration);
            break;
        case PoseType::HandPose:
            SetAnimatorEnabled(false);
            SetAutoPoserEnabled(false);
            if (HandPoser* poser = handPoser.Get()) {
                // Only assigned here; the HandPoser notices the new pose in its own Update and
                // animates to it.
                poser->CurrentPose = held.EquipHandPose;
            }
            break;
        case PoseType::Animator:
        case PoseType::Other:
        case PoseType::None:
            break;
    }
}

void SampleHandController::SetCurrentlyHeldObject(engine::GameObject* holdObject) {
    // An object without a PoseableObject component leaves the hand treated as empty.
    HeldObject = holdObject != nullptr ? holdObject->GetComponent<PoseableObject>() : nullptr;
}

void SampleHandController::ClearCurrentlyHeldObject() {
    HeldObject = nullptr;
    posedObject = nullptr;
    if (HandPoser* poser = handPoser.Get()) {
        poser->SetEnabled(true);
        // Stops the HandPoser from pulling toward the released object's pose, so the idle blend
        // alone sets the fingers.
        poser->CurrentPose = nullptr;
    }
    SetAutoPoserEnabled(false);
    SetAnimatorEnabled(false);
}

void SampleHandController::DisableContinousAutoPose() {
    if (AutoPoser* poser = autoPoser.Get()) {
        // The auto poser stays enabled; just its continuous updating ends.
        poser->UpdateContinuously = false;
    }
}

void SampleHandController::SetAnimatorEnabled(bool enabled) {
    if (engine::Animator* hand = animator.Get()) {
        hand->SetEnabled(enabled);
    }
}

void SampleHandController::SetAutoPoserEnabled(bool enabled) {
    if (AutoPoser* poser = autoPoser.Get()) {
        poser->SetEnabled(enabled);
    }
}

}  // namespace Tovek
