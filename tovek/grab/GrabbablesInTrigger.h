#pragma once

#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}

namespace Tovek {

class Grabbable;

/// Colliders and the items they count for, kept in the order they entered (that order breaks
/// distance ties). A small list: a hand touches a handful of items at a time.
class GrabbableMap {
public:
    using Entry = std::pair<engine::Ref<engine::Collider>, engine::Ref<Grabbable>>;

    bool ContainsKey(const engine::Collider* collider) const;
    /// False when the collider is already a key.
    bool Add(engine::Collider* collider, Grabbable* item);
    void Remove(const engine::Collider* collider);
    /// Removes the first entry whose item is this one.
    void RemoveItem(const Grabbable* item);
    void Clear() { entries.clear(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries.end(); }
    void Reserve(size_t count) { entries.reserve(count); }
    void Swap(GrabbableMap& other) { entries.swap(other.entries); }
    std::vector<Entry> entries;
};

/// Sits on a hand's grabber object (or a snap zone): its trigger reports the items it touches.
/// Keeps the nearby items, filters the valid ones and publishes the closest nearby item and the
/// closest remote item that a RemoteGrabber registered. A Grabber on the same object reads these
/// in its own Update, so this component is added before it (see Grabber).
class GrabbablesInTrigger : public engine::Behaviour {
public:
    /// Items whose colliders are inside the trigger.
    GrabbableMap NearbyGrabbables;
    /// Nearby entries that pass the validity test (rebuilt each nearby pass).
    GrabbableMap ValidGrabbables;
    engine::Ref<Grabbable> ClosestGrabbable;
    /// Seconds between nearby passes; 0: every frame.
    float UpdateGrabbableFrequency = 0.0f;
    /// Remote candidates registered by a RemoteGrabber.
    GrabbableMap ValidRemoteGrabbables;
    /// None while a nearby item exists.
    engine::Ref<Grabbable> ClosestRemoteGrabbable;
    /// Require a clear line from the hand to a remote candidate.
    bool RaycastRemoteGrabbables = false;
    /// Seconds between remote passes; 0: every frame.
    float RaycastRemoteFrequency = 0.0f;
    /// Also require a clear line from the main camera.
    bool RemoteGrabbablesMustBeVisible = false;
    /// Layers that can block a line of sight.
    engine::LayerMask RemoteCollisionLayers = 1;

    void VisitFields(engine::FieldVisitor& visitor) override;

    virtual void AddNearbyGrabbable(engine::Collider* collider, Grabbable* item);
    virtual void RemoveNearbyGrabbable(Grabbable* item);
    virtual void RemoveNearbyGrabbable(engine::Collider* collider, Grabbable* item);
    /// The nearest item of the map (strictly nearer wins, so the first of equal distances stays).
    virtual Grabbable* GetClosestGrabbable(const GrabbableMap& map, bool remoteOnly, bool checkLineOfSight);
    /// Keeps the entries whose collider is enabled, whose item is active and enabled and, with a
    /// BreakDistance, whose collider lies within it; the result replaces `map`.
    virtual void SanitizeGrabbables(GrabbableMap& map);
    virtual void AddValidRemoteGrabbable(engine::Collider* collider, Grabbable* item);
    /// The line from the point to the item is blocked by something other than the item itself.
    virtual bool CheckObjectBetweenGrabbable(const engine::Vector3& start, Grabbable* item);
    virtual void RemoveValidRemoteGrabbable(engine::Collider* collider, Grabbable* item);

    /// Refills ValidGrabbables from the map's valid entries.
    const GrabbableMap& GetValidGrabbables(const GrabbableMap& map);
    void UpdateClosestGrabbable();
    void UpdateClosestRemoteGrabbable();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    virtual bool IsValidGrabbable(const engine::Collider* collider, Grabbable* item);

private:
    // Run-time state
    float nextNearbyTime = 0.0f;
    float nextRemoteTime = 0.0f;
    engine::Ref<engine::Transform> mainCameraTransform;
    GrabbableMap sanitizeScratch;
    float lastDistance = 9999.0f;
    engine::Ref<Grabbable> closest;
};

/// Resolves the item a touched collider counts for: the Grabbable on its object, else the parent
/// item of a GrabbableChild there; none otherwise.
Grabbable* ItemOfCollider(const engine::Collider& collider);

}  // namespace Tovek
