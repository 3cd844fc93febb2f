/*
 * Points the stick at the holding hand, forces the result into a limited tilt without roll, and
 * publishes it. Update runs in a fixed order: kinematic state, aim or return to centre, clean-up
 * of position and roll, reading the angles, limits, then both events. JoystickOutput holds the
 * stateless arithmetic from angle to percentage to signed component.
 */
#include "tovek/props/JoystickControl.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"

namespace Tovek {

// Linear and not clamped: with limits of -45 and 45, 0 gives 50, 22.5 gives 75 and 54 gives 110.
// Equal limits give 0 instead of a division by zero.
float JoystickOutput::Percentage(float angle, float minimum, float maximum) {
    const float range = maximum - minimum;
    return range != 0.0f ? (angle - minimum) / range * 100.0f : 0.0f;
}

// Clamps, unlike Percentage, so the result stays within -1..1: 110 gives 1, 75 gives 0.5 and 50
// gives 0. Values outside the dead zone are not rescaled, so the output steps from 0 straight to
// the zone's edge value.
float JoystickOutput::Component(float percentage, float deadZone) {
    const float value = engine::Math::Clamp01(percentage / 100.0f) * 2.0f - 1.0f;
    return deadZone > 0.0f && engine::Math::Abs(value) < deadZone ? 0.0f : value;
}

void JoystickControl::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("DeadZone", DeadZone);
    v.Field("MinDegrees", MinDegrees);
    v.Field("MaxDegrees", MaxDegrees);
    v.Field("LeverPercentageX", LeverPercentageX);
    v.Field("LeverPercentageY", LeverPercentageY);
    v.Field("LeverVector", LeverVector);
    v.Field("UseSmoothLook", UseSmoothLook);
    v.Field("SmoothLookSpeed", SmoothLookSpeed);
    v.Field("KinematicWhileInactive", KinematicWhileInactive);
    v.Field("onJoystickChange", onJoystickChange);
    v.Field("onJoystickVectorChange", onJoystickVectorChange);
}

void JoystickControl::Start() {
    grab = GetComponent<Grabbable>();
    rb = GetComponent<engine::Rigidbody>();
    if (!grab || !rb) {
        engine::Debug::LogWarning("JoystickControl needs a Grabbable and a Rigidbody on its object.", this);
    }
}

void JoystickControl::Update() {
    engine::Transform* self = transform();
    engine::Rigidbody* body = rb.Get();
    Grabbable* item = grab.Get();
    const bool held = item != nullptr && item->BeingHeld;
    if (body != nullptr) {
        // Written every frame, so a value set elsewhere does not last.
        body->isKinematic = KinematicWhileInactive && !held;
    }

    Grabber* hand = held ? item->GetPrimaryGrabber() : nullptr;
    if (hand != nullptr) {
        if (body != nullptr) {
            body->SetVelocity(engine::Vector3::zero);
            body->SetAngularVelocity(engine::Vector3::zero);
        }
        // LookAt applies the whole aim at once; the earlier rotation is kept so smoothing can
        // cover just a share of the way.
        const engine::Quaternion before = self->rotation();
        self->LookAt(hand->transform()->position(), self->up());
        if (UseSmoothLook) {
            self->SetRotation(engine::Quaternion::Lerp(
                before, self->rotation(),
                engine::Math::Clamp01(engine::Time::fixedDeltaTime() * SmoothLookSpeed)));
        }
    } else if (!held && body != nullptr && body->isKinematic) {
        // Needs a kinematic body, so without KinematicWhileInactive a released stick is not eased
        // back here.
        self->SetLocalRotation(
            engine::Quaternion::Lerp(self->localRotation(), engine::Quaternion::identity,
                                     engine::Math::Clamp01(engine::Time::deltaTime() * SmoothLookSpeed)));
        body->SetVelocity(engine::Vector3::zero);
        body->SetAngularVelocity(engine::Vector3::zero);
    }

    // The stick pivots on its parent's origin, so any offset is removed. Roll goes too, since only
    // X and Y are measured.
    self->SetLocalPosition(engine::Vector3::zero);
    engine::Vector3 euler = self->localEulerAngles();
    euler.z = 0.0f;
    self->SetLocalEulerAngles(euler);

    euler = self->localEulerAngles();
    // Normalising makes the angles comparable with signed limits: a read of 350.6 is floored to
    // 350 and becomes -10, where 350 would count as past MaxDegrees.
    angleX = engine::Math::NormalizeAngle180(engine::Math::Floor(euler.x));
    angleY = engine::Math::NormalizeAngle180(engine::Math::Floor(euler.y));

    if (angleX > MaxDegrees) {
        self->SetLocalEulerAngles({MaxDegrees, euler.y, euler.z});
    } else if (angleX < MinDegrees) {
        self->SetLocalEulerAngles({MinDegrees, euler.y, euler.z});
    }
    // Read again because the X limit may just have been written; the Y write below must carry the
    // limited X, not the old one.
    const engine::Vector3 limited = self->localEulerAngles();
    if (angleY > MaxDegrees) {
        self->SetLocalEulerAngles({limited.x, MaxDegrees, limited.z});
    } else if (angleY < MinDegrees) {
        self->SetLocalEulerAngles({limited.x, MinDegrees, limited.z});
    }

    // From the angles as read, before the limits: a frame past a limit reports beyond 0..100.
    LeverPercentageX = JoystickOutput::Percentage(angleY, MinDegrees, MaxDegrees);
    // The axes cross over: turning about X moves the stick forward and back and so feeds the Y
    // output, while turning about Y feeds the X output.
    LeverPercentageY = JoystickOutput::Percentage(angleX, MinDegrees, MaxDegrees);
    LeverVector = {JoystickOutput::Component(LeverPercentageX, DeadZone),
                   JoystickOutput::Component(LeverPercentageY, DeadZone)};
    OnJoystickChange(LeverPercentageX, LeverPercentageY);
    OnJoystickChange(LeverVector);
}

void JoystickControl::FixedUpdate() {
    // Held or not, the speed gathered since the last step is dropped, so physics does not swing
    // the stick on.
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetVelocity(engine::Vector3::zero);
        body->SetAngularVelocity(engine::Vector3::zero);
    }
}

void JoystickControl::OnJoystickChange(float leverX, float leverY) {
    onJoystickChange.Invoke(leverX, leverY);
}

void JoystickControl::OnJoystickChange(const engine::Vector2& vector) {
    onJoystickVectorChange.Invoke(vector);
}

}  // namespace Tovek
