#pragma once

#include "engine/core/Behaviour.h"

namespace Tovek {

/// What the player rig reads of climbing: whether a hand grips a climbable this frame and the body's
/// size meanwhile. Climbing itself registers grabbers, so it sits above the grab module; the rig,
/// which grabbing needs, sits below it and sees climbing only through this face.
class PlayerClimbingState : public engine::Behaviour {
public:
    /// Metres: the body collider's height while climbing.
    float ClimbingCapsuleHeight = 0.5f;
    /// Metres: the body collider's centre height while climbing.
    float ClimbingCapsuleCenter = -0.25f;

    /// True while a registered hand holds a climbable item.
    virtual bool GrippingAtLeastOneClimbable() = 0;
};

}  // namespace Tovek
