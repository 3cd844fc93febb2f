/*
 * Enters the game layer's components into the engine's type registry under string names, and for
 * some of them also member functions under names of their own. Each string repeats the C++
 * identifier, but nothing ties the two together: renaming a class or method in code leaves its
 * registered name unchanged.
 */
#include "tovek/game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "tovek/game/DemoCube.h"
#include "tovek/game/DemoScript.h"
#include "tovek/game/ReadSettings.h"
#include "tovek/game/SaveSettings.h"
#include "tovek/game/SimpleEnemy.h"
#include "tovek/game/SpecialAttackProjectile.h"
#include "tovek/game/UseSettings.h"
#include "tovek/game/VRAutoApplyScale.h"
#include "tovek/game/VRCalibrationManager.h"
#include "tovek/game/VRChargeUI.h"
#include "tovek/game/VRSpecialAttackManager.h"
#include "tovek/game/VRWristManaUI.h"
#include "tovek/grab/Grabber.h"

namespace Tovek {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    registry.Register<VRSpecialAttackManager>("VRSpecialAttackManager");
    registry.Register<VRChargeUI>("VRChargeUI");
    registry.Register<VRWristManaUI>("VRWristManaUI");
    // The compiler checks the member pointer but not the string beside it, so a misspelt name
    // still builds. Types registered without a Method call, such as VRChargeUI, expose no methods
    // here.
    registry.Register<SpecialAttackProjectile>("SpecialAttackProjectile")
        .Method("UpdateChargeProgress", &SpecialAttackProjectile::UpdateChargeProgress)
        .Method("PlayReadySound", &SpecialAttackProjectile::PlayReadySound)
        .Method("PlayFailedSound", &SpecialAttackProjectile::PlayFailedSound)
        .Method("Launch", &SpecialAttackProjectile::Launch)
        .Method("Expire", &SpecialAttackProjectile::Expire);
    registry.Register<SimpleEnemy>("SimpleEnemy").Method("TakeDamage", &SimpleEnemy::TakeDamage);

    registry.Register<VRCalibrationManager>("VRCalibrationManager")
        .Method("CalibrateAndSave", &VRCalibrationManager::CalibrateAndSave);
    registry.Register<VRAutoApplyScale>("VRAutoApplyScale")
        .Method("ApplySavedSettings", &VRAutoApplyScale::ApplySavedSettings);
    registry.Register<SaveSettings>("SaveSettings").Method("SaveAndGo", &SaveSettings::SaveAndGo);
    registry.Register<ReadSettings>("ReadSettings");
    registry.Register<UseSettings>("UseSettings");

    // UpdateJoystickText has two overloads, and the cast selects the one that takes a Vector2;
    // without it the address would be ambiguous. The overload with two floats is not registered
    // and is reached through the Vector2 one.
    registry.Register<DemoScript>("DemoScript")
        .Method("UpdateSliderText", &DemoScript::UpdateSliderText)
        .Method("UpdateJoystickText",
                static_cast<void (DemoScript::*)(const engine::Vector2&)>(&DemoScript::UpdateJoystickText))
        .Method("ResetGrabbables", &DemoScript::ResetGrabbables)
        .Method("ShootLauncher", &DemoScript::ShootLauncher)
        .Method("GrabAmmo", &DemoScript::GrabAmmo);
    // Start and VisitFields are not listed, since they override Behaviour's virtual functions and
    // need no name to be called.
    registry.Register<DemoCube>("DemoCube")
        .Method("SetActive", &DemoCube::SetActive)
        .Method("SetInactive", &DemoCube::SetInactive)
        .Method("SetHovering", &DemoCube::SetHovering)
        .Method("ResetHovering", &DemoCube::ResetHovering)
        .Method("UpdateMaterial", &DemoCube::UpdateMaterial);
}

}  // namespace Tovek
