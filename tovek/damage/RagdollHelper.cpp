/*
 * At start, finds the player by tag, takes the first enabled collider in its hierarchy and tells
 * the physics engine to ignore contacts between it and each enabled collider found under this
 * object. The pairs are set up once, so a collider enabled or added later is not covered.
 */
#include "tovek/damage/RagdollHelper.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Tovek {

void RagdollHelper::Start() {
    engine::GameObject* playerObject = engine::GameObject::FindWithTag("Player");
    if (playerObject == nullptr) {
        engine::Debug::LogWarning("RagdollHelper found no object tagged \"Player\"; nothing is ignored.",
                                  this);
        return;
    }
    player = playerObject->transform();
    std::vector<engine::Collider*> found;
    playerObject->GetComponentsInChildren(found);
    for (engine::Collider* collider : found) {
        // Disabled colliders are passed over, and the search ends at the first enabled one; other
        // colliders of the player get no ignore pair.
        if (collider->enabled()) {
            playerCollider = collider;
            break;
        }
    }

    GetComponentsInChildren(found);
    colliders.clear();
    for (engine::Collider* collider : found) {
        if (collider->enabled()) {
            colliders.emplace_back(collider);
        }
    }

    engine::Collider* ignored = playerCollider.Get();
    if (ignored == nullptr) {
        engine::Debug::LogWarning("RagdollHelper: the player has no active collider; nothing is ignored.",
                                  this);
        return;
    }
    for (const engine::Ref<engine::Collider>& collider : colliders) {
        engine::Physics::IgnoreCollision(collider.Get(), ignored);
    }
}

}  // namespace Tovek
