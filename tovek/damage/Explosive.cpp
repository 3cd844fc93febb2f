/*
 * Runs an explosion as a coroutine in two passes: damage at once, then a push after the next
 * physics step. Other explosives found in the first pass are handed to a second coroutine that
 * damages them later. Each pass makes its own sphere query, so the two can find different objects.
 */
#include "tovek/damage/Explosive.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/damage/Damageable.h"

namespace Tovek {

namespace {

// Seconds before another explosive caught in the blast takes its damage.
constexpr float cChainDelay = 0.1f;

}  // namespace

void Explosive::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("ExplosionRadius", ExplosionRadius);
    visitor.Field("ExplosionDamage", ExplosionDamage);
    visitor.Field("ExplosionForce", ExplosionForce);
    visitor.Field("ExplosiveUpwardsModifier", ExplosiveUpwardsModifier);
    visitor.Field("ShowExplosionRadius", ShowExplosionRadius);
}

void Explosive::DoExplosion() {
    // The routine runs on this component, so the object has to outlast the physics step for the
    // push to happen.
    StartCoroutine(ExplodeRoutine());
}

engine::Routine Explosive::ExplodeRoutine() {
    const engine::Vector3 center = transform()->position();
    if (ExplosionDamage > 0.0f) {
        // The query yields colliders, not objects: one object with two colliders in range is
        // damaged twice, so 50 damage costs it 100 health.
        for (engine::Collider* collider : engine::Physics::OverlapSphere(center, ExplosionRadius)) {
            engine::GameObject* hit = collider->gameObject();
            Damageable* damageable = hit->GetComponent<Damageable>();
            if (damageable == nullptr) {
                continue;
            }
            // This also matches the exploding object itself if it has a Damageable; when its own
            // death set off the blast, the late damage is ignored because it is already dead.
            if (hit->GetComponent<Explosive>() != nullptr) {
                StartCoroutine(DelayedDamageRoutine(damageable, cChainDelay));
            } else {
                damageable->DealDamage(ExplosionDamage, collider->ClosestPoint(center), std::nullopt, true,
                                       gameObject(), hit);
            }
        }
    }

    co_await engine::WaitForFixedUpdate{};

    // Taken again: the damage pass may have killed, spawned or made kinematic what is in range.
    const engine::Vector3 now = transform()->position();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(now, ExplosionRadius)) {
        // Looks for the body on the collider's own object, so a collider on a child does not push
        // its parent's body.
        if (engine::Rigidbody* body = collider->gameObject()->GetComponent<engine::Rigidbody>()) {
            body->AddExplosionForce(ExplosionForce, now, ExplosionRadius, ExplosiveUpwardsModifier);
        }
    }
}

engine::Routine Explosive::DelayedDamageRoutine(engine::Ref<Damageable> damageable, float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    // The target may have been destroyed during the wait, which is why a Ref is held and tested
    // here.
    if (Damageable* target = damageable.Get()) {
        target->DealDamage(ExplosionDamage);
    }
}

}  // namespace Tovek
