#pragma once

// The animation module's limb solver; not for other modules.

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine::animation_ik {

/// Turns `upper` and `lower` (each rotating about its own position) so that `end` reaches
/// `target`, or the nearest point on the limb's reach. With hintWeight > 0 the middle joint
/// swings toward `hint` about the root-to-target axis. Degenerate limbs are left as they are.
void SolveTwoBone(Transform& upper, Transform& lower, const Transform& end, const Vector3& target,
                  const Vector3& hint, float hintWeight);

}  // namespace engine::animation_ik
