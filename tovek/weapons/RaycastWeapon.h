#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/EnumValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tovek/core/SceneEvents.h"
#include "tovek/grab/GrabbableEvents.h"
#include "tovek/input/ControllerBinding.h"
#include "tovek/weapons/RaycastHitEvent.h"

namespace engine {
class Collider;
class FieldVisitor;
class Rigidbody;
struct RaycastHit;
}  // namespace engine

namespace Tovek {

class Bullet;
class Magazine;
class MagazineSlide;
class WeaponSlide;

/// Semi: one shot per pull. Automatic: fires while the trigger is held.
enum class FiringType { Semi = 0, Automatic = 1 };
ENGINE_ENUM_VALUES(FiringType, 0, 1)

/// Where rounds come from: nowhere (endless), active Bullet children, a counter, or a Magazine.
enum class ReloadType { InfiniteAmmo = 0, ManualClip = 1, InternalAmmo = 2, Magazine = 3 };
ENGINE_ENUM_VALUES(ReloadType, 0, 1, 2, 3)

/// The firearm: a grab listener beside the gun's Grabbable, driven by the holding hand's trigger
/// value every frame. A shot is a ray of MaxRange (hit effect, push, Damageable::DealDamage) or a
/// physical Projectile (always, or in slow motion), with recoil, haptics, a muzzle flash and a
/// cartridge model: one chamber fed from the ammunition source, and a WeaponSlide child that locks
/// back when the gun runs dry and chambers a round when racked.
class RaycastWeapon : public GrabbableEvents {
public:
    // Shots
    /// Metres of the shot ray.
    float MaxRange = 25.0f;
    /// Dealt by a ray hit.
    float Damage = 25.0f;
    FiringType FiringMethod = FiringType::Semi;
    ReloadType ReloadMethod = ReloadType::InfiniteAmmo;
    /// Seconds between shots at normal time scale.
    float FiringRate = 0.2f;
    /// Force pushed onto a body hit by the ray.
    float BulletImpactForce = 1000.0f;
    /// Rounds of an InternalAmmo gun.
    float InternalAmmo = 0.0f;
    /// Capacity of an InternalAmmo gun.
    float MaxInternalAmmo = 10.0f;
    /// After a shot the next round is chambered at once.
    bool AutoChamberRounds = true;
    /// A shot needs a chambered live round; counts include it.
    bool MustChamberRounds = false;
    /// Every shot is a physical projectile.
    bool AlwaysFireProjectile = false;
    /// Shots are physical projectiles while the time scale is below 1.
    bool FireProjectileInSlowMo = true;
    /// Seconds between shots while the time scale is below 1.
    float SlowMoRateOfFire = 0.3f;
    /// m/s given to a fired projectile along the muzzle's nose.
    float ShotForce = 10.0f;
    /// m/s given to an ejected casing along its +X axis.
    float BulletCasingForce = 3.0f;
    /// Fired projectiles steer toward LaserPoint's rotation.
    bool LaserGuided = false;
    /// The guide; the muzzle when the first guided shot finds it empty.
    engine::Ref<engine::Transform> LaserPoint;
    /// Blocks every shot.
    bool SafetyOn = false;

    // Recoil
    /// Velocity change in muzzle space, held with one hand.
    engine::Vector3 RecoilForce;
    /// Velocity change in muzzle space, held with two hands.
    engine::Vector3 RecoilForceTwoHanded;
    /// Seconds of soft holding asked of the Grabbable per recoil.
    float RecoilDuration = 0.3f;

    /// Layers the shot ray hits; empty hits nothing.
    engine::LayerMask ValidLayers;

    // Parts of the model
    /// Turned about its X axis by the trigger value (15 degrees at full pull).
    engine::Ref<engine::Transform> TriggerTransform;
    /// Easing speed of the trigger model, per second.
    float TriggerRotateSpeed = 15.0f;
    /// Origin and direction of shots; required.
    engine::Ref<engine::Transform> MuzzlePointTransform;
    /// Used instead while IsSilenced, when set.
    engine::Ref<engine::Transform> MuzzlePointSilencedTransform;
    /// Where casings appear.
    engine::Ref<engine::Transform> EjectPointTransform;
    /// Model of the round in the chamber.
    engine::Ref<engine::Transform> ChamberedBullet;
    /// Shown for 0.15 s per shot.
    engine::Ref<engine::GameObject> MuzzleFlashObject;
    /// Used instead while IsSilenced, when set.
    engine::Ref<engine::GameObject> MuzzleFlashSilencedObject;
    engine::Ref<engine::GameObject> BulletCasingPrefab;
    /// Fired projectile; needs a physics body on its root or a child, and normally a Projectile.
    engine::Ref<engine::GameObject> ProjectilePrefab;
    /// Spawned at a ray hit; normally a BulletHole on its root.
    engine::Ref<engine::GameObject> HitFXPrefab;

    // Sounds
    engine::Ref<engine::AudioClip> GunShotSound;
    float GunShotVolume = 0.75f;
    /// Selects the silenced sound, muzzle and flash.
    bool IsSilenced = false;
    engine::Ref<engine::AudioClip> GunShotSilencedSound;
    float GunShotSilencedVolume = 0.75f;
    /// Dry click.
    engine::Ref<engine::AudioClip> EmptySound;
    float EmptySoundVolume = 1.0f;

    /// Lock the slide back when a shot leaves the chamber without a live round.
    bool ForceSlideBackOnLastShot = true;

    // Bindings of the holding hand
    std::vector<GrabbedControllerBinding> EjectInput{GrabbedControllerBinding::Button2Down};
    std::vector<GrabbedControllerBinding> ReleaseSlideInput{GrabbedControllerBinding::Button1Down};
    std::vector<GrabbedControllerBinding> ReloadInput{GrabbedControllerBinding::Button2Down};

    // Public state
    /// A live round is chambered.
    bool BulletInChamber = false;
    /// A spent case is chambered.
    bool EmptyBulletInChamber = false;

    // Events
    engine::SceneEvent<> onShootEvent;
    engine::SceneEvent<> onAttachedAmmoEvent;
    engine::SceneEvent<> onDetachedAmmoEvent;
    engine::SceneEvent<> onWeaponChargedEvent;
    /// With Damage, after a ray hit damaged a Damageable.
    FloatEvent onDealtDamageEvent;
    /// Every ray hit.
    RaycastHitEvent onRaycastHitEvent;
    engine::SceneEvent<> onPlayedEmptyShotEvent;
    engine::SceneEvent<> onEjectMagazineEvent;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// The holding hand's trigger value, every frame while held.
    void OnTrigger(float triggerValue) override;

    /// One shot attempt.
    virtual void Shoot();
    /// When HitFXPrefab is set: the effect at that pose, its bullet hole attached to `hit`.
    virtual void ApplyParticleFX(const engine::Vector3& position, const engine::Quaternion& rotation,
                                 engine::Collider* hit);
    /// Releases a locked-back slide.
    virtual void UnlockSlide();
    virtual void OnAttachedAmmo();
    /// A magazine was attached (ReloadMethod Magazine).
    virtual void OnAttachedAmmo(Magazine* magazine);
    /// InternalAmmo only: the first ReloadInput binding pressed reloads.
    virtual void CheckReloadInput();
    /// Takes one round from the source.
    virtual void RemoveBullet();
    virtual int GetMaxBulletCount();
    /// Fills InternalAmmo to MaxInternalAmmo.
    virtual void Reload();
    virtual void OnDetachedAmmo();
    virtual void ApplyRecoil();
    /// The dry click, with onPlayedEmptyShotEvent.
    virtual void PlayEmptyShotSound();
    /// Ejects the magazine well's magazine, when there is a well, and raises onEjectMagazineEvent.
    virtual void EjectMagazine();
    /// Rounds available.
    virtual int GetBulletCount();
    /// A ray hit: effect, push, damage, onRaycastHitEvent.
    virtual void OnRaycastHit(const engine::RaycastHit& hit);
    /// From the slide: true once racked back, false when a locked slide is released.
    virtual void OnWeaponCharged(bool charged);

    engine::Transform* GetMuzzlePointTransform() const;
    engine::GameObject* GetMuzzleFlashObject() const;
    void DoMuzzleFlash();
    bool GetReadyToShoot() const { return readyToShoot; }
    /// Game seconds.
    float GetLastShotTime() const { return lastShotTime; }
    /// Ejects a casing (invoked by name after a shot).
    void EjectShell();
    void ToggleSilenced(bool silenced) { IsSilenced = silenced; }

    void Start() override;

protected:
    virtual void SpawnCasing();
    virtual engine::Routine MuzzleFlashRoutine();

private:
    void ChamberRound();
    void UpdateChamberedBulletVisual();
    void RandomizeMuzzleFlash(engine::GameObject* flash);
    void CheckSlideInput();
    void CheckEjectInput();
    bool BindingPressed(const std::vector<GrabbedControllerBinding>& bindings) const;
    bool FiresProjectile() const;
    void FireProjectile(engine::Transform* muzzle);
    void PlayAtGun(engine::AudioClip* clip, float volume, float spatialBlend) const;
    void Vibrate(float amplitude) const;
    int ActiveBulletCount();
    /// The first magazine well among the children, looked up on first use.
    MagazineSlide* GetMagazineSlide();

    // Run-time state
    float lastShotTime = 0.0f;
    bool readyToShoot = true;
    bool playedEmptyClick = false;
    engine::Ref<engine::Rigidbody> weaponRigid;
    engine::Ref<WeaponSlide> weaponSlide;
    engine::Ref<Magazine> attachedMagazine;
    engine::Ref<MagazineSlide> magazineWell;
    bool magazineWellSearched = false;
    engine::Coroutine muzzleFlashRoutine;
    // The flash the running routine lit, so a restart turns off that one even after a switch of
    // IsSilenced.
    engine::Ref<engine::GameObject> litFlash;
    std::vector<Bullet*> bulletScratch;
    bool warnedNoMuzzle = false;
    bool warnedNoEjectPoint = false;
    bool warnedBadTrigger = false;
};

}  // namespace Tovek
