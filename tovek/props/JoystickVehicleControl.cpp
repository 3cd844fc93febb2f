/*
 * Splits the hand's direction over two single-axis hinges and reports them as one stick. While the
 * handle is held, Update aims each hinge through AimHinge; once it is let go, both ease back to
 * rest. CallJoystickEvents then reads the angles back from the transforms, so the outputs follow
 * the limited and smoothed pose, not the raw aim. Either hinge may be missing without stopping the
 * other.
 */
#include "tovek/props/JoystickVehicleControl.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/props/JoystickControl.h"

namespace Tovek {

void JoystickVehicleControl::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("JoystickGrabbable", JoystickGrabbable);
    v.Field("UseSmoothLook", UseSmoothLook);
    v.Field("SmoothLookSpeed", SmoothLookSpeed);
    v.Field("HingeXTransform", HingeXTransform);
    v.Field("MinXAngle", MinXAngle);
    v.Field("MaxXAngle", MaxXAngle);
    v.Field("HingeYTransform", HingeYTransform);
    v.Field("MinYAngle", MinYAngle);
    v.Field("MaxYAngle", MaxYAngle);
    v.Field("ReturnToCenterSpeed", ReturnToCenterSpeed);
    v.Field("DeadZone", DeadZone);
    v.Field("onJoystickChange", onJoystickChange);
    v.Field("onJoystickVectorChange", onJoystickVectorChange);
}

void JoystickVehicleControl::Update() {
    Grabbable* handle = JoystickGrabbable.Get();
    if (handle == nullptr) {
        return;
    }
    if (handle->BeingHeld) {
        if (Grabber* hand = handle->GetPrimaryGrabber()) {
            if (engine::Transform* hinge = HingeXTransform.Get()) {
                AimHinge(*hinge, *hand->transform(), 0, MinXAngle, MaxXAngle, angleX);
            }
            if (engine::Transform* hinge = HingeYTransform.Get()) {
                AimHinge(*hinge, *hand->transform(), 1, MinYAngle, MaxYAngle, angleY);
            }
        }
    } else if (ReturnToCenterSpeed > 0.0f) {
        // The share of the remaining way covered in this frame. The clamp keeps a long frame from
        // overshooting: 0.25 s at a speed of 5 gives 1.25, cut to 1, which lands exactly on rest.
        const float t = engine::Math::Clamp01(engine::Time::deltaTime() * ReturnToCenterSpeed);
        for (engine::Transform* hinge : {HingeXTransform.Get(), HingeYTransform.Get()}) {
            if (hinge != nullptr) {
                hinge->SetLocalRotation(
                    engine::Quaternion::Lerp(hinge->localRotation(), engine::Quaternion::identity, t));
            }
        }
    }
    // Reached in every frame that has a handle, held or resting, so listeners hear from the stick
    // even when nothing moved.
    CallJoystickEvents();
}

void JoystickVehicleControl::AimHinge(engine::Transform& hinge, const engine::Transform& hand, int axis,
                                      float minimum, float maximum, float& angle) {
    // The start of the smoothing blend, taken before LookAt overwrites it. Each call sets it anew,
    // so nothing carries over between the hinges.
    previousRotation = hinge.rotation();
    // The hinge parent's left, not the world's: a vehicle turned to face along world X would make
    // the world's left parallel to the aim and the look degenerate.
    const engine::Vector3 left = hinge.parent() != nullptr ? -hinge.parent()->right() : engine::Vector3::left;
    hinge.LookAt(hand, left);
    const engine::Vector3 euler = hinge.localEulerAngles();
    // Signed before the clamp: a lean of -10 degrees read as 350 would otherwise be clamped to the
    // maximum. The caller's angle receives the aim before limits and smoothing, until
    // CallJoystickEvents replaces it.
    angle = engine::Math::NormalizeAngle180(axis == 0 ? euler.x : euler.y);
    const float clamped = engine::Math::Clamp(angle, minimum, maximum);
    // The look may turn the hinge about all its axes; writing zeros to the other two keeps it a
    // pure hinge.
    hinge.SetLocalEulerAngles(axis == 0 ? engine::Vector3{clamped, 0.0f, 0.0f}
                                        : engine::Vector3{0.0f, clamped, 0.0f});
    // Blends toward the limited pose, not the raw aim, so smoothing comes after the limits.
    if (UseSmoothLook) {
        hinge.SetRotation(
            engine::Quaternion::Lerp(previousRotation, hinge.rotation(),
                                     engine::Math::Clamp01(engine::Time::deltaTime() * SmoothLookSpeed)));
    }
}

void JoystickVehicleControl::CallJoystickEvents() {
    // A missing hinge reads as resting at 0.
    angleX = HingeXTransform ? engine::Math::NormalizeAngle180(HingeXTransform->localEulerAngles().x) : 0.0f;
    angleY = HingeYTransform ? engine::Math::NormalizeAngle180(HingeYTransform->localEulerAngles().y) : 0.0f;
    // The sideways hinge feeds X with the Y limits, and the forward hinge feeds Y with the X
    // limits. With limits of -45 and 45, an angleY of -9 gives 40 percent and a component of -0.2.
    LeverPercentageX = JoystickOutput::Percentage(angleY, MinYAngle, MaxYAngle);
    LeverPercentageY = JoystickOutput::Percentage(angleX, MinXAngle, MaxXAngle);
    LeverVector = {JoystickOutput::Component(LeverPercentageX, DeadZone),
                   JoystickOutput::Component(LeverPercentageY, DeadZone)};
    OnJoystickChange(LeverPercentageX, LeverPercentageY);
    OnJoystickChange(LeverVector);
}

void JoystickVehicleControl::OnJoystickChange(float leverX, float leverY) {
    onJoystickChange.Invoke(leverX, leverY);
}

void JoystickVehicleControl::OnJoystickChange(const engine::Vector2& vector) {
    onJoystickVectorChange.Invoke(vector);
}

}  // namespace Tovek
