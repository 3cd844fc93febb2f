/*
 * Hands the joint's settings to a FieldVisitor, those of the base Joint first. Each member goes
 * with a string equal to its name, and a member added to the class stays unknown to visitors until
 * it gets a line here.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/core/Fields.h"

namespace engine {

void ConfigurableJoint::VisitFields(FieldVisitor& v) {
    Joint::VisitFields(v);
    v.Field("xMotion", xMotion);
    v.Field("yMotion", yMotion);
    v.Field("zMotion", zMotion);
    v.Field("angularXMotion", angularXMotion);
    v.Field("angularYMotion", angularYMotion);
    v.Field("angularZMotion", angularZMotion);
    // Limits and drives are visited whatever the modes say: linearLimit even when no axis is
    // Limited, slerpDrive even under XYAndZ. Switching a mode therefore doesn't change which
    // fields a visitor sees.
    v.Field("linearLimit", linearLimit);
    v.Field("linearLimitSpring", linearLimitSpring);
    v.Field("lowAngularXLimit", lowAngularXLimit);
    v.Field("highAngularXLimit", highAngularXLimit);
    v.Field("angularXLimitSpring", angularXLimitSpring);
    v.Field("angularYLimit", angularYLimit);
    v.Field("angularZLimit", angularZLimit);
    v.Field("angularYZLimitSpring", angularYZLimitSpring);
    v.Field("xDrive", xDrive);
    v.Field("yDrive", yDrive);
    v.Field("zDrive", zDrive);
    v.Field("rotationDriveMode", rotationDriveMode);
    v.Field("angularXDrive", angularXDrive);
    v.Field("angularYZDrive", angularYZDrive);
    v.Field("slerpDrive", slerpDrive);
    v.Field("targetPosition", targetPosition);
    v.Field("targetRotation", targetRotation);
    v.Field("targetVelocity", targetVelocity);
    v.Field("targetAngularVelocity", targetAngularVelocity);
    v.Field("configuredInWorldSpace", configuredInWorldSpace);
    v.Field("swapBodies", swapBodies);
    v.Field("projectionMode", projectionMode);
    v.Field("projectionDistance", projectionDistance);
    v.Field("projectionAngle", projectionAngle);
}

}  // namespace engine
