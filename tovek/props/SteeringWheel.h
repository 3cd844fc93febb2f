#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"
#include "tovek/core/SceneEvents.h"
#include "tovek/grab/GrabbableEvents.h"

namespace Tovek {

/// A wheel turned about its local Z by the right hand, and by the left too when allowed (the two
/// hands' turns averaged). Reports the raw angle when it changes and a -1..1 value every frame.
class SteeringWheel : public GrabbableEvents {
public:
    /// Degrees: limits of the wheel; a limit of 0 disables the clamping of the hand angle.
    float MinAngle = -360.0f;
    float MaxAngle = 360.0f;
    /// The visible wheel, turned about its local Z.
    engine::Ref<engine::Transform> RotatorObject;
    /// Per second: easing of the shown angle toward the hand angle; 0 follows at once.
    float RotationSpeed = 0.0f;
    /// Let the left hand turn the wheel too.
    bool AllowTwoHanded = true;
    /// Turn back to 0 while not held.
    bool ReturnToCenter = false;
    /// Degrees per second.
    float ReturnToCenterSpeed = 45.0f;
    engine::Ref<engine::Text> DebugText;

    /// The raw angle, when it changed.
    FloatEvent onAngleChange;
    /// -1..1, every frame.
    FloatEvent onValueChange;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnGrab(Grabber* grabber) override;

    virtual void ApplyAngleToSteeringWheel(float angle);
    virtual void UpdatePreviewText();
    virtual void CallEvents();
    virtual void ReturnToCenterAngle();
    virtual void UpdatePreviousAngle(float angle);
    virtual void UpdateAngleCalculations();
    /// -1 at min, 0 in the middle, 1 at max; 0 for an empty range.
    virtual float GetScaledValue(float value, float min, float max);

    /// The first holding hand on the right, or none.
    Grabber* GetPrimaryGrabber();
    /// The first holding hand on the left, or none.
    Grabber* GetSecondaryGrabber();
    /// Degrees from `previous` to `current` in the wheel's plane, signed by their cross product.
    float GetRelativeAngle(const engine::Vector3& current, const engine::Vector3& previous);

    /// The shown angle within the limits.
    float Angle() const;
    float AngleInverted() const { return -Angle(); }
    float RawAngle() const { return targetAngle; }
    float ScaleValue();
    float ScaleValueInverted() { return -ScaleValue(); }
    Grabber* PrimaryGrabber() { return GetPrimaryGrabber(); }
    Grabber* SecondaryGrabber() { return GetSecondaryGrabber(); }

    void Update() override;

private:
    engine::Vector3 HandPositionInWheel(const Grabber& hand) const;

    // Run-time state
    engine::Vector3 previousPrimaryPosition;
    engine::Vector3 previousSecondaryPosition;
    float targetAngle = 0.0f;
    float previousTargetAngle = 0.0f;
    float smoothedAngle = 0.0f;
    // The hands seen last frame: a hand new since then (a second hand joining without a grab
    // notification) starts from where it is instead of jumping the wheel.
    engine::Ref<Grabber> lastPrimary;
    engine::Ref<Grabber> lastSecondary;
    // What the readout shows, so it is rewritten only when it changes.
    int shownWhole = 0;
    float shownScale = 0.0f;
    bool previewWritten = false;
    bool reportedNoRotator = false;
};

}  // namespace Tovek
