/*
 * Holds at most one item at the zone's pose and decides when it snaps in, stays or leaves. Each
 * Update picks the nearest acceptable item from the detector, may pass it to GrabGrabbable, and
 * then looks after the held item or releases it. GrabGrabbable records the body's kinematic flag
 * and the colliders it switches off; ReleaseAll restores them, so an item has to leave through
 * ReleaseAll. GrabEquipped does so before it gives the item to a hand. Parented items follow the
 * zone by themselves, while others are moved by MoveGrabbableInZone from Update and FixedUpdate.
 */
#include "tovek/grab/SnapZone.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/core/VRUtils.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbableEvents.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"
#include "tovek/grab/SnapZoneOffset.h"
#include "tovek/grab/SnapZoneScale.h"

namespace Tovek {

using engine::Collider;
using engine::Quaternion;
using engine::Time;
using engine::Transform;
using engine::Vector3;

namespace {

// Also an upper limit: an item this far away or farther is not chosen.
constexpr float cClosestSearchStart = 9999.0f;
constexpr float cDetectorPeriod = 0.1f;
// Quiet time after a release before AutoSnapItem acts again, so an item just taken out is not
// pulled straight back out of the hand.
constexpr float cAutoSnapQuietSeconds = 0.5f;
constexpr float cScaleEaseRate = 30.0f;
constexpr float cToggleRemoveSeconds = 0.1f;
constexpr float cTakeOutReach = 0.2f;
// Zones filled while the scene loads stay silent.
constexpr float cSilentAfterLoad = 0.1f;
constexpr float cSoundVolume = 0.75f;

// Offsets from scene data that are not finite count as zero (the warning comes once, at the snap).
Vector3 FiniteOr(const Vector3& value) {
    return value.IsFinite() ? value : Vector3::zero;
}

// Plain substring test: the part "Gun" matches "HandGun2". An empty list matches nothing, which is
// why NameAllowed checks OnlyAllowNames for emptiness first.
bool ContainsAny(const std::string& name, const std::vector<std::string>& parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&name](const std::string& part) { return name.find(part) != std::string::npos; });
}

// Snap hooks reach the listeners on the item's object as it stands now.
template <class Hook>
void NotifyListeners(Grabbable& item, Hook hook) {
    // A hook may destroy other listeners, so the raw pointers are turned into references before
    // the first call and each is looked up again just before its own.
    std::vector<GrabbableEvents*> found;
    item.GetComponents(found);
    const std::vector<engine::Ref<GrabbableEvents>> listeners(found.begin(), found.end());
    for (const engine::Ref<GrabbableEvents>& listener : listeners) {
        if (GrabbableEvents* events = listener.Get()) {
            hook(*events);
        }
    }
}

}  // namespace

// LastSnapTime, LastUnsnapTime and ClosestGrabbable are visited although the zone writes them at
// run time; the private run-time state is not.
void SnapZone::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("HeldItem", HeldItem);
    v.Field("StartingItem", StartingItem);
    v.Field("AutoSnapItem", AutoSnapItem);
    v.Field("CanDropItem", CanDropItem);
    v.Field("CanRemoveItem", CanRemoveItem);
    v.Field("ScaleItem", ScaleItem);
    v.Field("DisableColliders", DisableColliders);
    v.Field("ParentObjectToSnapZone", ParentObjectToSnapZone);
    v.Field("DuplicateItemOnGrab", DuplicateItemOnGrab);
    v.Field("MaxDropTime", MaxDropTime);
    v.Field("LastSnapTime", LastSnapTime);
    v.Field("LastUnsnapTime", LastUnsnapTime);
    v.Field("OnlyAllowNames", OnlyAllowNames);
    v.Field("ExcludeTransformNames", ExcludeTransformNames);
    v.Field("SoundOnSnap", SoundOnSnap);
    v.Field("SoundOnUnsnap", SoundOnUnsnap);
    v.Field("OnSnapEvent", OnSnapEvent);
    v.Field("OnDetachEvent", OnDetachEvent);
    v.Field("ClosestGrabbable", ClosestGrabbable);
}

void SnapZone::Start() {
    detector = GetComponent<GrabbablesInTrigger>();
    if (GrabbablesInTrigger* found = detector.Get()) {
        // The zone sets these two itself, replacing whatever the detector had before.
        found->RaycastRemoteGrabbables = false;
        found->UpdateGrabbableFrequency = cDetectorPeriod;
    } else {
        engine::Debug::LogWarning("SnapZone has no GrabbablesInTrigger on its object; it takes no items.",
                                  this);
    }
    // Needed for a preset item that is already a child of a zone: GrabGrabbable turns it away
    // before working out a scale, yet Update still eases it towards this one.
    currentScale = ScaleItem;

    Grabbable* first = StartingItem ? StartingItem.Get() : HeldItem.Get();
    if (first != nullptr) {
        first->transform()->SetPosition(transform()->position());
        GrabGrabbable(first);
    }
}

bool SnapZone::NameAllowed(const std::string& name) const {
    if (!OnlyAllowNames.empty() && !ContainsAny(name, OnlyAllowNames)) {
        return false;
    }
    // Exclusion beats permission: with "Gun" allowed and "Toy" excluded, "Gun2" passes and
    // "ToyGun" does not.
    return !ContainsAny(name, ExcludeTransformNames);
}

Grabbable* SnapZone::GetClosestSnappableGrabbable() {
    const GrabbablesInTrigger* found = detector.Get();
    if (found == nullptr) {
        return nullptr;
    }
    const float now = Time::time();
    const Vector3 here = transform()->position();
    float best = cClosestSearchStart;
    Grabbable* closest = nullptr;
    for (const GrabbableMap::Entry& entry : found->NearbyGrabbables) {
        Grabbable* item = entry.second.Get();
        if (!entry.first || item == nullptr) {
            continue;
        }
        // Items that depend on another grabbable being held, and items that are zones themselves,
        // are left out.
        if (item->OtherGrabbableMustBeGrabbed || item->GetComponent<SnapZone>() != nullptr ||
            !item->CanBeSnappedToSnapZone || !NameAllowed(item->gameObject()->name())) {
            continue;
        }
        // Items in a hand stay candidates, for AutoSnapItem and for the ring that reads
        // ClosestGrabbable. A loose one counts only briefly: with MaxDropTime 0.1, an item dropped
        // at 5.00 qualifies at 5.05 but not at 5.20.
        if (!item->BeingHeld && now - item->LastDropTime >= MaxDropTime) {
            continue;
        }
        const float distance = Vector3::Distance(here, item->transform()->position());
        if (distance < best) {
            best = distance;
            closest = item;
        }
    }
    return closest;
}

void SnapZone::Update() {
    Grabbable* candidate = GetClosestSnappableGrabbable();
    // Written even while the zone is full, so readers must check HeldItem as well.
    ClosestGrabbable = candidate;
    const float now = Time::time();

    if (!HeldItem && candidate != nullptr) {
        if (AutoSnapItem && now - LastUnsnapTime >= cAutoSnapQuietSeconds) {
            // The item must leave its hand before the snap: were BeingHeld still set, the check
            // further down would release it again in this same Update.
            candidate->DropItem(false, false);
            GrabGrabbable(candidate);
        } else if (!candidate->BeingHeld && now - candidate->LastDropTime < MaxDropTime) {
            // An item still in a hand (passed between hands, or just taken out) is not snapped.
            GrabGrabbable(candidate);
        }
    }

    if (Grabbable* held = HeldItem.Get()) {
        // A hand took the item without going through GrabEquipped, so the zone gives up its claim
        // and restores the item's state.
        if (held->BeingHeld) {
            ReleaseAll();
        } else if (held->transform()->parent() != transform() && ParentObjectToSnapZone) {
            ReleaseAll();
        } else {
            if (ParentObjectToSnapZone) {
                // Eases towards the snap scale. With an original scale of 1, a factor of 0.5 and
                // 0.02 s frames, each frame covers 0.6 of the remaining gap: 1, 0.7, 0.58. The
                // clamp makes frames longer than 1/30 s land on the target instead of
                // overshooting.
                Transform* item = held->transform();
                const Vector3 target = held->OriginalScale() * currentScale;
                item->SetLocalScale(Vector3::Lerp(item->localScale(), target,
                                                  engine::Math::Clamp01(Time::deltaTime() * cScaleEaseRate)));
            }
            // The first collider stands for all of them: if it or the Grabbable was switched on
            // from elsewhere, everything is switched off again.
            const Collider* firstCollider =
                disabledColliders.empty() ? nullptr : disabledColliders.front().Get();
            if (held->enabled() || (firstCollider != nullptr && firstCollider->enabled())) {
                DisableGrabbable(held);
            }
            MoveGrabbableInZone();
        }
    }

    // Only ReleaseAll sets returningItem, and only while CanDropItem is false. Neither distance
    // nor MaxDropTime matters here, so the item comes back from wherever it was let go.
    if (!CanDropItem && !HeldItem) {
        if (Grabbable* returning = returningItem.Get(); returning != nullptr && !returning->BeingHeld) {
            GrabGrabbable(returning);
        }
    }
}

void SnapZone::FixedUpdate() {
    // Items with a body are also moved on the physics step; those without one are placed from
    // Update alone.
    if (heldBody) {
        MoveGrabbableInZone();
    }
}

void SnapZone::GrabGrabbable(Grabbable* item) {
    if (item == nullptr) {
        return;
    }
    // Covers this zone as well as others, so an item already parented here is not snapped twice.
    if (const Transform* parent = item->transform()->parent();
        parent != nullptr && parent->gameObject()->GetComponent<SnapZone>() != nullptr) {
        return;
    }
    // The previous item must be released before the fields below are overwritten, since they hold
    // what is needed to restore it.
    if (HeldItem) {
        ReleaseAll();
    }

    HeldItem = item;
    disabledColliders.clear();
    if (engine::Rigidbody* body = item->GetComponent<engine::Rigidbody>()) {
        heldBody = body;
        // Read before the flag is forced on, so a body that was kinematic beforehand stays
        // kinematic after release.
        heldWasKinematic = body->isKinematic;
        body->isKinematic = true;
    } else {
        heldBody = nullptr;
        heldWasKinematic = false;
    }

    const SnapZoneScale* scale = item->GetComponent<SnapZoneScale>();
    currentScale = scale != nullptr ? scale->Scale : ScaleItem;
    // Checked here because a non-finite factor would go straight into the item's local scale in
    // Update.
    if (!std::isfinite(currentScale)) {
        engine::Debug::LogWarning("Snap scale is not a finite number; the item keeps its own size.", this);
        currentScale = 1.0f;
    }

    SnapZoneOffset* offset = item->GetComponent<SnapZoneOffset>();
    if (offset == nullptr) {
        offset = item->gameObject()->AddComponent<SnapZoneOffset>();
    }
    heldOffset = offset;

    // This only warns; FiniteOr swaps in zero wherever the offset is applied.
    if (offset != nullptr &&
        !(offset->LocalPositionOffset.IsFinite() && offset->LocalRotationOffset.IsFinite())) {
        engine::Debug::LogWarning("Snap offset is not finite; the item sits at the zone's origin.", offset);
    }
    Transform* itemTransform = item->transform();
    if (ParentObjectToSnapZone) {
        // Parent first: the local position and angles that follow are relative to the zone.
        itemTransform->SetParent(transform());
        itemTransform->SetLocalPosition(
            FiniteOr(offset != nullptr ? offset->LocalPositionOffset : Vector3::zero));
        itemTransform->SetLocalEulerAngles(
            FiniteOr(offset != nullptr ? offset->LocalRotationOffset : Vector3::zero));
    } else {
        // The offset is not applied yet; MoveGrabbableInZone adds it on its next call.
        itemTransform->SetPositionAndRotation(transform()->position(), transform()->rotation());
    }

    DisableGrabbable(item);

    // A listener of OnSnapEvent may destroy the item, so it is checked again before its own
    // listeners are told.
    const engine::Ref<Grabbable> snapped(item);
    OnSnapEvent.Invoke(item);
    if (snapped) {
        NotifyListeners(*snapped, [](GrabbableEvents& events) { events.OnSnapZoneEnter(); });
    }
    PlayZoneSound(SoundOnSnap.Get());
    LastSnapTime = Time::time();
}

void SnapZone::DisableGrabbable(Grabbable* item) {
    if (DisableColliders) {
        item->GetComponentsInChildren(colliderScratch);
        for (Collider* collider : colliderScratch) {
            // Only the ones that were on come back on at release.
            if (!collider->enabled()) {
                continue;
            }
            collider->SetEnabled(false);
            // Update can call this repeatedly for one item, so a collider that was switched on
            // again must not be listed twice.
            const bool known =
                std::any_of(disabledColliders.begin(), disabledColliders.end(),
                            [collider](const engine::Ref<Collider>& c) { return c == collider; });
            if (!known) {
                disabledColliders.emplace_back(collider);
            }
        }
        colliderScratch.clear();
    }
    item->SetEnabled(false);
}

// Undoes GrabGrabbable. Does nothing on an empty zone, so callers need not check first.
void SnapZone::ReleaseAll() {
    Grabbable* item = HeldItem.Get();
    if (item == nullptr) {
        return;
    }
    if (!CanDropItem) {
        returningItem = item;
    }

    // Unparented before the scale comes back, so a scaled zone leaves no trace in the item's scale.
    if (ParentObjectToSnapZone) {
        item->transform()->SetParent(nullptr);
    }
    item->ResetScale();
    if (DisableColliders) {
        for (const engine::Ref<Collider>& collider : disabledColliders) {
            if (Collider* live = collider.Get()) {
                live->SetEnabled(true);
            }
        }
    }
    disabledColliders.clear();

    if (engine::Rigidbody* body = heldBody.Get()) {
        body->isKinematic = heldWasKinematic;
    }
    item->SetEnabled(true);

    PlayZoneSound(SoundOnUnsnap.Get());
    const engine::Ref<Grabbable> released(item);
    OnDetachEvent.Invoke(item);
    if (released) {
        NotifyListeners(*released, [](GrabbableEvents& events) { events.OnSnapZoneExit(); });
    }

    // Cleared after the hooks, so listeners still find the item in HeldItem during OnDetachEvent
    // and OnSnapZoneExit.
    HeldItem = nullptr;
    heldBody = nullptr;
    heldOffset = nullptr;
    LastUnsnapTime = Time::time();
}

bool SnapZone::CanBeRemoved() {
    if (!CanRemoveItem) {
        return false;
    }
    const Grabbable* item = HeldItem.Get();
    // A Toggle item snapped at 3.00 is refused at 3.05 and can be taken at 3.20. With an empty
    // zone the answer depends on CanRemoveItem alone.
    if (item != nullptr && item->Grabtype == HoldType::Toggle) {
        return Time::time() - LastSnapTime >= cToggleRemoveSeconds;
    }
    return true;
}

void SnapZone::GrabEquipped(Grabber* grabber) {
    if (grabber == nullptr || !HeldItem || !CanBeRemoved()) {
        return;
    }
    // ReleaseAll clears HeldItem and runs listeners that may destroy the item or the hand, hence
    // own references that are tested afterwards.
    const engine::Ref<Grabbable> item(HeldItem);
    const engine::Ref<Grabber> hand(grabber);
    const bool duplicate = DuplicateItemOnGrab;
    ReleaseAll();
    if (!item || !hand) {
        return;
    }
    Transform* itemTransform = item->transform();
    // An item 0.3 away is brought to the hand; one 0.15 away stays where it is.
    if (Vector3::Distance(itemTransform->position(), hand->transform()->position()) > cTakeOutReach) {
        itemTransform->SetPosition(hand->transform()->position());
    }
    if (duplicate) {
        // Copied after the release, when the item has its own scale, colliders and body state
        // back, and before the hand takes hold of it. A copy without a Grabbable yields null,
        // which GrabGrabbable ignores.
        auto* copy = engine::Instantiate(item->gameObject(), transform()->position(), Quaternion::identity);
        if (copy != nullptr) {
            GrabGrabbable(copy->GetComponent<Grabbable>());
        }
    }
    if (item && hand) {
        hand->GrabGrabbable(item.Get());
    }
}

void SnapZone::MoveGrabbableInZone() {
    Grabbable* item = HeldItem.Get();
    if (ParentObjectToSnapZone || item == nullptr || item->BeingHeld) {
        return;
    }
    // The offset is read on each call, so changing it moves a held, unparented item at once.
    const SnapZoneOffset* offset = heldOffset.Get();
    const Vector3 localPosition = FiniteOr(offset != nullptr ? offset->LocalPositionOffset : Vector3::zero);
    const Vector3 localEuler = FiniteOr(offset != nullptr ? offset->LocalRotationOffset : Vector3::zero);
    const Vector3 position = transform()->TransformPoint(localPosition);
    // The local rotation is applied within the zone's: a zone turned 90 degrees about Y with an
    // offset of 45 about Y gives 135.
    const Quaternion rotation = transform()->rotation() * Quaternion::Euler(localEuler);
    // An item with a body is moved through the body, not by writing its transform.
    if (engine::Rigidbody* body = heldBody.Get()) {
        body->MovePosition(position);
        body->MoveRotation(rotation);
    } else {
        item->transform()->SetPositionAndRotation(position, rotation);
    }
}

void SnapZone::PlayZoneSound(engine::AudioClip* clip) {
    if (clip == nullptr || Time::timeSinceLevelLoad() <= cSilentAfterLoad) {
        return;
    }
    if (VRUtils* utils = VRUtils::Instance()) {
        utils->PlaySpatialClipAt(clip, transform()->position(), cSoundVolume, 1.0f, 0.0f);
    }
}

}  // namespace Tovek
