#include "tovek/game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tovek/game/SimpleEnemy.h"
#include "tovek/game/SpecialAttackProjectile.h"
#include "tovek/game/VRChargeUI.h"
#include "tovek/game/VRSpecialAttackManager.h"
#include "tovek/game/VRWristManaUI.h"

namespace Tovek {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    registry.Register<VRSpecialAttackManager>("VRSpecialAttackManager");
    registry.Register<VRChargeUI>("VRChargeUI");
    registry.Register<VRWristManaUI>("VRWristManaUI");
    registry.Register<SpecialAttackProjectile>("SpecialAttackProjectile")
        .Method("UpdateChargeProgress", &SpecialAttackProjectile::UpdateChargeProgress)
        .Method("PlayReadySound", &SpecialAttackProjectile::PlayReadySound)
        .Method("PlayFailedSound", &SpecialAttackProjectile::PlayFailedSound)
        .Method("Launch", &SpecialAttackProjectile::Launch)
        .Method("Expire", &SpecialAttackProjectile::Expire);
    registry.Register<SimpleEnemy>("SimpleEnemy").Method("TakeDamage", &SimpleEnemy::TakeDamage);
}

}  // namespace Tovek
