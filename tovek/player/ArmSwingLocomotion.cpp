/*
 * Turns hand speed into walking. Each Update samples both hands, counting a hand as 0 while its
 * required grip or trigger is not held, and then UpdateMovement moves the controller by the sum.
 * Speeds are replaced every frame, so there is no momentum: movement ends as soon as the sum drops
 * to the minimum.
 */
#include "tovek/player/ArmSwingLocomotion.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

namespace {

// Analog grip or trigger value from which the control counts as held; only readings below it block
// the hand.
constexpr float cHeld = 0.1f;

// A hand's speed, 0 for a reading that is not finite.
float HandSpeed(InputBridge& bridge, ControllerHand hand) {
    // One NaN would make the sum NaN and stop the other hand's movement too, and an infinite speed
    // would reach Move.
    const float speed = bridge.GetControllerVelocity(hand).magnitude();
    return std::isfinite(speed) ? speed : 0.0f;
}

}  // namespace

void ArmSwingLocomotion::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("characterController", characterController);
    v.Field("SpeedModifier", SpeedModifier);
    v.Field("ForwardDirection", ForwardDirection);
    v.Field("MinInput", MinInput);
    v.Field("MustBeHoldingLeftTrigger", MustBeHoldingLeftTrigger);
    v.Field("MustBeHoldingRightTrigger", MustBeHoldingRightTrigger);
    v.Field("MustBeHoldingLeftGrip", MustBeHoldingLeftGrip);
    v.Field("MustBeHoldingRightGrip", MustBeHoldingRightGrip);
}

void ArmSwingLocomotion::Start() {
    if (!characterController) {
        characterController = GetComponentInChildren<engine::CharacterController>();
    }
    if (!ForwardDirection) {
        ForwardDirection = transform();
    }
}

void ArmSwingLocomotion::Update() {
    InputBridge* bridge = InputBridge::Instance();
    // The hands are gated separately, so holding just the left trigger still walks by the left
    // hand's speed.
    leftSpeed = bridge != nullptr && LeftInputReady() ? HandSpeed(*bridge, ControllerHand::Left) : 0.0f;
    rightSpeed = bridge != nullptr && RightInputReady() ? HandSpeed(*bridge, ControllerHand::Right) : 0.0f;
    UpdateMovement();
}

void ArmSwingLocomotion::UpdateMovement() {
    engine::CharacterController* controller = characterController.Get();
    const engine::Transform* forward = ForwardDirection.Get();
    // A sum equal to MinInput does not move, and the negated comparison also stops on NaN.
    if (controller == nullptr || forward == nullptr || !(VelocitySum() > MinInput)) {
        return;
    }
    // For example, hands at 0.5 and 0.3 m/s with a modifier of 5 give 4 m/s, or 0.08 m in a 0.02 s
    // frame.
    controller->Move(forward->forward() * VelocitySum() * SpeedModifier * engine::Time::deltaTime());
}

bool ArmSwingLocomotion::LeftInputReady() {
    const InputBridge* bridge = InputBridge::Instance();
    if (bridge == nullptr) {
        return false;
    }
    // Only the controls marked as required can block; with neither required the hand is ready
    // whenever a bridge exists.
    return !((MustBeHoldingLeftGrip && bridge->LeftGrip < cHeld) ||
             (MustBeHoldingLeftTrigger && bridge->LeftTrigger < cHeld));
}

bool ArmSwingLocomotion::RightInputReady() {
    const InputBridge* bridge = InputBridge::Instance();
    if (bridge == nullptr) {
        return false;
    }
    return !((MustBeHoldingRightGrip && bridge->RightGrip < cHeld) ||
             (MustBeHoldingRightTrigger && bridge->RightTrigger < cHeld));
}

}  // namespace Tovek
