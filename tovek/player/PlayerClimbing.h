#pragma once

#include "engine/core/Behaviour.h"

namespace Tovek {

/// Moves the player by the hands while they grip climbable items. Declared here so that the player
/// rig can shrink its body while climbing; the climbing itself comes with the climbing work.
class PlayerClimbing : public engine::Behaviour {
public:
    /// Metres: the body collider's height while climbing.
    float ClimbingCapsuleHeight = 0.5f;
    /// Metres: the body collider's centre height while climbing.
    float ClimbingCapsuleCenter = -0.25f;

    /// True while a registered hand holds a climbable item (none can register yet).
    virtual bool GrippingAtLeastOneClimbable() { return false; }
};

}  // namespace Tovek
