#pragma once

#include "engine/math/Quaternion.h"
#include "engine/physics/Joint.h"

namespace engine {

/// Per-axis freedom in the joint frame.
enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };
ENGINE_ENUM_VALUES(ConfigurableJointMotion, 0, 1, 2)

/// XYAndZ: angularXDrive about X, angularYZDrive about Y and Z. Slerp: slerpDrive about every axis.
enum class RotationDriveMode { XYAndZ = 0, Slerp = 1 };
ENGINE_ENUM_VALUES(RotationDriveMode, 0, 1)

/// Stored; the correction is not applied by this host.
enum class JointProjectionMode { None = 0, PositionAndRotation = 1 };
ENGINE_ENUM_VALUES(JointProjectionMode, 0, 1)

/// Six degrees of freedom, each locked, limited or free, with springs (drives) toward targets.
class ConfigurableJoint : public Joint {
public:
    ConfigurableJoint() : Joint(JointKind::Configurable) {}

    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;

    /// Metres from the rest position, for every Limited linear axis.
    SoftJointLimit linearLimit;
    SoftJointLimitSpring linearLimitSpring;
    /// Degrees about X: [low, high].
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    SoftJointLimitSpring angularXLimitSpring;
    /// Degrees about Y and Z: [-limit, limit].
    SoftJointLimit angularYLimit;
    SoftJointLimit angularZLimit;
    SoftJointLimitSpring angularYZLimitSpring;

    /// Springs along the joint axes toward targetPosition (metres from the rest position).
    JointDrive xDrive;
    JointDrive yDrive;
    JointDrive zDrive;
    RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;
    JointDrive angularXDrive;
    JointDrive angularYZDrive;
    JointDrive slerpDrive;

    /// In the joint frame; the rotation relative to the rest rotation.
    Vector3 targetPosition;
    Quaternion targetRotation;
    /// Stored; the drives act as springs only.
    Vector3 targetVelocity;
    Vector3 targetAngularVelocity;
    /// Stored; targets are always in the joint frame.
    bool configuredInWorldSpace = false;
    /// Stored.
    bool swapBodies = false;

    JointProjectionMode projectionMode = JointProjectionMode::None;
    float projectionDistance = 0.1f;
    float projectionAngle = 180.0f;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
