/*
 * Turns trigger values and controller bindings into shots, chambering and reloads for a held gun.
 * OnTrigger drives it: it re-arms or calls Shoot, then checks the slide, eject and reload
 * bindings. Shoot passes a series of refusals, fires a ray or a projectile, applies recoil, and
 * only then moves the next round into the chamber. Where rounds come from depends on ReloadMethod,
 * which GetBulletCount, GetMaxBulletCount and RemoveBullet each switch on, so a new method needs a
 * case in all three. The chamber flags BulletInChamber and EmptyBulletInChamber are shared by
 * shooting, charging and the cartridge model.
 */
#include "tovek/weapons/RaycastWeapon.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/core/VRUtils.h"
#include "tovek/damage/BulletHole.h"
#include "tovek/damage/Damageable.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"
#include "tovek/weapons/Bullet.h"
#include "tovek/weapons/Magazine.h"
#include "tovek/weapons/MagazineSlide.h"
#include "tovek/weapons/Projectile.h"
#include "tovek/weapons/WeaponSlide.h"

namespace Tovek {

namespace {

// Trigger values: at or below re-arms, at or above fires.
constexpr float cTriggerReleased = 0.5f;
// The gap up to this value keeps a wavering finger from firing twice. A non-automatic gun fires at
// 0.8, does not re-arm when the value sinks to 0.6, and so stays silent when it returns to 0.8.
constexpr float cTriggerFires = 0.75f;
// Degrees of the trigger model at a full pull.
constexpr float cTriggerTravel = 15.0f;
// Rounds an endless gun reports.
constexpr int cInfiniteCount = 999;
// Seconds: projectile lifetime, casing lifetime, delay of the casing after a shot, flash halves.
constexpr float cProjectileLifetime = 20.0f;
constexpr float cCasingLifetime = 5.0f;
constexpr float cEjectShellDelay = 0.05f;
// A flash is lit for two of these, 0.15 s in all, and changes its size and roll in between.
constexpr float cFlashHalf = 0.075f;
// Squared length below which a recoil vector counts as none.
constexpr float cNoRecoil = 1e-10f;

}  // namespace

void RaycastWeapon::VisitFields(engine::FieldVisitor& visitor) {
    GrabbableEvents::VisitFields(visitor);
    visitor.Field("MaxRange", MaxRange);
    visitor.Field("Damage", Damage);
    visitor.Field("FiringMethod", FiringMethod);
    visitor.Field("ReloadMethod", ReloadMethod);
    visitor.Field("FiringRate", FiringRate);
    visitor.Field("BulletImpactForce", BulletImpactForce);
    visitor.Field("InternalAmmo", InternalAmmo);
    visitor.Field("MaxInternalAmmo", MaxInternalAmmo);
    visitor.Field("AutoChamberRounds", AutoChamberRounds);
    visitor.Field("MustChamberRounds", MustChamberRounds);
    visitor.Field("AlwaysFireProjectile", AlwaysFireProjectile);
    visitor.Field("FireProjectileInSlowMo", FireProjectileInSlowMo);
    visitor.Field("SlowMoRateOfFire", SlowMoRateOfFire);
    visitor.Field("ShotForce", ShotForce);
    visitor.Field("BulletCasingForce", BulletCasingForce);
    visitor.Field("LaserGuided", LaserGuided);
    visitor.Field("LaserPoint", LaserPoint);
    visitor.Field("SafetyOn", SafetyOn);
    visitor.Field("RecoilForce", RecoilForce);
    visitor.Field("RecoilForceTwoHanded", RecoilForceTwoHanded);
    visitor.Field("RecoilDuration", RecoilDuration);
    visitor.Field("ValidLayers", ValidLayers);
    visitor.Field("TriggerTransform", TriggerTransform);
    visitor.Field("TriggerRotateSpeed", TriggerRotateSpeed);
    visitor.Field("MuzzlePointTransform", MuzzlePointTransform);
    visitor.Field("MuzzlePointSilencedTransform", MuzzlePointSilencedTransform);
    visitor.Field("EjectPointTransform", EjectPointTransform);
    visitor.Field("ChamberedBullet", ChamberedBullet);
    visitor.Field("MuzzleFlashObject", MuzzleFlashObject);
    visitor.Field("MuzzleFlashSilencedObject", MuzzleFlashSilencedObject);
    visitor.Field("BulletCasingPrefab", BulletCasingPrefab);
    visitor.Field("ProjectilePrefab", ProjectilePrefab);
    visitor.Field("HitFXPrefab", HitFXPrefab);
    visitor.Field("GunShotSound", GunShotSound);
    visitor.Field("GunShotVolume", GunShotVolume);
    visitor.Field("IsSilenced", IsSilenced);
    visitor.Field("GunShotSilencedSound", GunShotSilencedSound);
    visitor.Field("GunShotSilencedVolume", GunShotSilencedVolume);
    visitor.Field("EmptySound", EmptySound);
    visitor.Field("EmptySoundVolume", EmptySoundVolume);
    visitor.Field("ForceSlideBackOnLastShot", ForceSlideBackOnLastShot);
    visitor.Field("EjectInput", EjectInput);
    visitor.Field("ReleaseSlideInput", ReleaseSlideInput);
    visitor.Field("ReloadInput", ReloadInput);
    visitor.Field("BulletInChamber", BulletInChamber);
    visitor.Field("EmptyBulletInChamber", EmptyBulletInChamber);
    visitor.Field("onShootEvent", onShootEvent);
    visitor.Field("onAttachedAmmoEvent", onAttachedAmmoEvent);
    visitor.Field("onDetachedAmmoEvent", onDetachedAmmoEvent);
    visitor.Field("onWeaponChargedEvent", onWeaponChargedEvent);
    visitor.Field("onDealtDamageEvent", onDealtDamageEvent);
    visitor.Field("onRaycastHitEvent", onRaycastHitEvent);
    visitor.Field("onPlayedEmptyShotEvent", onPlayedEmptyShotEvent);
    visitor.Field("onEjectMagazineEvent", onEjectMagazineEvent);
}

void RaycastWeapon::Start() {
    weaponRigid = GetComponent<engine::Rigidbody>();
    if (MuzzleFlashObject) {
        MuzzleFlashObject->SetActive(false);
    }
    if (MuzzleFlashSilencedObject) {
        MuzzleFlashSilencedObject->SetActive(false);
    }
    weaponSlide = GetComponentInChildren<WeaponSlide>();
    if (!MuzzlePointTransform) {
        engine::Debug::LogWarning("RaycastWeapon has no MuzzlePointTransform; it cannot fire.", this);
        // Shares the flag with Shoot, so the warning is not repeated on the first pull.
        warnedNoMuzzle = true;
    }
    UpdateChamberedBulletVisual();
}

// ---------------------------------------------------------------------------------------------
// Trigger and bindings

void RaycastWeapon::OnTrigger(float triggerValue) {
    // NaN compares false with both thresholds, so it would neither re-arm nor fire. Read as 0 it
    // counts as a release.
    if (std::isnan(triggerValue)) {
        if (!warnedBadTrigger) {
            engine::Debug::LogWarning("RaycastWeapon was given a NaN trigger value; it reads as released.",
                                      this);
            warnedBadTrigger = true;
        }
        triggerValue = 0.0f;
    }
    const float value = engine::Math::Clamp01(triggerValue);

    if (engine::Transform* trigger = TriggerTransform.Get()) {
        const float x = trigger->localEulerAngles().x;
        // Moves the model a share of the way to its target angle; the clamp keeps a long frame
        // from overshooting. At a full pull from 0 degrees, with a frame of 0.02 s and
        // TriggerRotateSpeed 10, the share is 0.2 and the trigger turns to 3 degrees.
        const float eased = x + (value * cTriggerTravel - x) *
                                    engine::Math::Clamp01(engine::Time::deltaTime() * TriggerRotateSpeed);
        trigger->SetLocalEulerAngles({eased, 0.0f, 0.0f});
    }

    if (value <= cTriggerReleased) {
        readyToShoot = true;
        playedEmptyClick = false;
    }
    if (value >= cTriggerFires && readyToShoot) {
        Shoot();
        // An automatic gun stays armed and calls Shoot on each trigger update, where the firing
        // interval holds it back. With other firing methods the pull is used up even if Shoot
        // refused, so the trigger must come back to 0.5 or lower first.
        readyToShoot = FiringMethod == FiringType::Automatic;
    }

    CheckSlideInput();
    CheckEjectInput();
    CheckReloadInput();

    // Comes after the shot and the bindings, since both can change what is in the chamber.
    UpdateChamberedBulletVisual();
    GrabbableEvents::OnTrigger(value);
}

// One pressed binding out of the list is enough, read for the hand that holds the gun. An empty
// list, no holding hand or no input bridge gives false.
bool RaycastWeapon::BindingPressed(const std::vector<GrabbedControllerBinding>& bindings) const {
    const Grabber* hand = thisGrabber.Get();
    const InputBridge* bridge = input.Get();
    if (hand == nullptr || bridge == nullptr) {
        return false;
    }
    for (GrabbedControllerBinding binding : bindings) {
        if (bridge->GetGrabbedControllerBinding(binding, hand->HandSide)) {
            return true;
        }
    }
    return false;
}

void RaycastWeapon::CheckSlideInput() {
    if (BindingPressed(ReleaseSlideInput)) {
        UnlockSlide();
    }
}

void RaycastWeapon::CheckEjectInput() {
    if (BindingPressed(EjectInput)) {
        EjectMagazine();
    }
}

void RaycastWeapon::CheckReloadInput() {
    if (ReloadMethod == ReloadType::InternalAmmo && BindingPressed(ReloadInput)) {
        Reload();
    }
}

// ---------------------------------------------------------------------------------------------
// Shots

bool RaycastWeapon::FiresProjectile() const {
    // Also decides what FireProjectile makes of the round: one fired only because of slow motion
    // is marked as a raycast bullet, while AlwaysFireProjectile leaves it a physical round.
    return AlwaysFireProjectile || (FireProjectileInSlowMo && engine::Time::timeScale() < 1.0f);
}

void RaycastWeapon::Shoot() {
    if (SafetyOn) {
        return;
    }
    // Both values are the least number of seconds between shots, not shots per second: 0.2 allows
    // at most five a second. Since lastShotTime is set only by a completed shot, an empty click
    // does not delay the next one.
    const float interval = engine::Time::timeScale() < 1.0f ? SlowMoRateOfFire : FiringRate;
    if (engine::Time::time() - lastShotTime < interval) {
        return;
    }

    // A gun that must chamber looks at the chamber alone: with a full magazine and an empty
    // chamber it clicks until it is charged. Other guns need only a round in their supply.
    const bool roundAvailable = MustChamberRounds
                                    ? BulletInChamber
                                    : (GetBulletCount() != 0 || ReloadMethod == ReloadType::InfiniteAmmo);
    if (!roundAvailable) {
        if (!playedEmptyClick) {
            PlayEmptyShotSound();
            playedEmptyClick = true;
        }
        return;
    }

    WeaponSlide* slide = weaponSlide.Get();
    // Tested after the ammunition, so an empty gun with its slide back takes the branch above,
    // which also raises onPlayedEmptyShotEvent. This branch plays the sound without the event.
    if (slide != nullptr && slide->LockedBack) {
        // Once per pull: an automatic gun would otherwise click on every frame of the pull.
        if (!playedEmptyClick) {
            PlayAtGun(EmptySound.Get(), EmptySoundVolume, 0.5f);
            playedEmptyClick = true;
        }
        return;
    }

    engine::Transform* muzzle = GetMuzzlePointTransform();
    // Refuses before the sound, the recoil and the chamber change, so a gun without a muzzle uses
    // up no round.
    if (muzzle == nullptr) {
        if (!warnedNoMuzzle) {
            engine::Debug::LogWarning("RaycastWeapon has no MuzzlePointTransform; it cannot fire.", this);
            warnedNoMuzzle = true;
        }
        return;
    }

    if (IsSilenced && GunShotSilencedSound) {
        PlayAtGun(GunShotSilencedSound.Get(), GunShotSilencedVolume, 1.0f);
    } else {
        PlayAtGun(GunShotSound.Get(), GunShotVolume, 1.0f);
    }
    Vibrate(0.2f);

    // A projectile needs a template with a body to fly; without one the shot is a ray.
    if (FiresProjectile() && ProjectilePrefab &&
        ProjectilePrefab->GetComponentInChildren<engine::Rigidbody>(true) != nullptr) {
        FireProjectile(muzzle);
    } else {
        engine::RaycastHit hit;
        // A miss is still a full shot: recoil, chambering, flash and onShootEvent follow either
        // way.
        if (engine::Physics::Raycast(muzzle->position(), muzzle->forward(), hit, MaxRange, ValidLayers,
                                     engine::QueryTriggerInteraction::Ignore)) {
            OnRaycastHit(hit);
        }
    }

    ApplyRecoil();

    // Must be cleared first, because ChamberRound refuses while a round is chambered. With 3 in
    // the magazine and 1 chambered, a shot clears the chamber, then ChamberRound takes one: 2 in
    // the magazine and 1 chambered.
    BulletInChamber = false;
    if (AutoChamberRounds) {
        ChamberRound();
    } else {
        // The spent case stays in the chamber, and its model stays visible, until OnWeaponCharged
        // throws it out.
        EmptyBulletInChamber = true;
    }
    // Relies on the chambering just done: with AutoChamberRounds, an empty chamber at this point
    // means the supply has run out.
    if ((!AutoChamberRounds || !BulletInChamber) && ForceSlideBackOnLastShot && slide != nullptr) {
        slide->LockBack();
    }

    onShootEvent.Invoke();
    lastShotTime = engine::Time::time();
    DoMuzzleFlash();

    if (AutoChamberRounds) {
        if (slide != nullptr) {
            slide->BlowbackSlide(0.0f);
        }
        // The call goes by name, so renaming EjectShell means changing this string too.
        Invoke("EjectShell", cEjectShellDelay);
    }
}

void RaycastWeapon::FireProjectile(engine::Transform* muzzle) {
    auto* round = engine::Instantiate(ProjectilePrefab.Get(), muzzle->position(), muzzle->rotation());
    if (round == nullptr) {
        return;
    }
    if (auto* body = round->GetComponentInChildren<engine::Rigidbody>()) {
        body->AddForce(muzzle->forward() * ShotForce, engine::ForceMode::VelocityChange);
    }
    if (Projectile* projectile = round->GetComponent<Projectile>()) {
        // Starts the coroutine that turns the round into a ray hit once time is back to normal
        // speed.
        if (!AlwaysFireProjectile) {
            projectile->MarkAsRaycastBullet();
        }
        if (LaserGuided) {
            if (!LaserPoint) {
                // The fallback is stored in the field, so later shots are guided by this same
                // transform.
                LaserPoint = muzzle;
            }
            projectile->MarkAsLaserGuided(LaserPoint.Get());
        }
    }
    // Upper limit for a round that hits nothing or sticks; a contact or the ray of a raycast
    // bullet can end it sooner.
    engine::Destroy(round, cProjectileLifetime);
}

void RaycastWeapon::OnRaycastHit(const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider();
    ApplyParticleFX(hit.point, engine::Quaternion::FromToRotation(engine::Vector3::forward, hit.normal),
                    collider);
    if (collider != nullptr) {
        if (engine::Rigidbody* body = collider->attachedRigidbody()) {
            // Pushes along the line of fire rather than the surface normal. The body pushed may
            // belong to a parent of the collider, whereas the Damageable is looked up on the
            // collider's own object.
            const engine::Transform* muzzle = GetMuzzlePointTransform();
            const engine::Vector3 direction = muzzle != nullptr ? muzzle->forward() : transform()->forward();
            body->AddForceAtPosition(direction * BulletImpactForce, hit.point, engine::ForceMode::Force);
        }
        engine::GameObject* hitObject = collider->gameObject();
        if (Damageable* damageable = hitObject->GetComponent<Damageable>()) {
            damageable->DealDamage(Damage, hit.point, hit.normal, true, gameObject(), hitObject);
            onDealtDamageEvent.Invoke(Damage);
        }
    }
    // Raised for each ray hit, whether or not something took damage, and after the damage so that
    // listeners see its result.
    onRaycastHitEvent.Invoke(hit);
}

void RaycastWeapon::ApplyParticleFX(const engine::Vector3& position, const engine::Quaternion& rotation,
                                    engine::Collider* hit) {
    if (!HitFXPrefab) {
        return;
    }
    auto* effect = engine::Instantiate(HitFXPrefab.Get(), position, rotation);
    // The effect need not carry a BulletHole; without one it simply stays where it was spawned.
    if (BulletHole* hole = effect != nullptr ? effect->GetComponent<BulletHole>() : nullptr) {
        hole->TryAttachTo(hit);
    }
}

void RaycastWeapon::ApplyRecoil() {
    Grabbable* item = grab.Get();
    // The two-handed vector applies only while the item reports both hands; without a Grabbable
    // the one-handed vector is used.
    const engine::Vector3 recoil =
        item != nullptr && item->BeingHeldWithTwoHands() ? RecoilForceTwoHanded : RecoilForce;
    engine::Rigidbody* body = weaponRigid.Get();
    // Compares squared length, which saves a square root: 1e-10 stands for a length of 0.00001.
    // Returning here also skips the spring request, so a gun without recoil leaves its grip
    // unchanged.
    if (body == nullptr || recoil.sqrMagnitude() < cNoRecoil) {
        return;
    }
    if (item != nullptr) {
        item->RequestSpringTime(RecoilDuration);
    }
    engine::Transform* muzzle = GetMuzzlePointTransform();
    if (muzzle == nullptr) {
        return;
    }
    // The recoil vector is in the muzzle's own axes, so (0, 0, -1) pushes straight back whichever
    // way the gun points. Acting at the muzzle instead of the centre of mass, it can also tip the
    // gun.
    body->AddForceAtPosition(muzzle->TransformDirection(recoil), muzzle->position(),
                             engine::ForceMode::VelocityChange);
}

// ---------------------------------------------------------------------------------------------
// Cartridges

void RaycastWeapon::ChamberRound() {
    if (BulletInChamber) {
        engine::Debug::Log("Already chambered!", this);
        return;
    }
    // The chamber is empty here, so the count covers only stored rounds and a chambered one cannot
    // be taken for supply.
    if (GetBulletCount() > 0) {
        RemoveBullet();
        BulletInChamber = true;
    }
}

int RaycastWeapon::ActiveBulletCount() {
    // Each round is a child component and a spent one is switched off, so the active ones are what
    // is left. The scratch list is refilled by each of these searches; do not hold on to its
    // contents across calls.
    GetComponentsInChildren(bulletScratch);
    return static_cast<int>(bulletScratch.size());
}

int RaycastWeapon::GetBulletCount() {
    // Added only for guns that must chamber, and only to the magazine and manual clip counts: a
    // magazine of 5 with one chambered reports 6.
    const int chambered = MustChamberRounds && BulletInChamber ? 1 : 0;
    switch (ReloadMethod) {
        case ReloadType::InfiniteAmmo:
            return cInfiniteCount;
        case ReloadType::ManualClip:
            return ActiveBulletCount() + chambered;
        case ReloadType::InternalAmmo:
            // The ammunition is a float and fractions are dropped, so 2.9 counts as 2 rounds.
            return engine::Math::TruncToInt(InternalAmmo);
        case ReloadType::Magazine:
            if (Magazine* magazine = attachedMagazine.Get()) {
                return magazine->CurrentBulletCount + chambered;
            }
            return chambered;
    }
    return 0;
}

int RaycastWeapon::GetMaxBulletCount() {
    switch (ReloadMethod) {
        case ReloadType::InfiniteAmmo:
            return cInfiniteCount;
        case ReloadType::InternalAmmo:
            return engine::Math::TruncToInt(MaxInternalAmmo);
        case ReloadType::Magazine:
            if (Magazine* magazine = attachedMagazine.Get()) {
                return magazine->MaxBulletCount;
            }
            // A magazine gun with no magazine attached goes on to the child count below.
            break;
        case ReloadType::ManualClip:
            break;
    }
    // Passing true includes rounds already switched off, which makes this the capacity. With six
    // child rounds, two of them spent, this gives 6 while ActiveBulletCount gives 4.
    GetComponentsInChildren(bulletScratch, true);
    return static_cast<int>(bulletScratch.size());
}

void RaycastWeapon::RemoveBullet() {
    switch (ReloadMethod) {
        case ReloadType::InfiniteAmmo:
            return;
        case ReloadType::ManualClip:
            GetComponentsInChildren(bulletScratch);
            if (!bulletScratch.empty()) {
                // Switched off rather than destroyed, so the round still counts toward the
                // capacity.
                bulletScratch.front()->gameObject()->SetActive(false);
            }
            break;
        case ReloadType::InternalAmmo:
            // ChamberRound calls this only when the count is above zero, which means at least 1.0
            // is left, so its calls cannot take the value below zero.
            InternalAmmo -= 1.0f;
            break;
        case ReloadType::Magazine:
            if (Magazine* magazine = attachedMagazine.Get()) {
                magazine->RemoveBullet();
            }
            break;
    }
    UpdateChamberedBulletVisual();
}

void RaycastWeapon::Reload() {
    InternalAmmo = MaxInternalAmmo;
}

void RaycastWeapon::OnAttachedAmmo() {
    UpdateChamberedBulletVisual();
    onAttachedAmmoEvent.Invoke();
}

void RaycastWeapon::OnAttachedAmmo(Magazine* magazine) {
    // Stored before the event, so a listener asking for the bullet count already gets the new
    // magazine's rounds.
    attachedMagazine = magazine;
    OnAttachedAmmo();
}

void RaycastWeapon::OnDetachedAmmo() {
    UpdateChamberedBulletVisual();
    if (ReloadMethod == ReloadType::Magazine) {
        // Forgotten before the event, so listeners count without it. A chambered round is not
        // touched and can still be fired.
        attachedMagazine = nullptr;
    }
    onDetachedAmmoEvent.Invoke();
}

void RaycastWeapon::OnWeaponCharged(bool charged) {
    // Charging over a live round throws that round away: 5 in the magazine and 1 chambered become
    // 4 and 1. The flag has to be cleared before ChamberRound below, which would otherwise refuse.
    if (charged && BulletInChamber) {
        BulletInChamber = false;
        SpawnCasing();
    } else if (charged && EmptyBulletInChamber) {
        SpawnCasing();
        EmptyBulletInChamber = false;
    }
    ChamberRound();
    onWeaponChargedEvent.Invoke();
}

void RaycastWeapon::UpdateChamberedBulletVisual() {
    if (engine::Transform* model = ChamberedBullet.Get()) {
        // A spent case looks the same as a live round here; the model hides only when the chamber
        // holds neither.
        const bool show = BulletInChamber || EmptyBulletInChamber;
        if (model->gameObject()->activeSelf() != show) {
            model->gameObject()->SetActive(show);
        }
    }
}

void RaycastWeapon::UnlockSlide() {
    if (WeaponSlide* slide = weaponSlide.Get()) {
        slide->UnlockBack();
    }
}

MagazineSlide* RaycastWeapon::GetMagazineSlide() {
    // A search that found nothing is remembered too, so a magazine slide added afterwards is not
    // noticed.
    if (!magazineWellSearched) {
        magazineWell = GetComponentInChildren<MagazineSlide>();
        magazineWellSearched = true;
    }
    return magazineWell.Get();
}

void RaycastWeapon::EjectMagazine() {
    if (MagazineSlide* well = GetMagazineSlide()) {
        well->EjectMagazine();
    }
    // Raised even when the gun has no magazine slide to eject from.
    onEjectMagazineEvent.Invoke();
}

// ---------------------------------------------------------------------------------------------
// Casings, sounds, haptics, flash

void RaycastWeapon::EjectShell() {
    // Target of the delayed call in Shoot; OnWeaponCharged calls SpawnCasing directly, without the
    // delay.
    SpawnCasing();
}

void RaycastWeapon::SpawnCasing() {
    if (!BulletCasingPrefab) {
        return;
    }
    engine::Transform* eject = EjectPointTransform.Get();
    if (eject == nullptr) {
        // Warns once per gun, since an automatic one would otherwise log with each shot.
        if (!warnedNoEjectPoint) {
            engine::Debug::LogWarning(
                "RaycastWeapon has a casing template but no EjectPointTransform; no casings.", this);
            warnedNoEjectPoint = true;
        }
        return;
    }
    auto* casing = engine::Instantiate(BulletCasingPrefab.Get(), eject->position(), eject->rotation());
    if (casing == nullptr) {
        return;
    }
    if (auto* body = casing->GetComponentInChildren<engine::Rigidbody>()) {
        // Flies along the casing's own right axis. The casing was spawned with the eject point's
        // rotation, so turning that point aims the casings.
        body->AddForce(casing->transform()->right() * BulletCasingForce, engine::ForceMode::VelocityChange);
    }
    Vibrate(0.1f);
    engine::Destroy(casing, cCasingLifetime);
}

void RaycastWeapon::PlayEmptyShotSound() {
    PlayAtGun(EmptySound.Get(), EmptySoundVolume, 0.5f);
    onPlayedEmptyShotEvent.Invoke();
}

void RaycastWeapon::PlayAtGun(engine::AudioClip* clip, float volume, float spatialBlend) const {
    // Sounds are optional: a gun with no clip set stays silent and otherwise works the same.
    if (clip == nullptr) {
        return;
    }
    if (VRUtils* utils = VRUtils::Instance()) {
        utils->PlaySpatialClipAt(clip, transform()->position(), volume, spatialBlend, 0.0f);
    }
}

void RaycastWeapon::Vibrate(float amplitude) const {
    const Grabber* hand = thisGrabber.Get();
    InputBridge* bridge = input.Get();
    // A gun nobody holds can still shoot or eject; it just shakes no controller.
    if (hand != nullptr && bridge != nullptr) {
        bridge->VibrateController(0.1f, amplitude, 0.1f, hand->HandSide);
    }
}

engine::Transform* RaycastWeapon::GetMuzzlePointTransform() const {
    // A silenced gun without a silenced muzzle falls back to the normal one. The result can still
    // be null, so callers check it.
    if (IsSilenced && MuzzlePointSilencedTransform) {
        return MuzzlePointSilencedTransform.Get();
    }
    return MuzzlePointTransform.Get();
}

engine::GameObject* RaycastWeapon::GetMuzzleFlashObject() const {
    if (IsSilenced && MuzzleFlashSilencedObject) {
        return MuzzleFlashSilencedObject.Get();
    }
    return MuzzleFlashObject.Get();
}

void RaycastWeapon::DoMuzzleFlash() {
    if (!MuzzleFlashObject && !MuzzleFlashSilencedObject) {
        return;
    }
    // A shot can come while the last flash is lit, for instance 0.1 s later. Without stopping the
    // old routine, its remaining step would switch the new flash off early. The lit object is
    // taken from litFlash because IsSilenced may have changed since, and GetMuzzleFlashObject
    // would then name the other one.
    if (muzzleFlashRoutine) {
        if (engine::GameObject* lit = litFlash.Get()) {
            lit->SetActive(false);
        }
        StopCoroutine(muzzleFlashRoutine);
    }
    muzzleFlashRoutine = StartCoroutine(MuzzleFlashRoutine());
}

engine::Routine RaycastWeapon::MuzzleFlashRoutine() {
    engine::GameObject* flash = GetMuzzleFlashObject();
    litFlash = flash;
    if (flash == nullptr) {
        co_return;
    }
    flash->SetActive(true);
    co_await engine::WaitForSeconds{cFlashHalf};
    // Read again through the reference after each wait, since the object may have been destroyed
    // in the meantime.
    if (engine::GameObject* lit = litFlash.Get()) {
        RandomizeMuzzleFlash(lit);
    }
    co_await engine::WaitForSeconds{cFlashHalf};
    if (engine::GameObject* lit = litFlash.Get()) {
        lit->SetActive(false);
    }
}

void RaycastWeapon::RandomizeMuzzleFlash(engine::GameObject* flash) {
    // One factor for all three axes keeps the flash's proportions. Together with a roll of up to
    // 90 degrees about its forward axis, it makes successive flashes look different.
    flash->transform()->SetLocalScale(engine::Vector3::one * engine::Random::Range(0.75f, 1.5f));
    flash->transform()->SetLocalEulerAngles({0.0f, 0.0f, engine::Random::Range(0.0f, 90.0f)});
}

}  // namespace Tovek
