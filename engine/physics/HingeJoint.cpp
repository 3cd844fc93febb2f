/*
 * Registers the hinge's settings with the field visitor and reads its live angle and turning speed
 * from the Bullet constraint in the joint's state. Both readings are 0 while no constraint is
 * built.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/Fields.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using detail::PhysicsImpl;

void HingeJoint::VisitFields(FieldVisitor& v) {
    Joint::VisitFields(v);
    v.Field("limits", limits);
    v.Field("useLimits", useLimits);
    v.Field("spring", spring);
    v.Field("useSpring", useSpring);
    v.Field("motor", motor);
    v.Field("useMotor", useMotor);
}

float HingeJoint::angle() const {
    const auto& constraint = PhysicsImpl::State(const_cast<HingeJoint&>(*this)).constraint;
    if (constraint == nullptr) {
        return 0.0f;
    }
    // Bullet caches the axis angles, so they are refreshed from the bodies' present transforms
    // before the read.
    constraint->calculateTransforms();
    return Math::NormalizeAngle180(constraint->getAngle(0) * Math::Rad2Deg);
}

float HingeJoint::velocity() const {
    auto& state = PhysicsImpl::State(const_cast<HingeJoint&>(*this));
    if (state.constraint == nullptr || state.bodyA == nullptr) {
        return 0.0f;
    }
    // Column 0 of frame A is the joint's X axis in body A's space; the body's rotation turns it to
    // world space, where the angular velocities are given.
    const btVector3 axisWorld = state.bodyA->getWorldTransform().getBasis() *
                                state.constraint->getFrameOffsetA().getBasis().getColumn(0);
    btVector3 relative = state.bodyA->getAngularVelocity();
    if (state.bodyB != nullptr) {
        relative -= state.bodyB->getAngularVelocity();
    }
    return relative.dot(axisWorld) * Math::Rad2Deg;
}

}  // namespace engine
