/*
 * Manages a handle that moves apart from its door or wheel while held and rejoins it on release.
 * Start and OnCollisionEnter switch off collisions pair by pair, so the handle is not blocked by
 * its surroundings. FixedUpdate does the rest: while held it checks the pull distance and records
 * the spin, and the first step after release resets the pose and hands that spin to ParentRigid.
 * didRelease limits the release work to one step.
 */
#include "tovek/props/HandleHelper.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "tovek/grab/Grabbable.h"

namespace Tovek {

namespace {
// The released handle passes its turn on to the door or wheel this many times over.
constexpr float cSpinOnFactor = 20.0f;
constexpr float cReEnableSeconds = 1.0f;
}  // namespace

void HandleHelper::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("ParentRigid", ParentRigid);
    v.Field("HandleTransform", HandleTransform);
}

void HandleHelper::Start() {
    thisGrab = GetComponent<Grabbable>();
    if (Grabbable* item = thisGrab.Get()) {
        item->CanBeSnappedToSnapZone = false;
    }
    rb = GetComponent<engine::Rigidbody>();
    thisCollider = GetComponent<engine::Collider>();
    if (!thisGrab || !rb || !thisCollider) {
        engine::Debug::LogWarning("HandleHelper needs a Grabbable, a Rigidbody and a collider on its handle.",
                                  this);
    }
    engine::Rigidbody* parent = ParentRigid.Get();
    if (thisCollider && parent != nullptr) {
        // Covers only the one collider GetComponent returns; others on the parent are ignored once
        // they are touched.
        if (engine::Collider* parentCollider = parent->GetComponent<engine::Collider>()) {
            engine::Physics::IgnoreCollision(parentCollider, thisCollider.Get());
        }
    }
}

void HandleHelper::OnCollisionEnter(const engine::Collision& collision) {
    if (engine::Collider* other = collision.collider(); other != nullptr && thisCollider) {
        engine::Physics::IgnoreCollision(thisCollider.Get(), other);
    }
}

void HandleHelper::FixedUpdate() {
    Grabbable* item = thisGrab.Get();
    engine::Rigidbody* body = rb.Get();
    if (item != nullptr && item->BeingHeld) {
        didRelease = false;
        // A BreakDistance of zero or less turns the distance check off.
        if (engine::Transform* home = HandleTransform.Get();
            home != nullptr && item->BreakDistance > 0.0f &&
            engine::Vector3::Distance(transform()->position(), home->position()) > item->BreakDistance) {
            item->DropItem(false, false);
        }
        if (body != nullptr) {
            // Refreshed on every held step, so the release step finds the last spin before letting
            // go. The sign is flipped here: 0.5 rad/s on the handle reaches the parent as -10
            // rad/s after the factor of 20.
            lastAngularVelocity = -body->angularVelocity();
        }
        return;
    }
    // didRelease starts false, so a handle that begins unheld also goes through the release step
    // once.
    if (didRelease) {
        return;
    }
    // The rest pose is the origin of the handle's own parent transform; HandleTransform serves
    // only for the distance check.
    transform()->SetLocalPositionAndRotation(engine::Vector3::zero, engine::Quaternion::identity);
    transform()->SetLocalScale(engine::Vector3::one);
    // Leftover velocity would carry the handle away from the pose just set.
    if (body != nullptr && !body->isKinematic) {
        body->SetVelocity(engine::Vector3::zero);
        body->SetAngularVelocity(engine::Vector3::zero);
    }
    // A kinematic parent, such as a door DoorHelper holds locked, gets no spin.
    if (engine::Rigidbody* parent = ParentRigid.Get(); parent != nullptr && !parent->isKinematic) {
        parent->SetAngularVelocity(lastAngularVelocity * cSpinOnFactor);
    }
    if (engine::Collider* collider = thisCollider.Get()) {
        collider->SetEnabled(true);
        StartCoroutine(ReEnableColliderRoutine());
    }
    didRelease = true;
}

engine::Routine HandleHelper::ReEnableColliderRoutine() {
    co_await engine::WaitForSeconds{cReEnableSeconds};
    // The reference is read again after the wait, because the collider may have gone in the
    // meantime.
    if (engine::Collider* collider = thisCollider.Get()) {
        collider->SetEnabled(true);
    }
}

}  // namespace Tovek
