/*
 * Gathers the player's components in one lookup by tag, then lets callers move the body or switch
 * its gravity without knowing which parts exist. Find has to run first; until then the references
 * are empty and the other calls do nothing or return false.
 */
#include "tovek/player/PlayerReferences.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/player/PlayerClimbing.h"
#include "tovek/player/PlayerGravity.h"
#include "tovek/player/SmoothLocomotion.h"

namespace Tovek {

void PlayerReferences::Find(const engine::Component& owner) {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    if (player == nullptr) {
        engine::Debug::Log("No player object found.", &owner);
        // References from an earlier successful call are kept, because nothing is cleared on this
        // path.
        return;
    }
    characterController = player->GetComponentInChildren<engine::CharacterController>();
    smoothLocomotion = player->GetComponentInChildren<SmoothLocomotion>();
    playerGravity = player->GetComponentInChildren<PlayerGravity>();
    playerClimbing = player->GetComponentInChildren<PlayerClimbing>();
    playerRigid = player->GetComponent<engine::Rigidbody>();
}

bool PlayerReferences::IsRigidbodyPlayer() const {
    const SmoothLocomotion* locomotion = smoothLocomotion.Get();
    return locomotion != nullptr && locomotion->ControllerType == PlayerControllerType::Rigidbody;
}

void PlayerReferences::MoveCharacter(const engine::Vector3& motion) const {
    // The controller is a fallback for a player with no locomotion at all. A locomotion of the
    // rigid-body kind ends the call without moving anything.
    if (SmoothLocomotion* locomotion = smoothLocomotion.Get()) {
        if (locomotion->ControllerType == PlayerControllerType::CharacterController) {
            locomotion->MoveCharacter(motion);
        }
    } else if (engine::CharacterController* controller = characterController.Get()) {
        controller->Move(motion);
    }
}

void PlayerReferences::ToggleGravity(bool gravityOn) const {
    if (PlayerGravity* gravity = playerGravity.Get()) {
        gravity->ToggleGravity(gravityOn);
    }
}

}  // namespace Tovek
