#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "tovek/core/SceneEvents.h"

namespace Tovek {

class Grabbable;

/// A stick built from two hinge transforms, one turning about its local X (forward and back), one
/// about its local Y (sideways), each aimed at the hand holding the handle; reports like
/// JoystickControl every frame.
class JoystickVehicleControl : public engine::Behaviour {
public:
    /// The handle the hand holds; without it the component does nothing.
    engine::Ref<Grabbable> JoystickGrabbable;
    bool UseSmoothLook = true;
    /// Per second.
    float SmoothLookSpeed = 15.0f;
    engine::Ref<engine::Transform> HingeXTransform;
    /// Degrees.
    float MinXAngle = -45.0f;
    float MaxXAngle = 45.0f;
    engine::Ref<engine::Transform> HingeYTransform;
    float MinYAngle = -45.0f;
    float MaxYAngle = 45.0f;
    /// Per second: easing back to rest when let go; 0 disables the return.
    float ReturnToCenterSpeed = 5.0f;
    float DeadZone = 0.001f;

    FloatFloatEvent onJoystickChange;
    Vector2Event onJoystickVectorChange;

    float LeverPercentageX = 0.0f;
    float LeverPercentageY = 0.0f;
    engine::Vector2 LeverVector;
    /// Degrees, -180..180.
    float angleX = 0.0f;
    float angleY = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    virtual void CallJoystickEvents();
    virtual void OnJoystickChange(const engine::Vector2& vector);
    virtual void OnJoystickChange(float leverX, float leverY);

    void Update() override;

private:
    // Turns one hinge toward the hand about its own axis (0: X, 1: Y) within its limits.
    void AimHinge(engine::Transform& hinge, const engine::Transform& hand, int axis, float minimum,
                  float maximum, float& angle);

    // Run-time state
    engine::Quaternion previousRotation = engine::Quaternion::identity;
};

}  // namespace Tovek
