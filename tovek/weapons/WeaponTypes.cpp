/*
 * Ties the weapon classes to string names in a type registry, so that they and selected methods
 * can be referred to by text. Each Register call takes the C++ type, in some cases its base as a
 * second template argument, and the name; the Method calls chained to it add member functions
 * under names of their own. The function keeps no state and works only on the registry passed in.
 */
#include "tovek/weapons/WeaponTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tovek/grab/GrabbableEvents.h"
#include "tovek/grab/Grabber.h"
#include "tovek/weapons/AmmoDispenser.h"
#include "tovek/weapons/AmmoDisplay.h"
#include "tovek/weapons/Arrow.h"
#include "tovek/weapons/ArrowGrabArea.h"
#include "tovek/weapons/Bow.h"
#include "tovek/weapons/BowArm.h"
#include "tovek/weapons/Bullet.h"
#include "tovek/weapons/BulletInsert.h"
#include "tovek/weapons/HeldAmmoDisplay.h"
#include "tovek/weapons/Magazine.h"
#include "tovek/weapons/MagazineEjector.h"
#include "tovek/weapons/MagazineSlide.h"
#include "tovek/weapons/Projectile.h"
#include "tovek/weapons/ProjectileLauncher.h"
#include "tovek/weapons/RaycastWeapon.h"
#include "tovek/weapons/Revolver.h"
#include "tovek/weapons/WeaponScope.h"
#include "tovek/weapons/WeaponSlide.h"
#include "tovek/weapons/WeaponSpinner.h"

namespace Tovek {

// The strings are separate from the C++ identifiers. Renaming a class or method in code stops the
// build here until the identifier is changed, but the compiler does not check the text, so a
// changed string goes unnoticed by it.
void RegisterWeaponTypes(engine::TypeRegistry& registry) {
    // GrabbableEvents is given as the base here and for the bow, revolver, spinner and scope, but
    // this function does not register that base itself.
    registry.Register<RaycastWeapon, GrabbableEvents>("RaycastWeapon")
        .Method("Shoot", &RaycastWeapon::Shoot)
        .Method("UnlockSlide", &RaycastWeapon::UnlockSlide)
        .Method("Reload", &RaycastWeapon::Reload)
        .Method("EjectMagazine", &RaycastWeapon::EjectMagazine)
        .Method("EjectShell", &RaycastWeapon::EjectShell)
        .Method("ToggleSilenced", &RaycastWeapon::ToggleSilenced)
        .Method("DoMuzzleFlash", &RaycastWeapon::DoMuzzleFlash);
    // Only the two lock methods get names; BlowbackSlide is public too but is left out, so it has
    // no name here.
    registry.Register<WeaponSlide>("WeaponSlide")
        .Method("LockBack", &WeaponSlide::LockBack)
        .Method("UnlockBack", &WeaponSlide::UnlockBack);
    registry.Register<Bullet>("Bullet");
    registry.Register<Magazine>("Magazine")
        .Method("AddBullet", &Magazine::AddBullet)
        .Method("RemoveBullet", &Magazine::RemoveBullet);
    // EjectMagazine is overloaded, so its bare address would be ambiguous; each cast selects one
    // signature. Both go in under the same name and differ only in taking nothing or a float.
    registry.Register<MagazineSlide>("MagazineSlide")
        .Method("EjectMagazine", static_cast<void (MagazineSlide::*)()>(&MagazineSlide::EjectMagazine))
        .Method("EjectMagazine", static_cast<void (MagazineSlide::*)(float)>(&MagazineSlide::EjectMagazine))
        .Method("OnGrabClipArea", &MagazineSlide::OnGrabClipArea);
    registry.Register<MagazineEjector>("MagazineEjector");
    registry.Register<BulletInsert>("BulletInsert");
    registry.Register<AmmoDispenser>("AmmoDispenser")
        .Method("GrabAmmo", &AmmoDispenser::GrabAmmo)
        .Method("AddAmmo", &AmmoDispenser::AddAmmo);
    registry.Register<AmmoDisplay>("AmmoDisplay");
    registry.Register<Bow, GrabbableEvents>("Bow")
        .Method("ReleaseArrow", &Bow::ReleaseArrow)
        .Method("ResetBowAlignment", &Bow::ResetBowAlignment);
    registry.Register<BowArm>("BowArm");
    registry.Register<Arrow>("Arrow");
    registry.Register<ArrowGrabArea>("ArrowGrabArea");
    registry.Register<Revolver, GrabbableEvents>("Revolver")
        .Method("ToggleSpindle", &Revolver::ToggleSpindle)
        .Method("EjectBullets", &Revolver::EjectBullets);
    // OnButton1Down is not listed, being an override of a virtual method; DoSpin is new in this
    // class and is named here.
    registry.Register<WeaponSpinner, GrabbableEvents>("WeaponSpinner")
        .Method("DoSpin", &WeaponSpinner::DoSpin);
    registry.Register<HeldAmmoDisplay>("HeldAmmoDisplay");
    registry.Register<Projectile>("Projectile")
        .Method("MarkAsRaycastBullet", &Projectile::MarkAsRaycastBullet)
        .Method("DoRayCastProjectile", &Projectile::DoRayCastProjectile);
    // The casts must spell out the GameObject* return type as well as the parameters, or they
    // match no overload.
    registry.Register<ProjectileLauncher>("ProjectileLauncher")
        .Method("ShootProjectile", static_cast<engine::GameObject* (ProjectileLauncher::*)()>(
                                       &ProjectileLauncher::ShootProjectile))
        .Method("ShootProjectile", static_cast<engine::GameObject* (ProjectileLauncher::*)(float)>(
                                       &ProjectileLauncher::ShootProjectile))
        .Method("SetForce", &ProjectileLauncher::SetForce);
    registry.Register<WeaponScope, GrabbableEvents>("WeaponScope");
}

}  // namespace Tovek
