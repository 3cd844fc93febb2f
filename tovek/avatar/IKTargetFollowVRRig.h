#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "tovek/avatar/VRMap.h"

namespace Tovek {

/// Keeps a rig root under the head and copies the tracked head and hands onto IK goal objects,
/// for a rig whose constraints solve the limbs.
class IKTargetFollowVRRig : public engine::Behaviour {
public:
    /// Share of the way the root turns toward the head's yaw each frame.
    float turnSmoothness = 0.1f;
    VRMap head;
    VRMap leftHand;
    VRMap rightHand;
    /// World offset of the root from the head goal.
    engine::Vector3 headBodyPositionOffset;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void LateUpdate() override;
};

}  // namespace Tovek
