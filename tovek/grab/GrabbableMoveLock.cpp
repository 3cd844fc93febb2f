/*
 * Keeps an item's offset to the primary hand across player moves by pairing a handler before each
 * move with one after it. LockGrabbable records the offset or parents the item to the hand, and
 * UnlockGrabbable restores from that record. RequestLockGrabbable and ResetLockResets form a
 * second, counted lock, which uses the same saved parent and local offset.
 */
#include "tovek/grab/GrabbableMoveLock.h"

#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/player/PlayerRotation.h"
#include "tovek/player/PlayerTeleport.h"
#include "tovek/player/SmoothLocomotion.h"

namespace Tovek {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void GrabbableMoveLock::SubscribeToMoveEvents() {
    // A repeated call adds nothing, so a handler cannot run twice for one move.
    if (!item_.canBeMoved || subscribedToMoveEvents || item_.GrabPhysics == Tovek::GrabPhysics::None) {
        return;
    }
    // The item's own operations, so a derived item's override is the one called.
    auto add = [this](engine::StaticEvent& event, void (Grabbable::*handler)()) {
        moveSubscriptions.emplace_back(
            &event, event.Subscribe(&item_, [&item = item_, handler] { (item.*handler)(); }));
    };
    add(PlayerTeleport::OnBeforeTeleport, &Grabbable::LockGrabbableWithRotation);
    add(PlayerTeleport::OnAfterTeleport, &Grabbable::UnlockGrabbable);
    add(PlayerRotation::OnBeforeRotate, &Grabbable::LockGrabbableWithRotation);
    add(PlayerRotation::OnAfterRotate, &Grabbable::UnlockGrabbable);
    // Fixed-joint items follow teleports and turns but not smooth movement.
    if (item_.GrabPhysics != Tovek::GrabPhysics::FixedJoint) {
        // The kinematic choice is made now, so the unsubscribe removes exactly this handler.
        const bool withRotation = item_.GrabPhysics == Tovek::GrabPhysics::Kinematic && item_.ParentToHands;
        add(SmoothLocomotion::OnBeforeMove,
            withRotation ? &Grabbable::LockGrabbableWithRotation : &Grabbable::OnBeforeSmoothMove);
        add(SmoothLocomotion::OnAfterMove, &Grabbable::UnlockGrabbable);
    }
    subscribedToMoveEvents = true;
}

void GrabbableMoveLock::UnsubscribeFromMoveEvents() {
    if (!subscribedToMoveEvents) {
        return;
    }
    for (auto& [event, token] : moveSubscriptions) {
        event->Unsubscribe(token);
    }
    moveSubscriptions.clear();
    lockRequests = 0;
    subscribedToMoveEvents = false;
}

void GrabbableMoveLock::LockGrabbable(bool position, bool rotation, bool overridePreviousLock) {
    Grabber* grabber = item_.cachedPrimaryGrabber.Get();
    // An existing lock keeps its recorded offset unless the caller asks to replace it.
    if (!item_.BeingHeld || grabber == nullptr || (isLocked && !overridePreviousLock)) {
        return;
    }
    lockPosition = position;
    lockRotation = rotation;
    Transform* hand = grabber->transform();
    // Measured in the hand's space, so it still holds after the hand has moved or turned.
    if (position) {
        lockedLocalOffset = hand->InverseTransformPoint(item_.transform()->position());
    }
    // Locking both parents the item, and the hand then carries it. Locking position alone keeps
    // the parent and relies on the offset at unlock.
    if (position && rotation) {
        savedParent = item_.transform()->parent();
        item_.transform()->SetParent(hand);
    } else if (rotation) {
        lockedRotationOffset = Quaternion::FromToRotation(item_.transform()->forward(), hand->forward());
    }
    isLocked = true;
}

void GrabbableMoveLock::UnlockGrabbable() {
    Grabber* grabber = item_.cachedPrimaryGrabber.Get();
    if (!item_.BeingHeld || !isLocked) {
        return;
    }
    if (grabber != nullptr) {
        Transform* hand = grabber->transform();
        // The item is moved only if it has drifted: 0.0008 away is corrected in a position-only
        // lock but left alone when rotation is locked too, where the tolerance is 0.001.
        if (lockPosition) {
            const Vector3 kept = hand->TransformPoint(lockedLocalOffset);
            const float tolerance = lockRotation ? 0.001f : 0.0005f;
            if (Vector3::Distance(item_.transform()->position(), kept) > tolerance) {
                item_.transform()->SetPosition(kept);
            }
            if (lockRotation && item_.transform()->parent() != savedParent.Get()) {
                item_.transform()->SetParent(savedParent.Get());
            }
        } else if (lockRotation) {
            item_.transform()->SetRotation(hand->rotation() * lockedRotationOffset);
        }
    }
    isLocked = false;
}

void GrabbableMoveLock::RequestLockGrabbable() {
    if (item_.RecentlyCollided()) {
        return;
    }
    Grabber* grabber = item_.cachedPrimaryGrabber.Get();
    // Only the first request saves the parent; a later one would save the hand itself.
    if (lockRequests == 0 && grabber != nullptr) {
        savedParent = item_.transform()->parent();
        item_.transform()->SetParent(grabber->transform());
    }
    ++lockRequests;
    if (grabber != nullptr) {
        // Puts the item back under the hand if something reparented it between requests.
        if (item_.transform()->parent() != grabber->transform()) {
            item_.transform()->SetParent(grabber->transform());
        }
        lockedLocalOffset = grabber->transform()->InverseTransformPoint(item_.transform()->position());
    }
}

// One call ends all pending requests: after three of them the parent is restored once and the
// count goes to 0.
void GrabbableMoveLock::ResetLockResets() {
    if (lockRequests > 0) {
        if (item_.transform()->parent() != savedParent.Get()) {
            item_.transform()->SetParent(savedParent.Get());
        }
        lockRequests = 0;
    }
}

}  // namespace Tovek
