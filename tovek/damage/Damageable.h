#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"
#include "engine/math/Vector3.h"
#include "tovek/core/SceneEvents.h"

namespace engine {
class Collider;
class FieldVisitor;
class Rigidbody;
}  // namespace engine

namespace Tovek {

/// An object's health, and its death and respawn. DealDamage is the world's one damage entry:
/// guns, projectiles, damage colliders and explosives call it. At 0 health the object dies: it
/// switches its death objects and colliders, spawns its death template, turns its body kinematic,
/// lets go of a hand holding it, clears its bullet holes, and is then destroyed, stays dead, or
/// comes back after RespawnTime.
class Damageable : public engine::Behaviour {
public:
    /// Current health; its value at start is the respawn health.
    float Health = 100.0f;
    /// Die SelfDestructDelay seconds after each enabling.
    bool SelfDestruct = false;
    /// Seconds.
    float SelfDestructDelay = 0.1f;

    // Death
    /// Template spawned at the object's pose at death; optional.
    engine::Ref<engine::GameObject> SpawnOnDeath;
    /// Activated at death, deactivated at respawn.
    std::vector<engine::Ref<engine::GameObject>> ActivateObjectsOnDeath;
    /// Deactivated at death, activated at respawn.
    std::vector<engine::Ref<engine::GameObject>> DeactivateObjectsOnDeath;
    /// Disabled at death, enabled at respawn.
    std::vector<engine::Ref<engine::Collider>> DeactivateCollidersOnDeath;
    /// Destroy the object DestroyDelay seconds after death (no respawn then).
    bool DestroyOnDeath = true;
    /// A hand holding the object lets go at death, without a throw.
    bool DropOnDeath = true;
    /// Seconds.
    float DestroyDelay = 0.0f;
    /// Come back after RespawnTime; only when DestroyOnDeath is off.
    bool Respawn = false;
    /// Seconds.
    float RespawnTime = 10.0f;
    /// Remove the object's bullet holes and its "Decal" child at death.
    bool RemoveBulletHolesOnDeath = true;

    // Events
    /// Every accepted hit, with its amount.
    FloatEvent onDamaged;
    engine::SceneEvent<> onDestroyed;
    engine::SceneEvent<> onRespawn;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// The full form at the object's own position, reacting, without sender or receiver.
    virtual void DealDamage(float damage);
    /// Takes `damage` off Health (a negative amount heals, without limit) unless dead; at 0 or less
    /// the object dies. The hit data is carried for types that override this; the model uses only
    /// the amount. A non-finite amount is refused with a log line.
    virtual void DealDamage(float damage, std::optional<engine::Vector3> hitPosition,
                            std::optional<engine::Vector3> hitNormal, bool reactToHit,
                            engine::GameObject* sender, engine::GameObject* receiver);
    /// The death sequence; nothing while already dead.
    virtual void DestroyThis();

    /// From death until respawn.
    bool IsDestroyed() const { return destroyed; }

    void OnEnable() override;
    void Start() override;

private:
    engine::Routine RespawnRoutine(float seconds);
    void RemoveBulletHoles();

    // Run-time state
    float initialHealth = 100.0f;
    bool destroyed = false;
    engine::Ref<engine::Rigidbody> rigid;
    bool wasKinematic = false;
};

}  // namespace Tovek
