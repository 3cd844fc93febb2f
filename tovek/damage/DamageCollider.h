#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collision;
class FieldVisitor;
}  // namespace engine

namespace Tovek {

class Damageable;

/// Turns hard contacts into damage: the other party's Damageable takes Damage, or, when it has
/// none and TakeCollisionDamage is on, the own Damageable takes CollisionDamage. Strength is the
/// contact's impulse or, with UseRelativeVelocity, the parties' relative speed.
class DamageCollider : public engine::Behaviour {
public:
    /// Dealt to the other party of a hard enough contact.
    float Damage = 25.0f;
    /// Smallest strength that deals damage (N s, or m/s with UseRelativeVelocity); equal counts.
    float MinForce = 0.1f;
    /// Measure strength by relative speed instead of impulse.
    bool UseRelativeVelocity = false;
    /// m/s: the relative speed of the last contact.
    float LastRelativeVelocity = 0.0f;
    /// N s: the impulse of the last contact.
    float LastDamageForce = 0.0f;
    /// Against something that cannot be damaged, damage the own Damageable instead.
    bool TakeCollisionDamage = false;
    /// Taken by the own Damageable in that case.
    float CollisionDamage = 5.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Handles one contact.
    virtual void OnCollisionEvent(const engine::Collision& collision);

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    // Run-time state
    engine::Ref<Damageable> thisDamageable;
};

}  // namespace Tovek
