#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Collision;
class FieldVisitor;
class Slider;
}  // namespace engine

namespace Tovek {

/// The game's target: a health pool with a bar that faces the camera. Loses 25 on every contact
/// with an object tagged "Projectile" or carrying a SpecialAttackProjectile; dies with an effect.
class SimpleEnemy : public engine::Behaviour {
public:
    /// Health points; 0 or less kills.
    float health = 100.0f;
    /// Shows health / 100; optional.
    engine::Ref<engine::Slider> healthSlider;
    /// Spawned at the enemy's position on death (identity rotation); optional.
    engine::Ref<engine::GameObject> deathEffect;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Takes `damage` off the health; at 0 or below the enemy dies once.
    void TakeDamage(float damage);

    bool IsDead() const { return dead; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void HandleHit(engine::GameObject* other);

    // Run-time state
    // Set on death, so the second handler of the killing contact (and any later hit before the
    // removal) neither spawns a second effect nor destroys again.
    bool dead = false;
};

}  // namespace Tovek
