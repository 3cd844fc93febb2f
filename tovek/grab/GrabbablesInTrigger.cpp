/*
 * Tracks the items touching a trigger and picks the nearest one to grab, near or remote. Trigger
 * callbacks fill a map keyed by collider; the near pass prunes that map, copies its valid entries
 * and searches them. The remote pass searches candidates that were registered from outside and
 * runs after the near pass, because a near item cancels the remote result. Both searches share the
 * lastDistance and closest members, so a search must not be started from inside another.
 */
#include "tovek/grab/GrabbablesInTrigger.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbableChild.h"
#include "tovek/grab/SnapZone.h"

namespace Tovek {

using engine::Collider;
using engine::Vector3;

namespace {

// The search accepts strictly smaller distances, so an item 9999 units away or farther is not
// picked.
constexpr float cClosestSearchStart = 9999.0f;
// Hits this close to the hand are the hand's own colliders.
constexpr float cLineOfSightGrace = 0.09f;

bool IsActiveAndEnabled(Grabbable* item) {
    return item != nullptr && item->isActiveAndEnabled();
}

// A hit on the item's own hierarchy, or on a collider marked as part of it, shows the item.
bool BelongsToItem(const Collider& collider, const Grabbable& item) {
    const engine::Transform* hit = collider.transform();
    if (hit == item.transform() || hit->IsChildOf(*item.transform())) {
        return true;
    }
    // Covers colliders that belong to the item but sit outside its transform hierarchy.
    const GrabbableChild* child = collider.gameObject()->GetComponent<GrabbableChild>();
    return child != nullptr && child->ParentGrabbable == &item;
}

}  // namespace

// Looks at the collider's own object, not its parents: a child collider without a GrabbableChild
// resolves to nothing. A Grabbable on the object wins over a GrabbableChild beside it.
Grabbable* ItemOfCollider(const Collider& collider) {
    if (Grabbable* item = collider.gameObject()->GetComponent<Grabbable>()) {
        return item;
    }
    if (const GrabbableChild* child = collider.gameObject()->GetComponent<GrabbableChild>()) {
        return child->ParentGrabbable.Get();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

bool GrabbableMap::ContainsKey(const Collider* collider) const {
    // Null is not a key: an entry whose collider is gone reads as null too, and must not match a
    // null query.
    for (const Entry& entry : entries) {
        if (entry.first.Get() == collider && collider != nullptr) {
            return true;
        }
    }
    return false;
}

bool GrabbableMap::Add(Collider* collider, Grabbable* item) {
    // Keys are colliders, so one item may appear several times, once per collider. A repeated
    // collider keeps its first item.
    if (ContainsKey(collider)) {
        return false;
    }
    entries.emplace_back(collider, item);
    return true;
}

void GrabbableMap::Remove(const Collider* collider) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->first.Get() == collider) {
            // Erasing invalidates the iterator, so the loop has to end here; keys are unique, so
            // nothing more would match.
            entries.erase(it);
            return;
        }
    }
}

// An item with three colliders inside has three entries, and one call leaves two of them.
void GrabbableMap::RemoveItem(const Grabbable* item) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->second.Get() == item) {
            entries.erase(it);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------

void GrabbablesInTrigger::VisitFields(engine::FieldVisitor& v) {
    // Visits the tuning values alone; the maps and the closest results are run-time state.
    Behaviour::VisitFields(v);
    v.Field("UpdateGrabbableFrequency", UpdateGrabbableFrequency);
    v.Field("RaycastRemoteGrabbables", RaycastRemoteGrabbables);
    v.Field("RaycastRemoteFrequency", RaycastRemoteFrequency);
    v.Field("RemoteGrabbablesMustBeVisible", RemoteGrabbablesMustBeVisible);
    v.Field("RemoteCollisionLayers", RemoteCollisionLayers);
}

void GrabbablesInTrigger::Start() {
    // The remote map is not cleared, so candidates registered before Start survive it.
    NearbyGrabbables.Clear();
    ValidGrabbables.Clear();
    // Reserved once so the passes reuse their storage.
    NearbyGrabbables.Reserve(16);
    ValidGrabbables.Reserve(16);
    // Sanitizing swaps this buffer with the nearby one, so both need the same capacity.
    sanitizeScratch.Reserve(16);
    ValidRemoteGrabbables.Reserve(4);
    // Looked up once. Without a main camera at this point, the visibility test from the camera is
    // skipped later.
    if (engine::Camera* camera = engine::Camera::main()) {
        mainCameraTransform = camera->transform();
    }
}

void GrabbablesInTrigger::Update() {
    const float now = engine::Time::time();
    // The next time counts from now, so a slow frame queues no catch-up passes. With a frequency
    // of 0.1, a pass at 2.00 makes the next one due at 2.10, and a frame at 2.05 keeps the old
    // result.
    if (UpdateGrabbableFrequency == 0.0f || now >= nextNearbyTime) {
        nextNearbyTime = now + UpdateGrabbableFrequency;
        UpdateClosestGrabbable();
    }
    if (RaycastRemoteFrequency == 0.0f || now >= nextRemoteTime) {
        nextRemoteTime = now + RaycastRemoteFrequency;
        UpdateClosestRemoteGrabbable();
    }
}

void GrabbablesInTrigger::OnTriggerEnter(Collider& other) {
    if (Grabbable* item = ItemOfCollider(other)) {
        // Keyed by the collider that entered, so an item with two colliders stays nearby until
        // both have left.
        AddNearbyGrabbable(&other, item);
    }
}

void GrabbablesInTrigger::OnTriggerExit(Collider& other) {
    if (Grabbable* item = ItemOfCollider(other)) {
        RemoveNearbyGrabbable(&other, item);
    }
}

void GrabbablesInTrigger::AddNearbyGrabbable(Collider* collider, Grabbable* item) {
    if (item != nullptr && collider != nullptr) {
        NearbyGrabbables.Add(collider, item);
    }
}

void GrabbablesInTrigger::RemoveNearbyGrabbable(Grabbable* item) {
    NearbyGrabbables.RemoveItem(item);
}

void GrabbablesInTrigger::RemoveNearbyGrabbable(Collider* collider, Grabbable*) {
    NearbyGrabbables.Remove(collider);
}

void GrabbablesInTrigger::AddValidRemoteGrabbable(Collider* collider, Grabbable* item) {
    // The search tests RemoteGrabbable again, since the flag can change after registration.
    if (collider != nullptr && item != nullptr && item->RemoteGrabbable) {
        ValidRemoteGrabbables.Add(collider, item);
    }
}

void GrabbablesInTrigger::RemoveValidRemoteGrabbable(Collider* collider, Grabbable* item) {
    if (item != nullptr && ValidRemoteGrabbables.ContainsKey(collider)) {
        ValidRemoteGrabbables.Remove(collider);
    }
}

void GrabbablesInTrigger::UpdateClosestGrabbable() {
    // Order matters: pruning comes before validation, and validation still compares against the
    // previous ClosestGrabbable, which is replaced last.
    SanitizeGrabbables(NearbyGrabbables);
    GetValidGrabbables(NearbyGrabbables);
    ClosestGrabbable = GetClosestGrabbable(ValidGrabbables, false, false);
}

void GrabbablesInTrigger::UpdateClosestRemoteGrabbable() {
    // A probe trigger reports no exit for a destroyed item, so dead entries are dropped here.
    std::erase_if(ValidRemoteGrabbables.entries,
                  [](const GrabbableMap::Entry& entry) { return !entry.first || !entry.second; });
    ClosestRemoteGrabbable = GetClosestGrabbable(ValidRemoteGrabbables, true, RaycastRemoteGrabbables);
    if (ClosestGrabbable) {
        ClosestRemoteGrabbable = nullptr;
    }
}

void GrabbablesInTrigger::SanitizeGrabbables(GrabbableMap& map) {
    sanitizeScratch.Clear();
    const Vector3 here = transform()->position();
    for (const GrabbableMap::Entry& entry : map) {
        Collider* collider = entry.first.Get();
        Grabbable* item = entry.second.Get();
        // A pruned entry comes back only when it is added again, normally by re-entering the
        // trigger. Passing states such as IsGrabbable() are therefore tested in the validity pass,
        // which leaves the nearby map alone.
        if (collider == nullptr || !collider->enabled() || !IsActiveAndEnabled(item)) {
            continue;
        }
        // Zero or less means no limit. With a BreakDistance of 0.5, a collider 0.6 away is dropped
        // and one exactly 0.5 away stays.
        if (item->BreakDistance > 0.0f &&
            Vector3::Distance(collider->transform()->position(), here) > item->BreakDistance) {
            continue;
        }
        sanitizeScratch.entries.push_back(entry);
    }
    // Exchanges storage instead of copying; the old entries sit in the scratch map until the next
    // pass clears it.
    map.Swap(sanitizeScratch);
}

bool GrabbablesInTrigger::IsValidGrabbable(const Collider* collider, Grabbable* item) {
    if (collider == nullptr || !IsActiveAndEnabled(item) || !collider->enabled() ||
        !collider->gameObject()->activeInHierarchy() || !item->IsGrabbable()) {
        return false;
    }
    // An object that is also a snap zone is a candidate only while the zone holds something.
    if (const SnapZone* zone = item->GetComponent<SnapZone>(); zone != nullptr && !zone->HeldItem) {
        return false;
    }
    // This test applies just to the item chosen by the last pass, and measures from the item's
    // origin, where pruning measures from the collider.
    if (ClosestGrabbable == item && item->BreakDistance > 0.0f &&
        Vector3::Distance(item->transform()->position(), transform()->position()) > item->BreakDistance) {
        return false;
    }
    return true;
}

const GrabbableMap& GrabbablesInTrigger::GetValidGrabbables(const GrabbableMap& map) {
    // The source must not be ValidGrabbables itself, because it would be emptied before being
    // read.
    ValidGrabbables.Clear();
    for (const GrabbableMap::Entry& entry : map) {
        Collider* collider = entry.first.Get();
        if (IsValidGrabbable(collider, entry.second.Get()) && !ValidGrabbables.ContainsKey(collider)) {
            ValidGrabbables.entries.push_back(entry);
        }
    }
    return ValidGrabbables;
}

Grabbable* GrabbablesInTrigger::GetClosestGrabbable(const GrabbableMap& map, bool remoteOnly,
                                                    bool checkLineOfSight) {
    lastDistance = cClosestSearchStart;
    closest = nullptr;
    const Vector3 here = transform()->position();
    for (const GrabbableMap::Entry& entry : map) {
        Grabbable* item = entry.second.Get();
        if (item == nullptr || !item->IsGrabbable()) {
            continue;
        }
        const float distance = Vector3::Distance(here, item->transform()->position());
        // For distances 0.3, 0.2 and 0.2 the second item wins: 0.2 beats 0.3, but the third is not
        // strictly nearer. The negated form also rejects a NaN distance.
        if (!(distance < lastDistance) || !IsActiveAndEnabled(item)) {
            continue;
        }
        if (remoteOnly && (!item->RemoteGrabbable || item->RemoteGrabDistance < distance)) {
            continue;
        }
        // An item already being pulled skips the sight tests, so an obstacle crossing its path
        // does not cost it its place. The linecasts come last, after the cheaper checks have
        // thinned the candidates.
        if (checkLineOfSight && !item->RemoteGrabbing()) {
            if (CheckObjectBetweenGrabbable(here, item)) {
                continue;
            }
            const engine::Transform* camera = mainCameraTransform.Get();
            if (RemoteGrabbablesMustBeVisible && camera != nullptr &&
                CheckObjectBetweenGrabbable(camera->position(), item)) {
                continue;
            }
        }
        // Recorded only once all tests have passed, so a nearer but blocked item does not hide a
        // farther one in plain view.
        lastDistance = distance;
        closest = item;
    }
    return closest.Get();
}

bool GrabbablesInTrigger::CheckObjectBetweenGrabbable(const Vector3& start, Grabbable* item) {
    if (item == nullptr) {
        return false;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Linecast(start, item->transform()->position(), hit, RemoteCollisionLayers,
                                   engine::QueryTriggerInteraction::Ignore)) {
        return false;
    }
    const Collider* collider = hit.collider();
    // A hit 0.05 from the start counts as clear, one at 0.3 on a wall as blocked. Only this single
    // hit is examined, so a near hit ends the test without looking further along the line.
    if (collider == nullptr || Vector3::Distance(hit.point, start) <= cLineOfSightGrace) {
        return false;
    }
    return !BelongsToItem(*collider, *item);
}

}  // namespace Tovek
