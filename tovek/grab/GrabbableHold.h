#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tovek/grab/GrabEnums.h"

namespace engine {
class ConfigurableJoint;
}  // namespace engine

namespace Tovek {

class Grabbable;
class Grabber;

/// How a held item follows its hand: the set-up at the primary hand's grab and the follow of every
/// physics step for each grab physics (physics joint, fixed joint, kinematic and velocity; None does
/// neither), the two-handed targets and look-at, and the grabber joint a physics-joint hold connects.
/// Owned by the item's Grabbable, whose virtual hold operations lead here.
class GrabbableHold {
public:
    /// `item` owns this hold and outlives it.
    explicit GrabbableHold(Grabbable& item) : item_(item) {}

    // Set-ups
    void SetupPhysicsJointGrab(Grabber* grabber, Tovek::GrabMechanic mechanic);
    void SetupKinematicGrab(Grabber* grabber, Tovek::GrabMechanic mechanic);
    void SetupFixedJointGrab(Grabber* grabber, Tovek::GrabMechanic mechanic);
    void SetupVelocityGrab(Grabber* grabber, Tovek::GrabMechanic mechanic);

    // Follows
    void UpdatePhysicsJoints();
    void UpdateFixedJoints();
    void UpdateKinematicPhysics();
    void UpdateVelocityPhysics();

    // Two hands
    engine::Vector3 GetGrabbersAveragedPosition();
    engine::Quaternion GetGrabbersAveragedRotation();
    void UpdateSecondaryLookAt();
    void ClearSecondaryLookAt();

    /// Lets go of the item: the connected grabber joint stays known, with no body.
    void ReleaseJoint();

private:
    void ApplyCorrectiveVelocity();
    void ApplyAngularVelocity();
    void SetPositionDrives(float spring, float damper);
    void SetSlerpDrive(float spring, float damper);

    Grabbable& item_;
    engine::Ref<engine::ConfigurableJoint> connectedJoint;
    float currentSpring = 99999.0f;
};

}  // namespace Tovek
