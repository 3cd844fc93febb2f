/*
 * Reacts to a collider entering the trigger by looking for a teleporter on it or above it and
 * sending the player to the configured transform.
 */
#include "tovek/player/TeleportPlayerOnEnter.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "tovek/player/PlayerTeleport.h"

namespace Tovek {

void TeleportPlayerOnEnter::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("TeleportDestination", TeleportDestination);
}

void TeleportPlayerOnEnter::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* body = other.gameObject();
    // The entering object must itself carry a character controller; other colliders are ignored.
    if (body->GetComponent<engine::CharacterController>() == nullptr) {
        return;
    }
    PlayerTeleport* teleport = body->GetComponentInParent<PlayerTeleport>();
    if (teleport != nullptr && TeleportDestination) {
        teleport->TeleportPlayerToTransform(TeleportDestination.Get());
    }
}

}  // namespace Tovek
