#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/core/SceneEvents.h"

namespace Tovek {

class Grabbable;

/// A grabbable stick that tilts toward the holding hand within a square of limits and reports its
/// position every frame, as two percentages and as a vector of -1..1 per axis.
class JoystickControl : public engine::Behaviour {
public:
    /// Output components smaller than this in magnitude read 0.
    float DeadZone = 0.001f;
    /// Degrees: tilt limits, both axes.
    float MinDegrees = -45.0f;
    float MaxDegrees = 45.0f;
    /// 0..100: sideways position.
    float LeverPercentageX = 0.0f;
    /// 0..100: forward position.
    float LeverPercentageY = 0.0f;
    /// -1..1 per axis.
    engine::Vector2 LeverVector;
    bool UseSmoothLook = true;
    /// Per second: easing toward the hand and back to centre.
    float SmoothLookSpeed = 15.0f;
    /// Kinematic while not held, which also lets it return to centre.
    bool KinematicWhileInactive = false;

    /// (LeverPercentageX, LeverPercentageY), every frame.
    FloatFloatEvent onJoystickChange;
    /// LeverVector, every frame.
    Vector2Event onJoystickVectorChange;

    /// Degrees, -180..180: the tilts read this frame.
    float angleX = 0.0f;
    float angleY = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    virtual void OnJoystickChange(const engine::Vector2& vector);
    virtual void OnJoystickChange(float leverX, float leverY);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    // Run-time state
    engine::Ref<Grabbable> grab;
    engine::Ref<engine::Rigidbody> rb;
};

/// The output mapping both joysticks share: percentage of the range, then -1..1 with a dead zone.
struct JoystickOutput {
    static float Percentage(float angle, float minimum, float maximum);
    static float Component(float percentage, float deadZone);
};

}  // namespace Tovek
