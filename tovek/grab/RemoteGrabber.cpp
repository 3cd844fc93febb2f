/*
 * Feeds items found at a distance to the parent GrabbablesInTrigger as remote candidates. In
 * Trigger mode the enter and exit callbacks add and remove them, and Update does nothing. In the
 * two cast modes Update probes once per frame and the callbacks return early. The cast modes share
 * previousHit, the last collider struck, so that the old candidate can be withdrawn before a new
 * one is added.
 */
#include "tovek/grab/RemoteGrabber.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbablesInTrigger.h"

namespace Tovek {

void RemoteGrabber::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("PhysicsCheckType", PhysicsCheckType);
    v.Field("TriggerRequiresRaycast", TriggerRequiresRaycast);
    v.Field("RaycastLength", RaycastLength);
    v.Field("SphereCastLength", SphereCastLength);
    v.Field("SphereCastRadius", SphereCastRadius);
    v.Field("RemoteGrabLayers", RemoteGrabLayers);
    v.Field("ParentGrabber", ParentGrabber);
}

void RemoteGrabber::Start() {
    if (PhysicsCheckType != Tovek::PhysicsCheckType::Trigger) {
        return;
    }
    if (GetComponent<engine::Collider>() == nullptr) {
        engine::Debug::LogWarning(
            "Remote Grabber set to 'Trigger', but no Trigger Collider was found. You may need to add a "
            "collider, or switch to a different physics check type.",
            this);
    }
    // The parent's flag is only set here, not cleared: with TriggerRequiresRaycast false the
    // parent keeps its own setting.
    if (TriggerRequiresRaycast && ParentGrabber) {
        ParentGrabber->RaycastRemoteGrabbables = true;
    }
}

void RemoteGrabber::Update() {
    if (PhysicsCheckType == Tovek::PhysicsCheckType::Trigger) {
        return;
    }
    engine::RaycastHit hit;
    const engine::Vector3 origin = transform()->position();
    const engine::Vector3 forward = transform()->forward();
    const bool found =
        PhysicsCheckType == Tovek::PhysicsCheckType::Raycast
            ? engine::Physics::Raycast(origin, forward, hit, RaycastLength, RemoteGrabLayers)
            : engine::Physics::SphereCast(origin, SphereCastRadius, forward, hit, SphereCastLength);
    if (found && hit.collider() != nullptr) {
        ObjectHit(hit.collider());
    } else if (previousHit.IsSet()) {
        RemovePreviousHitObject();
    }
}

void RemoteGrabber::ObjectHit(engine::Collider* collider) {
    GrabbablesInTrigger* parent = ParentGrabber.Get();
    if (parent == nullptr) {
        return;
    }
    // Hitting the same collider on consecutive frames withdraws nothing, so a steady aim keeps its
    // candidate; only a change of collider removes the old one first.
    if (previousHit.Get() != collider) {
        RemovePreviousHitObject();
    }
    previousHit = collider;
    if (Grabbable* item = ItemOfCollider(*collider)) {
        parent->AddValidRemoteGrabbable(collider, item);
    }
}

void RemoteGrabber::RemovePreviousHitObject() {
    engine::Collider* hit = previousHit.Get();
    GrabbablesInTrigger* parent = ParentGrabber.Get();
    // Only the collider is remembered, so its item is looked up again here. A collider that no
    // longer exists gives no item, and then just the memory is cleared.
    Grabbable* item = hit != nullptr ? ItemOfCollider(*hit) : nullptr;
    if (item != nullptr && parent != nullptr) {
        parent->RemoveValidRemoteGrabbable(hit, item);
    } else {
        previousHit.Reset();
    }
}

void RemoteGrabber::OnTriggerEnter(engine::Collider& other) {
    GrabbablesInTrigger* parent = ParentGrabber.Get();
    if (PhysicsCheckType != Tovek::PhysicsCheckType::Trigger || parent == nullptr) {
        return;
    }
    // Static objects and those on the ignore-raycast layer are turned away on entry; this test
    // applies to Trigger mode only.
    if (other.gameObject()->layer() == engine::Physics::IgnoreRaycastLayer || other.gameObject()->isStatic) {
        return;
    }
    if (Grabbable* item = ItemOfCollider(other)) {
        parent->AddValidRemoteGrabbable(&other, item);
    }
}

void RemoteGrabber::OnTriggerExit(engine::Collider& other) {
    GrabbablesInTrigger* parent = ParentGrabber.Get();
    if (PhysicsCheckType != Tovek::PhysicsCheckType::Trigger || parent == nullptr) {
        return;
    }
    if (Grabbable* item = ItemOfCollider(other)) {
        parent->RemoveValidRemoteGrabbable(&other, item);
    }
}

}  // namespace Tovek
