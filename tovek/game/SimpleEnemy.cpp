/*
 * Turns contacts with projectiles into lost health and ends the enemy when none is left. Trigger
 * and solid contacts both pass through HandleHit to TakeDamage, the one place here where health
 * drops, the bar follows and death is decided. SpecialAttackProjectile also calls TakeDamage
 * directly when it hits.
 */
#include "tovek/game/SimpleEnemy.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/data/Instantiate.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "tovek/game/SpecialAttackProjectile.h"

namespace Tovek {

namespace {

constexpr float cContactDamage = 25.0f;
// The bar shows health against this constant, not against the starting health.
constexpr float cHealthBarScale = 100.0f;

}  // namespace

void SimpleEnemy::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("health", health);
    visitor.Field("healthSlider", healthSlider);
    visitor.Field("deathEffect", deathEffect);
}

void SimpleEnemy::Start() {
    if (engine::Slider* slider = healthSlider.Get()) {
        slider->SetValue(1.0f);
    }
}

void SimpleEnemy::Update() {
    engine::Slider* slider = healthSlider.Get();
    if (slider == nullptr) {
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    engine::Transform* bar = slider->transform();
    // The bar looks along the camera's own viewing direction, not at the camera's position, so it
    // stays parallel to the view even when the enemy is at the edge of the picture.
    bar->LookAt(bar->position() + camera->transform()->forward());
}

void SimpleEnemy::TakeDamage(float damage) {
    if (dead) {
        return;
    }
    // NaN would stick in health for good, and since NaN <= 0 is false the enemy could never die
    // afterwards.
    if (!engine::Math::IsFinite(damage)) {
        engine::Debug::LogWarning("SimpleEnemy was given non-finite damage; it is ignored.", this);
        return;
    }
    health -= damage;
    if (engine::Slider* slider = healthSlider.Get()) {
        // With 100 health, one contact of 25 leaves 75 and sets the bar to 0.75; the fourth brings
        // 0 and death.
        slider->SetValue(health / cHealthBarScale);
    }
    if (health <= 0.0f) {
        dead = true;
        if (deathEffect) {
            engine::Instantiate(deathEffect.Get(), transform()->position(), engine::Quaternion::identity);
        }
        engine::Destroy(gameObject());
    }
}

void SimpleEnemy::HandleHit(engine::GameObject* other) {
    if (other == nullptr) {
        return;
    }
    // Any orb counts, launched or still in the hand.
    if (other->CompareTag("Projectile") || other->GetComponent<SpecialAttackProjectile>() != nullptr) {
        TakeDamage(cContactDamage);
    }
}

void SimpleEnemy::OnTriggerEnter(engine::Collider& other) {
    HandleHit(other.gameObject());
}

void SimpleEnemy::OnCollisionEnter(const engine::Collision& collision) {
    HandleHit(collision.gameObject());
}

}  // namespace Tovek
