/*
 * Keeps an object's health and runs its death and respawn. Damage arrives through DealDamage,
 * which calls DestroyThis once health is used up; scene events and the self-destruct timer can
 * enter DestroyThis directly. The destroyed flag ties the paths together: it blocks further damage
 * and a second death until RespawnRoutine clears it. Start must have recorded the initial health
 * and the body's kinematic state for a respawn to restore the configured values.
 */
#include "tovek/damage/Damageable.h"

#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/data/Instantiate.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/damage/BulletHole.h"
#include "tovek/grab/Grabbable.h"

namespace Tovek {

namespace {

// The decal child a hit leaves directly under the object.
constexpr std::string_view cDecalChildName = "Decal";

}  // namespace

void Damageable::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("Health", Health);
    visitor.Field("SelfDestruct", SelfDestruct);
    visitor.Field("SelfDestructDelay", SelfDestructDelay);
    visitor.Field("SpawnOnDeath", SpawnOnDeath);
    visitor.Field("ActivateObjectsOnDeath", ActivateObjectsOnDeath);
    visitor.Field("DeactivateObjectsOnDeath", DeactivateObjectsOnDeath);
    visitor.Field("DeactivateCollidersOnDeath", DeactivateCollidersOnDeath);
    visitor.Field("DestroyOnDeath", DestroyOnDeath);
    visitor.Field("DropOnDeath", DropOnDeath);
    visitor.Field("DestroyDelay", DestroyDelay);
    visitor.Field("Respawn", Respawn);
    visitor.Field("RespawnTime", RespawnTime);
    visitor.Field("RemoveBulletHolesOnDeath", RemoveBulletHolesOnDeath);
    visitor.Field("onDamaged", onDamaged);
    visitor.Field("onDestroyed", onDestroyed);
    visitor.Field("onRespawn", onRespawn);
}

// Runs again at each enabling, so an object switched off and on schedules another self-destruct;
// DestroyThis ignores the call if the object is already dead.
void Damageable::OnEnable() {
    if (SelfDestruct) {
        Invoke("DestroyThis", SelfDestructDelay);
    }
}

void Damageable::Start() {
    initialHealth = Health;
    // May stay empty; death and respawn then skip the body.
    rigid = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rigid.Get()) {
        wasKinematic = body->isKinematic;
    }
}

void Damageable::DealDamage(float damage) {
    // Goes through the virtual full form, so a type that overrides that one also receives these
    // calls.
    DealDamage(damage, transform()->position(), std::nullopt, true, nullptr, nullptr);
}

void Damageable::DealDamage(float damage, std::optional<engine::Vector3> hitPosition,
                            std::optional<engine::Vector3> hitNormal, bool reactToHit,
                            engine::GameObject* sender, engine::GameObject* receiver) {
    // The casts mark the parameters as deliberately unused, which keeps the compiler from warning
    // about them.
    static_cast<void>(hitPosition);
    static_cast<void>(hitNormal);
    static_cast<void>(reactToHit);
    static_cast<void>(sender);
    static_cast<void>(receiver);
    if (destroyed) {
        return;
    }
    // A NaN would stick: Health would become NaN, Health <= 0 would be false from then on, and the
    // object could no longer die from damage.
    if (!engine::Math::IsFinite(damage)) {
        engine::Debug::LogWarning("Damageable was dealt a non-finite amount of damage; it is ignored.", this);
        return;
    }
    Health -= damage;
    // Listeners run before the death check and already see the reduced Health. With Health 30 and
    // damage 50 they read -20, and DestroyThis then sets it to 0.
    onDamaged.Invoke(damage);
    if (Health <= 0.0f) {
        DestroyThis();
    }
}

void Damageable::DestroyThis() {
    // A second death (a scene event, a self-destruct after another enabling) would spawn, raise
    // onDestroyed and schedule the respawn again.
    if (destroyed) {
        return;
    }
    // Needed for deaths that did not come from damage, where Health may still be positive. The
    // flag is set before anything is switched or raised, so a listener that calls back into
    // DealDamage or DestroyThis returns at once.
    Health = 0.0f;
    destroyed = true;

    for (const engine::Ref<engine::GameObject>& object : ActivateObjectsOnDeath) {
        if (object) {
            object->SetActive(true);
        }
    }
    for (const engine::Ref<engine::GameObject>& object : DeactivateObjectsOnDeath) {
        if (object) {
            object->SetActive(false);
        }
    }
    for (const engine::Ref<engine::Collider>& collider : DeactivateCollidersOnDeath) {
        if (collider) {
            collider->SetEnabled(false);
        }
    }

    if (SpawnOnDeath) {
        engine::Instantiate(SpawnOnDeath.Get(), transform()->position(), transform()->rotation());
    }
    if (engine::Rigidbody* body = rigid.Get()) {
        body->isKinematic = true;
    }

    // Raised after the switches and the spawn but before the object is destroyed, so listeners can
    // still use it.
    onDestroyed.Invoke();

    // DestroyOnDeath wins when both options are on. With neither, the object stays dead in the
    // scene.
    if (DestroyOnDeath) {
        engine::Destroy(gameObject(), DestroyDelay);
    } else if (Respawn) {
        StartCoroutine(RespawnRoutine(RespawnTime));
    }

    if (DropOnDeath) {
        Grabbable* item = GetComponent<Grabbable>();
        if (item != nullptr && item->BeingHeld) {
            item->DropItem(false, true);
        }
    }

    if (RemoveBulletHolesOnDeath) {
        RemoveBulletHoles();
    }
}

// Clears hit marks in two passes. The first finds effects that still have their BulletHole
// component below this object. The second looks among the direct children by name, because a decal
// that BulletHole::TryAttachTo has moved here no longer sits under its BulletHole.
void Damageable::RemoveBulletHoles() {
    std::vector<BulletHole*> holes;
    GetComponentsInChildren(holes);
    for (BulletHole* hole : holes) {
        engine::Destroy(hole->gameObject());
    }
    engine::Transform* own = transform();
    for (int i = 0; i < own->childCount(); ++i) {
        engine::Transform* child = own->GetChild(i);
        if (child->gameObject()->name() == cDecalChildName) {
            engine::Destroy(child->gameObject());
            break;
        }
    }
}

// Undoes the death switches after the wait. The lists are set to fixed states, not to what they
// were before: an object in ActivateObjectsOnDeath ends inactive even if it was active before the
// death.
engine::Routine Damageable::RespawnRoutine(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // Cleared before onRespawn, so a listener can already damage the object again.
    destroyed = false;
    Health = initialHealth;
    for (const engine::Ref<engine::GameObject>& object : ActivateObjectsOnDeath) {
        if (object) {
            object->SetActive(false);
        }
    }
    for (const engine::Ref<engine::GameObject>& object : DeactivateObjectsOnDeath) {
        if (object) {
            object->SetActive(true);
        }
    }
    for (const engine::Ref<engine::Collider>& collider : DeactivateCollidersOnDeath) {
        if (collider) {
            collider->SetEnabled(true);
        }
    }
    if (engine::Rigidbody* body = rigid.Get()) {
        // Back to the value read in Start; a kinematic change made between Start and the death is
        // not kept.
        body->isKinematic = wasKinematic;
    }
    onRespawn.Invoke();
}

}  // namespace Tovek
