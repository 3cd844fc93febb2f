#pragma once

// Private to engine/physics.

#include "engine/physics/PhysicsMaterial.h"

namespace engine::detail {

/// The material of every collider without one of its own.
const PhysicsMaterial& DefaultMaterial();

/// Sets Bullet's contact callbacks: each point's friction (static or sliding) and bounce combined
/// from both colliders' materials, no response at points between colliders that may not touch,
/// and the average of what the two objects carry where neither asks for the per-point callback.
void InstallContactCallbacks();

}  // namespace engine::detail
