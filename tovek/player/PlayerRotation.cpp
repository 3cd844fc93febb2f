/*
 * Reads one signed turn value per frame from the stick axes and the optional action, then turns
 * the transform in a single snap or at a steady rate. Snapping compares this frame's value with
 * the previous one, so Update stores it only after the turn is done.
 */
#include "tovek/player/PlayerRotation.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionReference.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

using engine::Time;
using engine::Vector3;

namespace {

constexpr float cSnapEdge = 0.1f;
constexpr float cRecentSnap = 0.1f;

// Takes `candidate` when `best` is 0, or when it is non-zero and greater (signed).
float TakeGreater(float best, float candidate) {
    // The comparison is signed, not by magnitude: -0.8 followed by 0.3 gives 0.3, while -0.8
    // followed by 0 stays -0.8.
    if (best == 0.0f || (candidate != 0.0f && candidate > best)) {
        return candidate;
    }
    return best;
}

}  // namespace

void PlayerRotation::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("AllowInput", AllowInput);
    v.Field("inputAxis", inputAxis);
    v.Field("RotateAction", RotateAction);
    v.Field("RotationType", RotationType);
    v.Field("SnapRotationAmount", SnapRotationAmount);
    v.Field("SnapInputAmount", SnapInputAmount);
    v.Field("SmoothTurnSpeed", SmoothTurnSpeed);
    v.Field("SmoothTurnMinInput", SmoothTurnMinInput);
}

void PlayerRotation::Update() {
    if (!AllowInput) {
        return;
    }
    currentInput = GetAxisInput();
    if (RotationType == RotationMechanic::Snap) {
        DoSnapRotation(currentInput);
    } else {
        DoSmoothRotation(currentInput);
    }
    previousInput = currentInput;
}

float PlayerRotation::GetAxisInput() {
    float result = 0.0f;
    if (const InputBridge* bridge = InputBridge::Instance()) {
        for (InputAxis axis : inputAxis) {
            result = TakeGreater(result, bridge->GetInputAxisValue(axis).x);
        }
    }
    if (RotateAction && RotateAction->action() != nullptr) {
        result = TakeGreater(result, RotateAction->action()->ReadValue<engine::Vector2>().x);
    }
    // A NaN or infinity would otherwise reach the transform's angles through smooth turning. The
    // warning is given once per component.
    if (!std::isfinite(result)) {
        if (!reportedBadInput) {
            reportedBadInput = true;
            engine::Debug::LogWarning("PlayerRotation read a turn input that is not finite; it reads as 0.",
                                      this);
        }
        return 0.0f;
    }
    return result;
}

void PlayerRotation::DoSnapRotation(float input) {
    rotationAmount = 0.0f;
    // Only the crossing of 0.1 counts: going from 0.05 to 0.6 snaps once, and holding 0.6 does
    // nothing more. Going from 0.6 straight to -0.6 snaps the other way without a stop at centre.
    if (input >= cSnapEdge && previousInput < cSnapEdge) {
        rotationAmount = SnapRotationAmount;
    } else if (input <= -cSnapEdge && previousInput > -cSnapEdge) {
        rotationAmount = -SnapRotationAmount;
    }
    if (rotationAmount == 0.0f) {
        return;
    }
    // Listeners run synchronously around the turn, and lastSnapTime is already set when
    // OnAfterRotate is raised.
    OnBeforeRotate.Raise();
    TurnBy(rotationAmount);
    lastSnapTime = Time::time();
    OnAfterRotate.Raise();
}

void PlayerRotation::DoSmoothRotation(float input) {
    // Scaled by frame time: speed 40, input 0.5 and a 0.02 s frame turn 0.4 degrees.
    rotationAmount =
        std::abs(input) >= SmoothTurnMinInput ? SmoothTurnSpeed * input * Time::deltaTime() : 0.0f;
    TurnBy(rotationAmount);
}

void PlayerRotation::TurnBy(float degrees) {
    const Vector3 euler = transform()->eulerAngles();
    transform()->SetEulerAngles(Vector3(euler.x, euler.y + degrees, euler.z));
}

bool PlayerRotation::RecentlySnapTurned() {
    return Time::time() - lastSnapTime <= cRecentSnap;
}

}  // namespace Tovek
