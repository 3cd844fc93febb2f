/*
 * Moves a gun's slide along its local Z between a back stop and a front stop and tells the parent
 * RaycastWeapon when it has been racked. Each frame Update first honours a teleport freeze, then a
 * locked-back slide, then moves the slide by hand or by animation, and finally clamps it and looks
 * for a stop being reached. slideForward makes each stop count once per stroke, while
 * doingBlowBack and blowbackDone mark the kick of a shot so that it is not taken for a rack by
 * hand.
 */
#include "tovek/weapons/WeaponSlide.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/core/VRUtils.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/player/PlayerTeleport.h"
#include "tovek/weapons/ClipInterval.h"
#include "tovek/weapons/RaycastWeapon.h"

namespace Tovek {

namespace {

// m/s: how fast a slide without a body follows the hand.
constexpr float cHandFollowSpeed = 5.0f;
// kg of a slide's body while the gun lies about.
constexpr float cLooseMass = 0.0001f;
// Seconds a teleport keeps the slide in place after it ended.
constexpr float cTeleportHold = 0.2f;
// Seconds of the slide's clip: the rack, then the return.
constexpr float cRackSoundEnd = 0.2f;
constexpr float cReturnSoundEnd = 0.35f;

}  // namespace

void WeaponSlide::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("MinLocalZ", MinLocalZ);
    visitor.Field("MaxLocalZ", MaxLocalZ);
    visitor.Field("LockSlide", LockSlide);
    visitor.Field("AnimateSlideReturn", AnimateSlideReturn);
    visitor.Field("LockedBack", LockedBack);
    visitor.Field("SlideReleaseSound", SlideReleaseSound);
    visitor.Field("LockedBackSound", LockedBackSound);
    visitor.Field("ZeroMassWhenNotHeld", ZeroMassWhenNotHeld);
    visitor.Field("fireSlideBackDuration", fireSlideBackDuration);
    visitor.Field("BlowbackSpeed", BlowbackSpeed);
    visitor.Field("slideSpeedForward", slideSpeedForward);
    visitor.Field("doingBlowBack", doingBlowBack);
}

// The starting position supplies the X and Y the slide is held to and the point it returns to. Its
// Z must be at or beyond MaxLocalZ: a returning slide that halts short of the front stop never
// sets slideForward again, and the next pull would not count as a rack.
void WeaponSlide::Start() {
    initialLocalPosition = transform()->localPosition();
    audioSource = GetComponent<engine::AudioSource>();
    if (engine::Transform* parent = transform()->parent()) {
        parentWeapon = parent->gameObject()->GetComponent<RaycastWeapon>();
        parentGrabbable = parent->gameObject()->GetComponent<Grabbable>();
    }
    thisGrabbable = GetComponent<Grabbable>();
    if (!thisGrabbable) {
        engine::Debug::LogWarning("WeaponSlide has no Grabbable of its own; it cannot be racked by hand.",
                                  this);
    }
    rigid = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rigid.Get()) {
        initialMass = body->mass;
    } else {
        noRigidbody = true;
    }
    if (RaycastWeapon* weapon = parentWeapon.Get()) {
        // Slide and gun overlap as the slide travels, so their colliders must not push each other
        // apart.
        engine::Physics::IgnoreCollision(GetComponent<engine::Collider>(),
                                         weapon->GetComponent<engine::Collider>());
    }
}

void WeaponSlide::OnEnable() {
    // The flag keeps repeated calls from subscribing twice, which would also lose the first pair
    // of tokens needed to unsubscribe.
    if (noRigidbody || subscribed) {
        return;
    }
    beforeTeleportToken = PlayerTeleport::OnBeforeTeleport.Subscribe(this, [this] { LockSlidePosition(); });
    afterTeleportToken = PlayerTeleport::OnAfterTeleport.Subscribe(this, [this] { UnlockSlidePosition(); });
    subscribed = true;
}

void WeaponSlide::OnDisable() {
    if (!subscribed) {
        return;
    }
    PlayerTeleport::OnBeforeTeleport.Unsubscribe(beforeTeleportToken);
    PlayerTeleport::OnAfterTeleport.Unsubscribe(afterTeleportToken);
    subscribed = false;
}

bool WeaponSlide::SlideHeld() const {
    const Grabbable* own = thisGrabbable.Get();
    return own != nullptr && own->BeingHeld;
}

bool WeaponSlide::SlideOrGunHeld() const {
    const Grabbable* gun = parentGrabbable.Get();
    return SlideHeld() || (gun != nullptr && gun->BeingHeld);
}

void WeaponSlide::SetLocalZ(float z) {
    transform()->SetLocalPosition({initialLocalPosition.x, initialLocalPosition.y, z});
}

void WeaponSlide::MoveLocalTowards(const engine::Vector3& target, float maxStep) {
    transform()->SetLocalPosition(
        engine::Vector3::MoveTowards(transform()->localPosition(), target, maxStep));
}

void WeaponSlide::Update() {
    // A freeze for a teleport comes before everything else: no movement, no kick and no stop is
    // handled until it ends.
    if (positionLocked) {
        transform()->SetLocalPosition(lockedPosition);
        return;
    }
    // Taking hold of a locked slide releases it. LockedBack is then false, so the same frame
    // carries on below and the slide can already follow the hand.
    if (LockSlide && LockedBack) {
        SetLocalZ(MinLocalZ);
        if (SlideHeld()) {
            UnlockBack();
        }
    }
    if (LockedBack) {
        return;
    }

    const Grabbable* own = thisGrabbable.Get();
    // Only with GrabPhysics::None does this script move the slide. A running kick takes precedence
    // over a hand holding it.
    if (own != nullptr && own->GrabPhysics == GrabPhysics::None) {
        if (!own->BeingHeld || doingBlowBack) {
            UpdateSlideAnimation();
        } else {
            UpdateHeldSlide();
        }
    } else if (doingBlowBack && engine::Time::time() - blowbackStartTime >= fireSlideBackDuration) {
        // Another hold physics moves the slide itself; the kick still has to end, or reaching the
        // back stop would never rack again.
        doingBlowBack = false;
    }

    // Read after the movement above, so an overshoot is pulled back to the stop in the same frame.
    // At the back, a rack needs all three flags to agree: a slide resting there has slideForward
    // false, and one thrown back by a shot has doingBlowBack or blowbackDone set.
    const float z = transform()->localPosition().z;
    if (z <= MinLocalZ) {
        SetLocalZ(MinLocalZ);
        if (slideForward && !doingBlowBack && !blowbackDone) {
            OnSlideBack();
        }
    } else if (z >= MaxLocalZ) {
        SetLocalZ(MaxLocalZ);
        if (!slideForward) {
            // Arriving at the front ends the stroke, so the next arrival at the back counts as a
            // rack again.
            blowbackDone = false;
            if (!doingBlowBack) {
                OnSlideForward();
            }
        }
    }
}

void WeaponSlide::UpdateHeldSlide() {
    doingBlowBack = false;
    Grabbable* own = thisGrabbable.Get();
    if (own != nullptr && own->BeingHeld) {
        // A slide with a body is left to that body; the hand is followed here only when there is
        // none.
        if (!noRigidbody) {
            return;
        }
        Grabber* hand = own->GetPrimaryGrabber();
        if (hand == nullptr) {
            return;
        }
        const engine::Vector3 target = own->GetGrabberVector3(hand, false);
        // Steps towards the hand in world space, then SetLocalZ throws away the sideways part so
        // the slide stays on its rail. At 90 frames per second a step is at most about 5.6 cm. The
        // range is not checked here; Update clamps it afterwards.
        transform()->SetPosition(engine::Vector3::MoveTowards(transform()->position(), target,
                                                              cHandFollowSpeed * engine::Time::deltaTime()));
        SetLocalZ(transform()->localPosition().z);
        return;
    }
    MoveLocalTowards(initialLocalPosition, AnimateSlideReturn * engine::Time::deltaTime());
}

void WeaponSlide::UpdateSlideAnimation() {
    const float sinceKick = engine::Time::time() - blowbackStartTime;
    if (doingBlowBack) {
        MoveLocalTowards({initialLocalPosition.x, initialLocalPosition.y, MinLocalZ},
                         BlowbackSpeed * engine::Time::deltaTime());
        // The kick ends only when the slide is at the back and fireSlideBackDuration has passed,
        // so a quick slide waits there for the rest of the time. blowbackDone then tells Update
        // that this arrival was no rack.
        if (transform()->localPosition().z <= MinLocalZ && sinceKick >= fireSlideBackDuration) {
            doingBlowBack = false;
            blowbackDone = true;
        }
        return;
    }
    if (sinceKick >= fireSlideBackDuration) {
        MoveLocalTowards(initialLocalPosition, slideSpeedForward * engine::Time::deltaTime());
        // slideForward stays true through a kick, so the front stop in Update does not clear this
        // flag; it has to be cleared here, or the next rack by hand would be ignored.
        if (transform()->localPosition().z >= initialLocalPosition.z && blowbackDone) {
            blowbackDone = false;
        }
    }
}

void WeaponSlide::FixedUpdate() {
    engine::Rigidbody* body = rigid.Get();
    if (body == nullptr || !ZeroMassWhenNotHeld) {
        return;
    }
    const Grabbable* gun = parentGrabbable.Get();
    // The hold on the gun decides, not the hold on the slide. A slide whose parent has no
    // Grabbable therefore keeps the loose mass.
    body->mass = gun != nullptr && gun->BeingHeld ? initialMass : cLooseMass;
}

// The weapon is told at the back stop, whether or not anyone holds the gun; only the sound depends
// on a hand. The forward stroke sends the weapon nothing.
void WeaponSlide::OnSlideBack() {
    if (SlideOrGunHeld()) {
        PlaySoundInterval(0.0f, cRackSoundEnd, 0.9f);
    }
    if (RaycastWeapon* weapon = parentWeapon.Get()) {
        weapon->OnWeaponCharged(true);
    }
    slideForward = false;
}

void WeaponSlide::OnSlideForward() {
    if (SlideOrGunHeld()) {
        PlaySoundInterval(cRackSoundEnd, cReturnSoundEnd, 1.0f);
    }
    slideForward = true;
}

void WeaponSlide::PlaySoundInterval(float fromSeconds, float toSeconds, float volume) {
    PlayClipInterval(audioSource.Get(), fromSeconds, toSeconds, volume);
}

void WeaponSlide::PlayAtSlide(engine::AudioClip* clip, float spatialBlend) const {
    if (clip == nullptr) {
        return;
    }
    if (VRUtils* utils = VRUtils::Instance()) {
        utils->PlaySpatialClipAt(clip, transform()->position(), 1.0f, spatialBlend, 0.0f);
    }
}

// Locking twice does nothing, so the sound is not repeated. The slide is not moved here; Update
// places it at the back stop when LockSlide is set.
void WeaponSlide::LockBack() {
    if (LockedBack) {
        return;
    }
    if (SlideOrGunHeld()) {
        PlayAtSlide(LockedBackSound.Get(), 0.8f);
    }
    LockedBack = true;
    // Counts as racked: a hand grabbing the locked slide releases it (which chambers) and must not
    // rack again at the back stop in the same frame, throwing that round out.
    slideForward = false;
}

void WeaponSlide::UnlockBack() {
    if (!LockedBack) {
        return;
    }
    if (SlideOrGunHeld()) {
        PlayAtSlide(SlideReleaseSound.Get(), 0.9f);
    }
    // Cleared before the weapon is told, so a call back into UnlockBack from there returns at once
    // and does not release a second time.
    LockedBack = false;
    if (RaycastWeapon* weapon = parentWeapon.Get()) {
        weapon->OnWeaponCharged(false);
    }
}

// Starts the kick of a shot; Update carries it out. A shot during an unfinished kick restarts its
// timer. The argument has no effect.
void WeaponSlide::BlowbackSlide(float unused) {
    static_cast<void>(unused);
    blowbackStartTime = engine::Time::time();
    doingBlowBack = true;
    blowbackDone = false;
}

void WeaponSlide::LockSlidePosition() {
    const Grabbable* gun = parentGrabbable.Get();
    // Freezes only a slide that rides on a held gun and is not itself in a hand. While already
    // frozen, the first stored position is kept.
    if (gun == nullptr || !gun->BeingHeld || SlideHeld() || positionLocked) {
        return;
    }
    lockedPosition = transform()->localPosition();
    positionLocked = true;
}

void WeaponSlide::UnlockSlidePosition() {
    if (positionLocked) {
        StartCoroutine(UnlockSlideRoutine());
    }
}

engine::Routine WeaponSlide::UnlockSlideRoutine() {
    // The freeze outlasts the teleport by 0.2 s, and Update keeps writing the stored position
    // during that time.
    co_await engine::WaitForSeconds{cTeleportHold};
    positionLocked = false;
}

}  // namespace Tovek
