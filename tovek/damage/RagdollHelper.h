#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Collider;
}

namespace Tovek {

/// Keeps a ragdoll from colliding with the player: at start every active collider of its
/// hierarchy ignores the first active collider of the object tagged "Player".
class RagdollHelper : public engine::Behaviour {
public:
    void Start() override;

private:
    // Run-time state
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Collider> playerCollider;
    std::vector<engine::Ref<engine::Collider>> colliders;
};

}  // namespace Tovek
