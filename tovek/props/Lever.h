#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/core/SceneEvents.h"

namespace Tovek {

class Grabbable;

/// A grabbable lever turning about its local X toward the holding hand. It reports its position
/// every frame as a percentage of its joint's range and switches on near the top end and off near
/// the bottom end, once each way.
class Lever : public engine::Behaviour {
public:
    /// Degrees: bounds of SetLeverAngle.
    float MinimumXRotation = -45.0f;
    float MaximumXRotation = 45.0f;
    /// Degrees: local X angle applied at creation.
    float InitialXRotation = 0.0f;
    engine::Ref<engine::AudioClip> SwitchOnSound;
    engine::Ref<engine::AudioClip> SwitchOffSound;
    /// Percentage points of slack at both ends.
    float SwitchTolerance = 1.25f;
    /// Ease toward the hand instead of following it at once.
    bool UseSmoothLook = true;
    /// Per second.
    float SmoothLookSpeed = 15.0f;
    /// Keep the body dynamic at all times (and never return to centre).
    bool AllowPhysicsForces = true;
    /// Ease back to the rest rotation when let go (only with AllowPhysicsForces off).
    bool ReturnToCenter = true;
    /// Per second.
    float ReturnLookSpeed = 5.0f;
    /// Point straight at the hand, ignoring the offset taken at grab time.
    bool SnapToGrabber = false;
    /// Release the lever from the hand when it switches.
    bool DropLeverOnActivation = false;
    /// 0..100: the current position.
    float LeverPercentage = 0.0f;

    engine::SceneEvent<> onLeverDown;
    engine::SceneEvent<> onLeverUp;
    /// LeverPercentage, every frame.
    FloatEvent onLeverChange;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Raises onLeverChange.
    virtual void OnLeverChange(float percentage);
    /// Degrees, clamped to [MinimumXRotation, MaximumXRotation].
    virtual void SetLeverAngle(float angle);
    virtual void OnLeverUp();
    /// 0..100 of the hinge's limits, or of the configurable joint's linear limit; 0 without a joint or
    /// for an empty range.
    virtual float GetAnglePercentage(float angle);
    virtual void OnLeverDown();

    bool SwitchedOn() const { return switchedOn; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    // Run-time state
    engine::Ref<Grabbable> grab;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::AudioSource> audioSource;
    bool switchedOn = false;
    engine::Ref<engine::ConfigurableJoint> configJoint;
    engine::Ref<engine::HingeJoint> hingedJoint;
    engine::Quaternion grabOffset = engine::Quaternion::identity;
    bool grabOffsetTaken = false;
    bool reportedBadAngle = false;
};

}  // namespace Tovek
