/*
 * Runs a magazine through a well: a trigger contact or a preset attaches it, Update slides it home
 * and locks it, and an eject or a gripping hand frees it. While attached, the item is a disabled
 * grabbable parented to the well, with its gravity and entering collider switched off.
 * DetachMagazine undoes all of this, so both ways out go through it. The time of the last eject
 * holds back both a new entry and a new lock.
 */
#include "tovek/weapons/MagazineSlide.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/core/VRUtils.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/grab/GrabberArea.h"
#include "tovek/input/InputBridge.h"
#include "tovek/weapons/Magazine.h"
#include "tovek/weapons/RaycastWeapon.h"

namespace Tovek {

namespace {

// Seconds a magazine must have been out of the hand before it locks (a fresh grab may still be
// pulling it out), and after an eject before another may lock.
constexpr float cLockAfterGrab = 1.0f;
constexpr float cLockAfterEject = 0.1f;
// Seconds after loading during which a preset magazine locks silently.
constexpr float cSilentAfterLoad = 0.1f;

}  // namespace

void MagazineSlide::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("AcceptableMagazineName", AcceptableMagazineName);
    v.Field("AttachedWeapon", AttachedWeapon);
    v.Field("InsertSpeed", InsertSpeed);
    v.Field("ClipSnapDistance", ClipSnapDistance);
    v.Field("EjectForce", EjectForce);
    v.Field("EjectDirection", EjectDirection);
    v.Field("OffsetMagOnEject", OffsetMagOnEject);
    v.Field("MagEjectOffset", MagEjectOffset);
    v.Field("ReattachInterval", ReattachInterval);
    v.Field("HeldMagazine", HeldMagazine);
    v.Field("MagazineDistance", MagazineDistance);
    v.Field("CanGrabMagazine", CanGrabMagazine);
    v.Field("ClipAttachSound", ClipAttachSound);
    v.Field("ClipDetachSound", ClipDetachSound);
}

void MagazineSlide::Awake() {
    grabberArea = GetComponentInChildren<GrabberArea>();
    if (engine::Transform* parent = transform()->parent()) {
        // The search starts at the parent, so a weapon component on the well's own object is not
        // considered.
        parentWeapon = parent->gameObject()->GetComponentInParent<RaycastWeapon>();
    }
    if (Grabbable* preset = HeldMagazine.Get()) {
        HeldMagazine = nullptr;
        // A preset magazine takes the same path as an inserted one, so it too is locked later, by
        // PositionHeldMagazine, and the weapon hears of it only then.
        AttachGrabbableMagazine(preset, preset->GetComponent<engine::Collider>());
    }
}

void MagazineSlide::OnTriggerEnter(engine::Collider& other) {
    Grabbable* item = other.gameObject()->GetComponent<Grabbable>();
    if (HeldMagazine || item == nullptr ||
        item->gameObject()->name().find(AcceptableMagazineName) == std::string::npos ||
        engine::Time::time() - lastEjectTime <= ReattachInterval) {
        return;
    }
    AttachGrabbableMagazine(item, &other);
}

void MagazineSlide::AttachGrabbableMagazine(Grabbable* magazine, engine::Collider* entered) {
    if (magazine == nullptr) {
        return;
    }
    // The hand has to let go before the well takes over the item's parent and position.
    if (magazine->BeingHeld) {
        magazine->DropItem(true, false);
    }
    // A pull toward a hand ends here too, and gives the body back the gravity it took away before
    // the well records it; left running, it would fly the magazine off once ejected.
    magazine->CancelRemoteGrab();
    HeldMagazine = magazine;
    inserting = true;
    magazine->SetEnabled(false);
    // Cleared first, so that a magazine without a body does not inherit the flag of the one before
    // it.
    magazineUsedGravity_.reset();
    if (auto* body = magazine->GetComponent<engine::Rigidbody>()) {
        magazineUsedGravity_ = body->useGravity;
        body->useGravity = false;
    }
    magazine->transform()->SetParent(transform());
    // Remembered because DetachMagazine has to switch this same collider on again.
    enteredCollider = entered;
    if (entered != nullptr) {
        entered->SetEnabled(false);
    }
}

void MagazineSlide::Update() {
    CheckGrabClipInput();
    PositionHeldMagazine();
}

// Places the magazine for this frame. Once locked it copies the well's pose; until then it moves
// up the well's Y axis and is tested for snapping and locking.
void MagazineSlide::PositionHeldMagazine() {
    Grabbable* magazine = HeldMagazine.Get();
    if (magazine == nullptr) {
        return;
    }
    // The body goes away when the magazine locks, and may still be found while its removal is
    // pending. Until then its speed is cleared each frame, so that physics does not carry the
    // magazine off its path.
    if (auto* body = magazine->GetComponent<engine::Rigidbody>();
        body != nullptr && !body->IsPendingDestroy()) {
        body->SetVelocity(engine::Vector3::zero);
    }
    engine::Transform* item = magazine->transform();
    if (magazineLocked) {
        item->SetPositionAndRotation(transform()->position(), transform()->rotation());
        return;
    }
    item->SetLocalRotation(engine::Quaternion::identity);
    float y = item->localPosition().y;
    if (y < 0.0f) {
        y += engine::Time::deltaTime() * InsertSpeed;
    }
    // X and Z are forced to zero, which keeps the magazine on the axis, and Y never passes the
    // seat. From -0.1 at speed 10, a frame of 0.005 seconds moves it to -0.05, within the default
    // snap distance of 0.075.
    MoveMagazine({0.0f, std::min(y, 0.0f), 0.0f});
    MagazineDistance = engine::Vector3::Distance(transform()->position(), item->position());
    if (MagazineDistance <= ClipSnapDistance) {
        const float now = engine::Time::time();
        // Both waits must have run out before the lock. Until then the magazine can already sit at
        // the seat through the move below, but it keeps its body and the weapon has not been told.
        if (!magazineAttached && now - magazine->LastGrabTime >= cLockAfterGrab &&
            now - lastEjectTime >= cLockAfterEject) {
            AttachMagazine();
        }
        // HeldMagazine is read again because AttachMagazine calls into the hand and the weapon in
        // between.
        if (HeldMagazine && !magazine->BeingHeld) {
            MoveMagazine(engine::Vector3::zero);
        }
    }
}

void MagazineSlide::MoveMagazine(const engine::Vector3& localPosition) {
    if (Grabbable* magazine = HeldMagazine.Get()) {
        magazine->transform()->SetLocalPosition(localPosition);
    }
}

// Makes the magazine part of the gun: frees it from the hand, seats it, removes its body and tells
// the weapon. After this PositionHeldMagazine only copies the well's pose.
void MagazineSlide::AttachMagazine() {
    Grabbable* magazine = HeldMagazine.Get();
    if (magazine == nullptr) {
        return;
    }
    if (Grabber* hand = magazine->GetPrimaryGrabber()) {
        magazine->DropItem(hand, false, false);
    }
    if (engine::Time::timeSinceLevelLoad() > cSilentAfterLoad) {
        PlayAtWell(ClipAttachSound.Get(), 0.5f, 1.0f);
    }
    MoveMagazine(engine::Vector3::zero);
    // Without a body of its own the magazine follows the gun and is not simulated separately;
    // DetachMagazine builds the body again.
    magazine->DestroyRigidbody();
    if (RaycastWeapon* weapon = parentWeapon.Get()) {
        // A weapon fed by magazines is handed the round counter itself, while other reload methods
        // only learn that something was attached.
        if (weapon->ReloadMethod == ReloadType::Magazine) {
            if (Magazine* rounds = magazine->GetComponent<Magazine>()) {
                weapon->OnAttachedAmmo(rounds);
            }
        } else {
            weapon->OnAttachedAmmo();
        }
    }
    magazineAttached = true;
    magazineLocked = true;
    inserting = false;
}

// Reverses the attach steps and returns the freed item, or null for an empty well. It neither
// pushes the item nor gives it to a hand; the callers do that.
Grabbable* MagazineSlide::DetachMagazine() {
    // An empty well (the eject button of an empty gun, a revolver's empty chamber) has nothing to free.
    Grabbable* magazine = HeldMagazine.Get();
    if (magazine == nullptr) {
        return nullptr;
    }
    PlayAtWell(ClipDetachSound.Get(), 1.0f, 0.5f);
    // The body must exist again before its gravity flag can be restored on the next line.
    magazine->RebuildRigidbody();
    RestoreMagazineGravity(*magazine);
    magazine->transform()->SetParent(nullptr);
    if (engine::Collider* entered = enteredCollider.Get()) {
        entered->SetEnabled(true);
    }
    enteredCollider = nullptr;
    if (RaycastWeapon* weapon = parentWeapon.Get()) {
        weapon->OnDetachedAmmo();
    }
    magazine->SetEnabled(true);
    magazineAttached = false;
    magazineLocked = false;
    inserting = false;
    // Stamped for a pull by hand as well, so the collider just switched on cannot put the magazine
    // straight back.
    lastEjectTime = engine::Time::time();
    HeldMagazine = nullptr;
    return magazine;
}

void MagazineSlide::RestoreMagazineGravity(Grabbable& magazine) {
    // A preset magazine of a gun made before it recorded its body settings after the well had
    // turned its gravity off, and the rebuilt body copies that record: give the body back the
    // flag it had, and have the item record it again so later drops keep it.
    engine::Rigidbody* body = magazine.rigid();
    if (!magazineUsedGravity_ || body == nullptr) {
        return;
    }
    body->useGravity = *magazineUsedGravity_;
    magazine.SetInitialRigidbodyProperties();
    magazineUsedGravity_.reset();
}

void MagazineSlide::EjectMagazine() {
    EjectMagazine(EjectForce);
}

// An empty well yields null, which the routine ends on at once, but the eject time is stamped all
// the same.
void MagazineSlide::EjectMagazine(float force) {
    Grabbable* magazine = DetachMagazine();
    lastEjectTime = engine::Time::time();
    ejectForce = force;
    StartCoroutine(EjectMagazineRoutine(magazine));
}

// Takes a Ref and not a raw pointer, because the magazine may be destroyed during the wait and has
// to be looked up again afterwards.
engine::Routine MagazineSlide::EjectMagazineRoutine(engine::Ref<Grabbable> magazine) {
    Grabbable* item = magazine.Get();
    engine::Rigidbody* body = item != nullptr ? item->GetComponent<engine::Rigidbody>() : nullptr;
    if (body == nullptr) {
        co_return;
    }
    engine::Transform* itemTransform = item->transform();
    if (OffsetMagOnEject) {
        // Parented to the well for a moment, so that its local position is measured in the well's
        // space.
        itemTransform->SetParent(transform());
        // A magazine still within snap distance is moved clear. With the defaults, one seated at 0
        // goes to -0.1, beyond the 0.075 limit, while one already at -0.09 stays where it is.
        if (itemTransform->localPosition().y > -ClipSnapDistance) {
            itemTransform->SetLocalPosition(MagEjectOffset);
        }
    }
    itemTransform->SetParent(nullptr);
    // Old motion is cleared so that the push alone sets the leaving speed.
    body->SetVelocity(engine::Vector3::zero);
    if (ejectForce != 0.0f) {
        const engine::Vector3 direction =
            EjectDirection == MagazineEjectDirection::Back ? -itemTransform->forward() : -itemTransform->up();
        body->AddForce(direction * ejectForce, engine::ForceMode::VelocityChange);
    }
    co_await engine::WaitForFixedUpdate{};
    if (Grabbable* still = magazine.Get(); still != nullptr && still->transform()->parent() != nullptr) {
        still->transform()->SetParent(nullptr);
    }
    co_await engine::NextFrame{};
}

void MagazineSlide::CheckGrabClipInput() {
    if (!CanGrabMagazine || !HeldMagazine) {
        return;
    }
    GrabberArea* area = grabberArea.Get();
    if (area == nullptr) {
        return;
    }
    // Only an assigned weapon restricts the grab; with none set, the magazine can be pulled out at
    // any time.
    if (const Grabbable* weapon = AttachedWeapon.Get(); weapon != nullptr && !weapon->BeingHeld) {
        return;
    }
    Grabber* grabber = area->GetOpenGrabber();
    InputBridge* input = InputBridge::Instance();
    if (grabber == nullptr || input == nullptr) {
        return;
    }
    const ControllerHand hand = grabber->HandSide;
    // Reacts to the press and not to a grip kept closed, so a hand that is already clenched does
    // not pull the magazine when it enters the area.
    if (IsLeftOrRight(hand) && input->GetHandControls(hand).gripDown) {
        OnGrabClipArea(grabber);
    }
}

void MagazineSlide::OnGrabClipArea(Grabber* grabber) {
    if (!HeldMagazine) {
        return;
    }
    // Has to come before DetachMagazine, which clears the parent: the offset is meant in the
    // well's space.
    if (OffsetMagOnEject) {
        MoveMagazine(MagEjectOffset);
    }
    Grabbable* magazine = DetachMagazine();
    if (magazine == nullptr) {
        return;
    }
    magazine->SetEnabled(true);
    if (grabber != nullptr) {
        // Handed over only after the detach, when the item is enabled again and has its body back.
        grabber->GrabGrabbable(magazine);
    }
}

void MagazineSlide::PlayAtWell(engine::AudioClip* clip, float volume, float spatialBlend) const {
    if (clip == nullptr) {
        return;
    }
    if (VRUtils* utils = VRUtils::Instance()) {
        utils->PlaySpatialClipAt(clip, transform()->position(), volume, spatialBlend, 0.0f);
    }
}

}  // namespace Tovek
