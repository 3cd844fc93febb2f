/*
 * Turns the movement of the holding hands into a wheel angle and reports it through events. While
 * the wheel is held, Update adds each hand's turn since the last frame to `targetAngle`, and
 * `smoothedAngle` follows it; once let go, both can run back to zero. The smoothed angle, clamped
 * to the limits, turns RotatorObject and gives the scaled value, while onAngleChange sends the
 * target angle. The previous hand positions carry the measurement from frame to frame, so they
 * must be renewed whenever a hand changes.
 */
#include "tovek/props/SteeringWheel.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/TextFormat.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/props/WarnOnce.h"

namespace Tovek {

namespace {
constexpr float cSnapToCenter = 0.02f;
constexpr float cParallelLengths = 1e-15f;
}  // namespace

void SteeringWheel::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("MinAngle", MinAngle);
    v.Field("MaxAngle", MaxAngle);
    v.Field("RotatorObject", RotatorObject);
    v.Field("RotationSpeed", RotationSpeed);
    v.Field("AllowTwoHanded", AllowTwoHanded);
    v.Field("ReturnToCenter", ReturnToCenter);
    v.Field("ReturnToCenterSpeed", ReturnToCenterSpeed);
    v.Field("DebugText", DebugText);
    v.Field("onAngleChange", onAngleChange);
    v.Field("onValueChange", onValueChange);
}

// Primary means the right hand, not the first to grab: with only the left hand on the wheel this
// returns null.
Grabber* SteeringWheel::GetPrimaryGrabber() {
    if (Grabbable* item = grab.Get()) {
        for (const engine::Ref<Grabber>& held : item->HeldByGrabbers()) {
            if (Grabber* grabber = held.Get();
                grabber != nullptr && grabber->HandSide == ControllerHand::Right) {
                return grabber;
            }
        }
    }
    return nullptr;
}

Grabber* SteeringWheel::GetSecondaryGrabber() {
    if (Grabbable* item = grab.Get()) {
        for (const engine::Ref<Grabber>& held : item->HeldByGrabbers()) {
            if (Grabber* grabber = held.Get();
                grabber != nullptr && grabber->HandSide == ControllerHand::Left) {
                return grabber;
            }
        }
    }
    return nullptr;
}

engine::Vector3 SteeringWheel::HandPositionInWheel(const Grabber& hand) const {
    engine::Vector3 local = transform()->InverseTransformPoint(hand.transform()->position());
    // Dropping Z leaves the position in the wheel's plane, so moving a hand toward or away from
    // the wheel does not count as turning.
    local.z = 0.0f;
    return local;
}

void SteeringWheel::OnGrab(Grabber* grabber) {
    // The base hook is not called: the hands are read from the item itself.
    if (grabber == nullptr) {
        return;
    }
    if (grabber == GetSecondaryGrabber()) {
        // Storing the position together with the hand lets the next update measure from the moment
        // of the grab; without the hand, that update would see a change and start from zero.
        previousSecondaryPosition = HandPositionInWheel(*grabber);
        lastSecondary = grabber;
    } else if (Grabber* primary = GetPrimaryGrabber()) {
        previousPrimaryPosition = HandPositionInWheel(*primary);
        lastPrimary = primary;
    }
}

float SteeringWheel::GetRelativeAngle(const engine::Vector3& current, const engine::Vector3& previous) {
    const double lengths =
        static_cast<double>(current.magnitude()) * static_cast<double>(previous.magnitude());
    float angle = 0.0f;
    // A hand at the wheel's centre has no direction, so the angle stays 0 and nothing is divided
    // by zero. The clamp below keeps rounding from pushing the cosine past 1, where acos returns
    // NaN.
    if (lengths >= cParallelLengths) {
        const double cosine = static_cast<double>(engine::Vector3::Dot(current, previous)) / lengths;
        angle = static_cast<float>(std::acos(cosine < -1.0 ? -1.0 : (cosine > 1.0 ? 1.0 : cosine))) *
                engine::Math::Rad2Deg;
    }
    // The cross product gives the sign. From previous (1, 0) to current (0, 1) it is -1, so the
    // result is -90; the caller subtracts it, and the wheel turns by +90.
    if (current.x * previous.y - current.y * previous.x < 0.0f) {
        angle = -angle;
    }
    return angle;
}

void SteeringWheel::UpdateAngleCalculations() {
    float delta = 0.0f;
    int hands = 0;
    Grabber* primary = GetPrimaryGrabber();
    if (primary != nullptr) {
        const engine::Vector3 current = HandPositionInWheel(*primary);
        // A hand not seen in the last frame starts from where it is now, so its first delta is 0
        // and the wheel does not jump.
        if (lastPrimary.Get() != primary) {
            previousPrimaryPosition = current;
        }
        delta += GetRelativeAngle(current, previousPrimaryPosition);
        previousPrimaryPosition = current;
        ++hands;
    }
    lastPrimary = primary;
    Grabber* secondary = AllowTwoHanded ? GetSecondaryGrabber() : nullptr;
    if (secondary != nullptr) {
        const engine::Vector3 current = HandPositionInWheel(*secondary);
        if (lastSecondary.Get() != secondary) {
            previousSecondaryPosition = current;
        }
        delta += GetRelativeAngle(current, previousSecondaryPosition);
        previousSecondaryPosition = current;
        ++hands;
    }
    lastSecondary = secondary;
    // Two hands are averaged: deltas of 10 and 4 degrees turn the wheel by 7, not 14.
    if (hands == 2) {
        delta *= 0.5f;
    }
    targetAngle -= delta;
    // A speed of 0 follows at once. Otherwise a share of the gap is closed: at speed 10 and 0.02
    // s, a gap of 30 degrees shrinks by 6. Clamp01 prevents overshoot in long frames.
    smoothedAngle =
        RotationSpeed == 0.0f
            ? targetAngle
            : smoothedAngle + (targetAngle - smoothedAngle) *
                                  engine::Math::Clamp01(engine::Time::deltaTime() * RotationSpeed);
    if (MinAngle != 0.0f && MaxAngle != 0.0f) {
        // Limiting the target too means that a hand pushed past the stop turns the wheel back as
        // soon as it reverses, with no excess to unwind first.
        targetAngle = engine::Math::Clamp(targetAngle, MinAngle, MaxAngle);
        smoothedAngle = engine::Math::Clamp(smoothedAngle, MinAngle, MaxAngle);
    }
}

void SteeringWheel::ReturnToCenterAngle() {
    const float step = ReturnToCenterSpeed * engine::Time::deltaTime();
    if (smoothedAngle > 0.0f) {
        // Steps at a constant rate and stops at 0 instead of crossing it: 0.5 with a step of 0.9
        // becomes 0.
        smoothedAngle = smoothedAngle - step < 0.0f ? 0.0f : smoothedAngle - step;
    } else if (smoothedAngle < 0.0f) {
        smoothedAngle = smoothedAngle + step > 0.0f ? 0.0f : smoothedAngle + step;
    }
    if (engine::Math::Abs(smoothedAngle) <= cSnapToCenter) {
        smoothedAngle = 0.0f;
    }
    // Keeps the target level with the shown angle, so the next grab continues from there.
    targetAngle = smoothedAngle;
}

void SteeringWheel::Update() {
    if (grab && grab->BeingHeld) {
        UpdateAngleCalculations();
    } else {
        lastPrimary = nullptr;
        lastSecondary = nullptr;
        if (ReturnToCenter) {
            ReturnToCenterAngle();
        }
    }
    ApplyAngleToSteeringWheel(Angle());
    CallEvents();
    UpdatePreviewText();
    // Must come after CallEvents, which compares the target with the previous one to decide
    // whether to raise onAngleChange.
    UpdatePreviousAngle(targetAngle);
}

void SteeringWheel::ApplyAngleToSteeringWheel(float angle) {
    engine::Transform* rotator = RotatorObject.Get();
    if (rotator == nullptr) {
        WarnOnce(reportedNoRotator, "SteeringWheel has no RotatorObject; nothing is turned.", this);
        return;
    }
    rotator->SetLocalEulerAngles({0.0f, 0.0f, angle});
}

void SteeringWheel::CallEvents() {
    if (targetAngle != previousTargetAngle) {
        onAngleChange.Invoke(targetAngle);
    }
    onValueChange.Invoke(ScaleValue());
}

void SteeringWheel::UpdatePreviewText() {
    engine::Text* text = DebugText.Get();
    if (text == nullptr) {
        return;
    }
    const int whole = engine::Math::TruncToInt(AngleInverted());
    const float scale = ScaleValueInverted();
    // `previewWritten` forces the first write even when the values equal the initial shown ones;
    // later frames rebuild the text only after a change.
    if (previewWritten && whole == shownWhole && scale == shownScale) {
        return;
    }
    text->text = std::to_string(whole) + "\n" + engine::TextFormat::F2(scale);
    shownWhole = whole;
    shownScale = scale;
    previewWritten = true;
}

void SteeringWheel::UpdatePreviousAngle(float angle) {
    previousTargetAngle = angle;
}

float SteeringWheel::GetScaledValue(float value, float min, float max) {
    // Maps min to -1 and max to 1: with limits of -90 and 270, 0 degrees gives 90 / 180 - 1 =
    // -0.5, so 0 maps to 0 only when the limits are symmetric. An empty range gives 0.
    const float halfRange = (max - min) * 0.5f;
    return halfRange != 0.0f ? (value - min) / halfRange - 1.0f : 0.0f;
}

float SteeringWheel::Angle() const {
    return engine::Math::Clamp(smoothedAngle, MinAngle, MaxAngle);
}

float SteeringWheel::ScaleValue() {
    return GetScaledValue(Angle(), MinAngle, MaxAngle);
}

}  // namespace Tovek
