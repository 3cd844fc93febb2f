#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioSource;
class FieldVisitor;
class Rigidbody;
}  // namespace engine

namespace Tovek {

class Grabbable;
class RaycastWeapon;

/// The slide (or bolt) of a gun: a grabbable child of the gun travelling along its local Z axis
/// between MinLocalZ (back) and MaxLocalZ (front). Pulled to the back stop it racks the gun
/// (RaycastWeapon::OnWeaponCharged); back at the front it plays its return sound. The gun locks it
/// back when it runs dry, releases it on the slide-release input and kicks it back on each
/// automatically chambering shot. Grabbing a locked slide releases it; a teleport does not move it.
class WeaponSlide : public engine::Behaviour {
public:
    /// Metres: the back stop, the smallest local Z.
    float MinLocalZ = -0.03f;
    /// Metres: the front stop, the largest local Z.
    float MaxLocalZ = 0.0f;
    /// Hold the slide at the back stop while LockedBack.
    bool LockSlide = true;
    /// m/s at which a slide let go returns to its start while held physics is None.
    float AnimateSlideReturn = 10.0f;
    /// The slide is locked at the back stop.
    bool LockedBack = false;
    engine::Ref<engine::AudioClip> SlideReleaseSound;
    engine::Ref<engine::AudioClip> LockedBackSound;
    /// The slide's body weighs next to nothing while the gun is not held.
    bool ZeroMassWhenNotHeld = true;
    /// Seconds a blowback keeps the slide back before it may return.
    float fireSlideBackDuration = 0.1f;
    /// m/s of the blowback travel to the back stop.
    float BlowbackSpeed = 10.0f;
    /// m/s of the return after a blowback.
    float slideSpeedForward = 5.0f;
    /// A blowback is travelling back.
    bool doingBlowBack = false;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Follows the hand (a slide without a body) or returns home when let go.
    virtual void UpdateHeldSlide();
    /// Before a teleport: hold the slide where it is while the gun is held and the slide is not.
    virtual void LockSlidePosition();
    /// After a teleport: free the slide 0.2 s later.
    virtual void UnlockSlidePosition();
    /// The blowback travel and the spring back home.
    virtual void UpdateSlideAnimation();
    /// Locks the slide at the back stop.
    virtual void LockBack();
    /// Releases a locked slide and charges the gun.
    virtual void UnlockBack();
    /// Kicks the slide back after a shot; the argument has no effect.
    void BlowbackSlide(float unused);

    bool PositionLocked() const { return positionLocked; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void OnSlideBack();
    void OnSlideForward();
    void PlaySoundInterval(float fromSeconds, float toSeconds, float volume);
    void PlayAtSlide(engine::AudioClip* clip, float spatialBlend) const;
    bool SlideOrGunHeld() const;
    bool SlideHeld() const;
    engine::Routine UnlockSlideRoutine();
    void MoveLocalTowards(const engine::Vector3& target, float maxStep);
    void SetLocalZ(float z);

    // Run-time state
    bool slideForward = true;
    engine::Ref<RaycastWeapon> parentWeapon;
    engine::Ref<Grabbable> parentGrabbable;
    engine::Vector3 initialLocalPosition;
    engine::Ref<Grabbable> thisGrabbable;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Rigidbody> rigid;
    float initialMass = 1.0f;
    bool noRigidbody = false;
    engine::Vector3 lockedPosition;
    bool positionLocked = false;
    float blowbackStartTime = 0.0f;
    bool blowbackDone = false;
    engine::StaticEvent::Token beforeTeleportToken = 0;
    engine::StaticEvent::Token afterTeleportToken = 0;
    bool subscribed = false;
};

}  // namespace Tovek
