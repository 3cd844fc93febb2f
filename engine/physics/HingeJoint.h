#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Turns about `axis` through the anchor; everything else is held.
class HingeJoint : public Joint {
public:
    HingeJoint() : Joint(JointKind::Hinge) {}

    /// Degrees relative to the rest pose; used while useLimits is set.
    JointLimits limits;
    bool useLimits = false;
    /// Pulls toward spring.targetPosition (degrees) while useSpring is set.
    JointSpring spring;
    bool useSpring = false;
    /// Drives toward motor.targetVelocity (degrees/s) while useMotor is set.
    JointMotor motor;
    bool useMotor = false;

    void VisitFields(FieldVisitor& v) override;

    /// Degrees from the rest pose about the axis, in (-180, 180].
    float angle() const;
    /// Degrees/s about the axis, of this body relative to the connected one.
    float velocity() const;
};

}  // namespace engine
