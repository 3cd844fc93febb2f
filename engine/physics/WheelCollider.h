#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Joint.h"

namespace engine {

class Collider;
class Rigidbody;

/// Tyre grip. The simple model uses extremumValue x stiffness as the friction coefficient and
/// extremumSlip as the slip at which it is reached.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
    void VisitFields(FieldVisitor& v);
};

/// Where a wheel touches the ground.
struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    /// N, the suspension force.
    float force = 0.0f;
    /// Along the wheel's forward: the asked drive or brake force over the grip, times
    /// forwardFriction.extremumSlip; beyond extremumSlip the wheel spins (or locks, negative).
    float forwardSlip = 0.0f;
    /// Radians between the wheel's forward and its motion over the ground.
    float sidewaysSlip = 0.0f;
    Ref<Collider> colliderRef;
    Collider* collider() const;
};

/// A ray-cast wheel under the nearest body up the hierarchy. Each step it casts down from the
/// transform position over suspensionDistance + radius, and pushes the body with the suspension
/// spring, the drive and brake forces and the sideways grip at the contact.
class WheelCollider : public Component {
public:
    /// kg, used by the sideways grip.
    float mass = 20.0f;
    float radius = 0.5f;
    /// Metres of suspension travel below the transform position.
    float suspensionDistance = 0.3f;
    /// targetPosition is the rest point along the travel, 0 (fully compressed) to 1 (fully
    /// extended): the wheel's share of the body's weight is carried there.
    JointSpring suspensionSpring{35000.0f, 4500.0f, 0.5f};
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    /// N m; the drive force is motorTorque / radius along the wheel's forward.
    float motorTorque = 0.0f;
    /// N m; opposes the rolling speed with up to brakeTorque / radius.
    float brakeTorque = 0.0f;
    /// Degrees about the wheel's up.
    float steerAngle = 0.0f;

    void VisitFields(FieldVisitor& v) override;

    bool isGrounded() const { return grounded_; }
    /// Revolutions per minute from the rolling speed.
    float rpm() const { return rpm_; }
    Rigidbody* attachedRigidbody() const;
    /// The wheel centre at the current compression, and its rotation with steer and roll.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    /// False (hit unchanged) when the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsImpl;
    // Run-time state
    bool grounded_ = false;
    float rpm_ = 0.0f;
    float compression_ = 0.0f;
    float rollDegrees_ = 0.0f;
    WheelHit hit_;
    Vector3 impulse_;
    Vector3 impulsePoint_;
};

}  // namespace engine
