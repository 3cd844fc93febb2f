#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class CharacterController;
class Component;
class Rigidbody;
}  // namespace engine

namespace Tovek {

class PlayerClimbing;
class PlayerGravity;
class SmoothLocomotion;

/// The parts of the player that held movers (the grapple, the hand jet) push and switch, found on
/// the object tagged "Player".
struct PlayerReferences {
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    engine::Ref<PlayerGravity> playerGravity;
    engine::Ref<PlayerClimbing> playerClimbing;
    /// On the player object itself.
    engine::Ref<engine::Rigidbody> playerRigid;

    /// Looks them up; logs "No player object found." for `owner` when nothing is tagged "Player".
    void Find(const engine::Component& owner);
    /// The locomotion's rigid-body kind is in use.
    bool IsRigidbodyPlayer() const;
    /// A world displacement of a character-controller body: through the locomotion's central move,
    /// or straight to the controller when the player has no locomotion. Rigid bodies are not moved.
    void MoveCharacter(const engine::Vector3& motion) const;
    void ToggleGravity(bool gravityOn) const;
};

}  // namespace Tovek
