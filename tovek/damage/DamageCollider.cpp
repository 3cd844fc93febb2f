/*
 * Measures each new contact, drops the weak ones, and passes the rest to a Damageable as damage.
 * The other party's Damageable comes first; the own one, looked up once in Start, is the fallback.
 */
#include "tovek/damage/DamageCollider.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "tovek/damage/Damageable.h"

namespace Tovek {

void DamageCollider::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("Damage", Damage);
    visitor.Field("MinForce", MinForce);
    visitor.Field("UseRelativeVelocity", UseRelativeVelocity);
    visitor.Field("LastRelativeVelocity", LastRelativeVelocity);
    visitor.Field("LastDamageForce", LastDamageForce);
    visitor.Field("TakeCollisionDamage", TakeCollisionDamage);
    visitor.Field("CollisionDamage", CollisionDamage);
}

void DamageCollider::Start() {
    thisDamageable = GetComponent<Damageable>();
}

void DamageCollider::OnCollisionEnter(const engine::Collision& collision) {
    OnCollisionEvent(collision);
}

void DamageCollider::OnCollisionEvent(const engine::Collision& collision) {
    // Both measures are stored before the threshold test, so the two fields also reflect contacts
    // too weak to do damage.
    LastDamageForce = collision.impulse().magnitude();
    LastRelativeVelocity = collision.relativeVelocity().magnitude();
    const float strength = UseRelativeVelocity ? LastRelativeVelocity : LastDamageForce;
    if (strength < MinForce) {
        return;
    }

    engine::GameObject* other = collision.gameObject();
    // Looks on the contacted object itself, not on its parents.
    Damageable* target = other != nullptr ? other->GetComponent<Damageable>() : nullptr;
    float amount = Damage;
    if (target == nullptr) {
        // thisDamageable is empty when this object has no Damageable; the contact then has no
        // effect.
        if (!TakeCollisionDamage || !thisDamageable) {
            return;
        }
        target = thisDamageable.Get();
        amount = CollisionDamage;
    }
    const engine::ContactPoint contact = collision.GetContact(0);
    target->DealDamage(amount, contact.point, contact.normal, true, gameObject(), other);
}

}  // namespace Tovek
