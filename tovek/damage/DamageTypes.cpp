/*
 * Registers the damage components under string names, together with the methods that can be
 * reached by name. Names used in delayed calls, such as "DestroyThis" in Damageable::OnEnable and
 * "DestroySelf" in BulletHole::Start, must match the strings here.
 */
#include "tovek/damage/DamageTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tovek/damage/BulletHole.h"
#include "tovek/damage/DamageCollider.h"
#include "tovek/damage/Damageable.h"
#include "tovek/damage/DetachableLimb.h"
#include "tovek/damage/Explosive.h"
#include "tovek/damage/PunctureCollider.h"
#include "tovek/damage/RagdollHelper.h"
#include "tovek/grab/Grabber.h"

namespace Tovek {

void RegisterDamageTypes(engine::TypeRegistry& registry) {
    // DealDamage is overloaded, so its address is ambiguous without the cast, which picks the form
    // taking a single float.
    registry.Register<Damageable>("Damageable")
        .Method("DealDamage", static_cast<void (Damageable::*)(float)>(&Damageable::DealDamage))
        .Method("DestroyThis", &Damageable::DestroyThis);
    registry.Register<DamageCollider>("DamageCollider");
    registry.Register<Explosive>("Explosive").Method("DoExplosion", &Explosive::DoExplosion);
    registry.Register<DetachableLimb>("DetachableLimb")
        .Method("DoDismemberment", &DetachableLimb::DoDismemberment)
        .Method("ReverseDismemberment", &DetachableLimb::ReverseDismemberment);
    registry.Register<RagdollHelper>("RagdollHelper");
    registry.Register<PunctureCollider>("PunctureCollider")
        .Method("ReleasePuncture", &PunctureCollider::ReleasePuncture);
    // BulletHole::Start schedules this method by the same string; rename both together.
    registry.Register<BulletHole>("BulletHole").Method("DestroySelf", &BulletHole::DestroySelf);
}

}  // namespace Tovek
