/*
 * Runs the life of a holdable item: a hand grabs it, physics steps move it after the hand, and a
 * drop restores the body and may throw it. GrabItem sorts a hand into first or second holder,
 * prepares its target and leaves the motion to hold_. FixedUpdate drives that hold or a pull in
 * remotePull_, while Update checks distances and forwards input to the listeners. The holder list
 * heldByGrabbers is shared by these paths, and a full drop ends by matching BeingHeld to it. Awake
 * must run first, because drops restore values it saved.
 */
#include "tovek/grab/Grabbable.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/grab/GrabPoint.h"
#include "tovek/grab/GrabbableAngles.h"
#include "tovek/grab/GrabbableChild.h"
#include "tovek/grab/GrabbableEvents.h"
#include "tovek/grab/Grabber.h"
#include "tovek/grab/UnstickOnGrab.h"
#include "tovek/input/InputBridge.h"
#include "tovek/player/TovekPlayerController.h"

namespace Tovek {

using engine::Collider;
using engine::CollisionDetectionMode;
using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Time;
using engine::Transform;
using engine::Vector3;

namespace {

// Start value of the nearest searches, and so their reach: a hand or grab point farther away than
// this is never picked.
constexpr float cClosestSearchStart = 9999.0f;
// A longer move than this between two held frames counts as a jump, such as a teleport, and Update
// then skips the break distance check for cJumpSuspendSeconds. A jump at time 10.0 keeps the check
// off until about 10.2, which gives hand and item time to meet again.
constexpr float cJumpDistance = 0.1f;
constexpr float cJumpSuspendSeconds = 0.2f;
// Set on the body in Awake and again on a rebuild. A drop does not undo it, so it applies to a
// free item too.
constexpr float cMaxHeldAngularVelocity = 25.0f;
// Multiplied by the frame time to give the slerp fraction: with 0.01 seconds a frame the hand
// turns 0.2 of the remaining way.
constexpr float cGrabberRotationRate = 20.0f;

float Now() {
    return Time::time();
}

}  // namespace

// Base fields go first, then the settings under the exact names of their members, odd spellings
// such as TwoHandedPostionLerpAmount included. String and member are separate, so a rename has to
// be made in both places to keep them alike. Run-time state such as BeingHeld and the holder list
// is not visited.
void Grabbable::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("GrabButton", GrabButton);
    v.Field("Grabtype", Grabtype);
    v.Field("GrabPhysics", GrabPhysics);
    v.Field("GrabMechanic", GrabMechanic);
    v.Field("GrabSpeed", GrabSpeed);
    v.Field("RemoteGrabbable", RemoteGrabbable);
    v.Field("RemoteGrabMechanic", RemoteGrabMechanic);
    v.Field("RemoteGrabDistance", RemoteGrabDistance);
    v.Field("CanDropMidGrab", CanDropMidGrab);
    v.Field("ThrowForceMultiplier", ThrowForceMultiplier);
    v.Field("BreakDistance", BreakDistance);
    v.Field("HideHandGraphics", HideHandGraphics);
    v.Field("ParentToHands", ParentToHands);
    v.Field("ParentHandModel", ParentHandModel);
    v.Field("SnapHandModel", SnapHandModel);
    v.Field("CanBeDropped", CanBeDropped);
    v.Field("CanBeSnappedToSnapZone", CanBeSnappedToSnapZone);
    v.Field("ForceDisableKinematicOnDrop", ForceDisableKinematicOnDrop);
    v.Field("InstantMovement", InstantMovement);
    v.Field("MakeChildCollidersGrabbable", MakeChildCollidersGrabbable);
    v.Field("handPoseType", handPoseType);
    v.Field("SelectedHandPose", SelectedHandPose);
    v.Field("CustomHandPose", CustomHandPose);
    v.Field("SecondaryGrabBehavior", SecondaryGrabBehavior);
    v.Field("TwoHandedPosition", TwoHandedPosition);
    v.Field("TwoHandedPostionLerpAmount", TwoHandedPostionLerpAmount);
    v.Field("TwoHandedRotation", TwoHandedRotation);
    v.Field("TwoHandedRotationLerpAmount", TwoHandedRotationLerpAmount);
    v.Field("TwoHandedDropBehavior", TwoHandedDropBehavior);
    v.Field("TwoHandedLookVector", TwoHandedLookVector);
    v.Field("SecondHandLookSpeed", SecondHandLookSpeed);
    v.Field("SecondaryGrabbable", SecondaryGrabbable);
    v.Field("OtherGrabbableMustBeGrabbed", OtherGrabbableMustBeGrabbed);
    v.Field("CollisionSpring", CollisionSpring);
    v.Field("CollisionLinearMotionX", CollisionLinearMotionX);
    v.Field("CollisionLinearMotionY", CollisionLinearMotionY);
    v.Field("CollisionLinearMotionZ", CollisionLinearMotionZ);
    v.Field("CollisionAngularMotionX", CollisionAngularMotionX);
    v.Field("CollisionAngularMotionY", CollisionAngularMotionY);
    v.Field("CollisionAngularMotionZ", CollisionAngularMotionZ);
    v.Field("ApplyCorrectiveForce", ApplyCorrectiveForce);
    v.Field("MoveVelocityForce", MoveVelocityForce);
    v.Field("MoveAngularVelocityForce", MoveAngularVelocityForce);
    v.Field("AddControllerVelocityOnDrop", AddControllerVelocityOnDrop);
    v.Field("GrabPoints", GrabPoints);
}

engine::Rigidbody* Grabbable::rigid() const {
    return rigidBody.Get();
}

Grabber* Grabbable::FlyingToGrabber() const {
    return remotePull_.FlyingToGrabber();
}

// ---------------------------------------------------------------------------------------------
// Creation

void Grabbable::Awake() {
    // The reference comes first because the next call reads the body's starting values through it;
    // in the other order nothing would be saved for a drop to restore.
    UpdateRigidbodyReference();
    SetInitialRigidbodyProperties();

    // Looked up once. While this is null, ForwardInputEvents sends the listeners nothing.
    input = InputBridge::Instance();
    std::vector<GrabbableEvents*> found;
    GetComponents(found);
    listeners.assign(found.begin(), found.end());
    holdersScratch.reserve(4);

    collisions.clear();
    originalParent = transform()->parent();
    validGrabbers.clear();
    originalScale = transform()->parent() != nullptr ? transform()->lossyScale() : transform()->localScale();

    // The component's own pose is kept because a grab may replace it with the grab point's pose,
    // and a drop puts this one back.
    initialHandPose = SelectedHandPose;
    initialCustomHandPose = CustomHandPose;
    initialHandPoseType = handPoseType;

    // Asks for a body on this object, not for rigidBody, which may belong to the parent. An item
    // with a joint counts as not movable even if it has a body, and CheckParentHandModel then
    // accepts a wider gap.
    canBeMoved = GetComponent<Rigidbody>() != nullptr && GetComponent<engine::Joint>() == nullptr;

    // Puts a GrabbableChild that points here on the objects of child colliders. An object that is
    // a Grabbable or already has a GrabbableChild is skipped, so nested items keep their own
    // grabbing, and an object with two colliders gets just one component because the second pass
    // finds the first one's.
    if (MakeChildCollidersGrabbable) {
        std::vector<Collider*> colliders;
        GetComponentsInChildren(colliders);
        for (Collider* collider : colliders) {
            GameObject* owner = collider->gameObject();
            if (owner->GetComponent<Grabbable>() == nullptr &&
                owner->GetComponent<GrabbableChild>() == nullptr) {
                owner->AddComponent<GrabbableChild>()->ParentGrabbable = this;
            }
        }
    }
    // Start point for the jump test in Update, so that the first held frame does not measure from
    // an unset position.
    lastItemPosition = transform()->position();
}

// Prefers a body on this object and falls back to the direct parent's; it looks no higher. With
// neither, rigidBody is null and the item is moved through its transform.
void Grabbable::UpdateRigidbodyReference() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body == nullptr && transform()->parent() != nullptr) {
        body = transform()->parent()->gameObject()->GetComponent<Rigidbody>();
    }
    rigidBody = body;
}

// Saves what a drop or RebuildRigidbody will put back, so it has to run before a hold changes the
// body. Without a body nothing is saved.
void Grabbable::SetInitialRigidbodyProperties() {
    Rigidbody* body = rigidBody.Get();
    if (body == nullptr) {
        return;
    }
    initialMass = body->mass;
    initialDrag = body->drag;
    initialAngularDrag = body->angularDrag;
    usedGravity = body->useGravity;
    // With ForceDisableKinematicOnDrop set this is false even for a kinematic body, so later
    // restores leave the body free to move.
    wasKinematic = body->isKinematic && !ForceDisableKinematicOnDrop;
    initialInterpolation = static_cast<int>(body->interpolation);
    initialCollisionDetection = static_cast<int>(body->collisionDetectionMode);
    body->maxAngularVelocity = cMaxHeldAngularVelocity;
}

// ---------------------------------------------------------------------------------------------
// Grab

void Grabbable::GrabItem(Grabber* grabber) {
    if (grabber == nullptr) {
        engine::Debug::LogWarning("GrabItem called without a grabber; ignored.", this);
        return;
    }
    // Primary makes this hand lead the item, Secondary adds it to an item that allows two hands,
    // and Neither means the old hold could not be cleared and the newcomer is sent away.
    enum class Role { Primary, Secondary, Neither };
    Role role = Role::Primary;
    if (BeingHeld) {
        if (SecondaryGrabBehavior == OtherGrabBehavior::DualGrab) {
            role = Role::Secondary;
        } else {
            // The item changes hands: it is dropped without a throw, so it does not fly off, and
            // gets its parent back. BeingHeld is read again because DropItem leaves it true when
            // holders remain in the list.
            DropItem(false, true);
            role = BeingHeld ? Role::Neither : Role::Primary;
        }
    }

    BeingHeld = true;
    LastGrabTime = Now();

    bool grabberStillHolds = true;
    if (role == Role::Primary) {
        // Ends a pull and forgets old contacts before the new hold is built. Done after the setup,
        // it would overwrite the kinematic flag that the hold may have chosen.
        ResetGrabbing();
        SetupGrabPoint(grabber);

        GrabPoint* point = primaryHand_.grabPointTransform
                               ? primaryHand_.grabPointTransform->gameObject()->GetComponent<GrabPoint>()
                               : nullptr;
        // A grab point brings its own hand pose. Without one the starting pose is set, so that no
        // earlier point's pose lingers.
        if (point != nullptr) {
            CustomHandPose = point->HandPose;
            SelectedHandPose = point->SelectedHandPose;
            handPoseType = point->handPoseType;
        } else {
            SelectedHandPose = initialHandPose;
            CustomHandPose = initialCustomHandPose;
            handPoseType = initialHandPoseType;
        }

        // The hand must be listed before the listeners run, since a listener that drops the item
        // finds its holder through this list.
        AddHeldByGrabber(grabber);

        // An item with UnstickOnGrab may be fixed in place by a joint of its own, which has to go
        // before the hold tries to move it.
        if (GetComponent<UnstickOnGrab>() != nullptr) {
            if (engine::FixedJoint* stuck = GetComponent<engine::FixedJoint>()) {
                engine::Destroy(stuck);
            }
        }

        switch (GrabPhysics) {
            case Tovek::GrabPhysics::PhysicsJoint:
                SetupPhysicsJointGrab(grabber, GrabMechanic);
                break;
            case Tovek::GrabPhysics::Kinematic:
                SetupKinematicGrab(grabber, GrabMechanic);
                break;
            case Tovek::GrabPhysics::FixedJoint:
                SetupFixedJointGrab(grabber, GrabMechanic);
                break;
            case Tovek::GrabPhysics::Velocity:
                SetupVelocityGrab(grabber, GrabMechanic);
                break;
            case Tovek::GrabPhysics::None:
                break;
        }

        // The item may be moving when it is caught; starting from rest keeps that motion out of
        // the hold.
        if (Rigidbody* body = rigidBody.Get(); body != nullptr && !body->isKinematic) {
            SetRigidVelocity(Vector3::zero);
            SetRigidAngularVelocity(Vector3::zero);
        }

        // The Ref can still be tested after the listeners have run, when the hand may be gone. The
        // loop walks a copy, so a change to the list during a call cannot invalidate it.
        const engine::Ref<Grabber> grabberRef(grabber);
        for (const engine::Ref<GrabbableEvents>& listener : std::vector(listeners)) {
            if (GrabbableEvents* events = listener.Get()) {
                events->OnGrab(grabber);
            }
        }

        // A listener may have let go already (a grab that acts as a click): the hand is empty
        // again and its model back in place, so the rest of the grab must not touch it.
        grabberStillHolds = grabberRef && grabberRef->HeldGrabbable == this;
        if (grabberStillHolds) {
            CheckParentHandModel(grabber);
            // Comes after CheckParentHandModel, which parents the graphics as well, so that the
            // hand ends at the grabber's stored offset on the grab point.
            if (GrabMechanic == Tovek::GrabMechanic::Precise && SnapHandModel &&
                primaryHand_.grabPointTransform) {
                PlaceHandGraphicsOnGrabPoint(grabber, primaryHand_.grabPointTransform.Get());
            }
            SubscribeToMoveEvents();
        }
    } else if (role == Role::Secondary) {
        // The second hand gets its own grab point and target, and the first hand's hold and pose
        // stay as they are. The listeners get no OnGrab for it.
        secondaryHand_.grabPointTransform = GetClosestGrabPoint(grabber);
        AddHeldByGrabber(grabber);

        Transform* secondary = grabTransformSecondary();
        secondary->SetParent(grabber->transform());
        // In Precise mode the target starts at the item's present pose and, as a child of the
        // hand, carries it along, so the second grip keeps the offset at which it began.
        if (GrabMechanic == Tovek::GrabMechanic::Precise) {
            secondary->SetPositionAndRotation(transform()->position(), transform()->rotation());
        } else {
            secondary->SetLocalEulerAngles(Vector3::zero);
            secondary->SetLocalPosition(GrabPositionOffset());
        }
        CheckParentHandModel(grabber);
        // CheckParentHandModel hangs the graphics on the first hand's grab point when there is
        // one. This moves them on to the second hand's own point, so the order matters.
        if (GrabMechanic == Tovek::GrabMechanic::Precise && SnapHandModel &&
            secondaryHand_.grabPointTransform) {
            PlaceHandGraphicsOnGrabPoint(grabber, secondaryHand_.grabPointTransform.Get());
        }
    } else if (grabber->HeldGrabbable == this) {
        // The caller already counts the item as held; without this it could never let go.
        grabber->DidDrop();
        grabberStillHolds = false;
    }

    // Skipped when a listener or the Neither case has emptied the hand, so that an empty hand is
    // not hidden.
    if (HideHandGraphics && grabberStillHolds) {
        grabber->HideHandGraphics();
    }
    journeyLength = Vector3::Distance(GetGrabPosition(), grabber->transform()->position());
}

// Parents first and sets the local pose afterwards, because the offsets are relative to the grab
// point; set under the old parent they would be applied in the wrong space. A hand without
// graphics is left alone.
void Grabbable::PlaceHandGraphicsOnGrabPoint(Grabber* grabber, Transform* grabPoint) {
    Transform* hands = grabber->HandsGraphics.Get();
    if (hands == nullptr) {
        return;
    }
    hands->SetParent(grabPoint);
    hands->SetLocalPosition(grabber->handsGraphicsGrabberOffset());
    hands->SetLocalEulerAngles(grabber->handsGraphicsGrabberOffsetRotation());
}

// Adds a hand at the end and at most once, so the list keeps the order of grabbing, which decides
// who is primary. heldByGrabbersMade tells an item that never had a list from one whose list is
// empty.
void Grabbable::AddHeldByGrabber(Grabber* grabber) {
    heldByGrabbersMade = true;
    for (const engine::Ref<Grabber>& held : heldByGrabbers) {
        if (held == grabber) {
            return;
        }
    }
    heldByGrabbers.emplace_back(grabber);
}

void Grabbable::RemoveHeldByGrabber(Grabber* grabber) {
    // With no list yet there is nobody to remove. The call only marks the list as made, so later
    // drops take the full path.
    if (!heldByGrabbersMade) {
        heldByGrabbersMade = true;
        return;
    }
    for (auto it = heldByGrabbers.begin(); it != heldByGrabbers.end(); ++it) {
        if (*it == grabber) {
            heldByGrabbers.erase(it);
            break;
        }
    }
    // At most one stale holder (one that holds something else now, or is gone) per call.
    for (size_t i = heldByGrabbers.size(); i-- > 0;) {
        Grabber* held = heldByGrabbers[i].Get();
        if (held == nullptr || held->HeldGrabbable != this) {
            heldByGrabbers.erase(heldByGrabbers.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Drop

void Grabbable::DropItem(Grabber* grabber) {
    // The usual way to let go: the hand's motion becomes a throw where the settings allow it, and
    // the item returns to its original parent.
    DropItem(grabber, true, true);
}

void Grabbable::DropItem(bool applyVelocity, bool resetParent) {
    // With no valid holder this passes null, which the full DropItem still treats as the primary
    // hand.
    DropItem(GetPrimaryGrabber(), applyVelocity, resetParent);
}

void Grabbable::DropItem(Grabber* grabber, bool applyVelocity, bool resetParent) {
    // No hand was ever listed, so there is no hold to undo and clearing the flag is enough.
    if (!heldByGrabbersMade) {
        BeingHeld = false;
        return;
    }
    // The listeners run before the throw and may destroy the hand, so the throw reads it through
    // this Ref.
    const engine::Ref<Grabber> grabberRef(grabber);
    // Null matches here when no listed hand still holds the item, as both sides are then null. A
    // drop without a hand therefore still restores the body and tells the listeners.
    if (grabber == GetPrimaryGrabber()) {
        // Asked before RemoveHeldByGrabber, which would shrink a list of two to one and turn the
        // answer to false.
        const bool twoHands = BeingHeldWithTwoHands();
        if (resetParent) {
            ResetParent();
        }
        // The joint is released before the body is restored and thrown, since one still attached
        // would hold the item back.
        hold_.ReleaseJoint();
        if (GrabPhysics == Tovek::GrabPhysics::FixedJoint && grabber != nullptr) {
            if (engine::FixedJoint* joint = grabber->GetComponent<engine::FixedJoint>()) {
                engine::Destroy(joint);
            }
        }
        if (grabber != nullptr) {
            grabber->DidDrop();
        }
        UnsubscribeFromMoveEvents();
        primaryHand_.grabPointTransform = nullptr;
        hold_.ClearSecondaryLookAt();
        RemoveHeldByGrabber(grabber);
        didParentHands = false;

        if (twoHands) {
            // Transfer gives the item to the remaining hand, now first in the list. That hand
            // drops the item and grabs it again, which makes it the primary with a fresh target
            // and grab point. The pose of its graphics is stored beforehand and put back
            // afterwards, so a Precise hand model stays where it gripped.
            if (TwoHandedDropBehavior == TwoHandedDropMechanic::Transfer && !heldByGrabbers.empty()) {
                Grabber* other = heldByGrabbers[0].Get();
                if (other != nullptr) {
                    Transform* hands = other->HandsGraphics.Get();
                    Vector3 handPosition;
                    Vector3 handEuler;
                    if (hands != nullptr) {
                        Transform* handParent = hands->parent();
                        // Parenting to the item for a moment turns the hand's pose into item
                        // space, so it remains right even if the item moves before the pose is put
                        // back.
                        hands->SetParent(transform());
                        handPosition = hands->localPosition();
                        handEuler = hands->localEulerAngles();
                        hands->SetParent(handParent);
                    }
                    const engine::Ref<Grabber> otherRef(other);
                    DropItem(other);
                    if (otherRef) {
                        otherRef->GrabGrabbable(this);
                    }
                    hands = otherRef ? otherRef->HandsGraphics.Get() : nullptr;
                    if (hands != nullptr && ParentHandModel && GrabMechanic == Tovek::GrabMechanic::Precise) {
                        Transform* handParent = hands->parent();
                        hands->SetParent(transform());
                        hands->SetLocalPosition(handPosition);
                        hands->SetLocalEulerAngles(handEuler);
                        hands->SetParent(handParent);
                    }
                }
                // The nested drop has already restored the body and told the listeners. Going on
                // would repeat that on an item that is held again.
                BeingHeld = !heldByGrabbers.empty();
                return;
            }
            // Drop empties the other hand as well. If that hand holds SecondaryGrabbable, that
            // item is let go without a throw and without a parent reset; otherwise the remaining
            // hand drops this item.
            if (TwoHandedDropBehavior == TwoHandedDropMechanic::Drop) {
                if (SecondaryGrabbable && SecondaryGrabbable->BeingHeld) {
                    SecondaryGrabbable->DropItem(false, false);
                } else if (!heldByGrabbers.empty()) {
                    DropItem(heldByGrabbers[0].Get());
                }
            }
        }

        BeingHeld = false;
        LastDropTime = Now();

        // Must come before the throw: SetRigidVelocity ignores a kinematic body, so a hold that
        // made the body kinematic would otherwise lose it. With GrabPhysics None the saved values
        // are not written back.
        Rigidbody* body = rigidBody.Get();
        if (body != nullptr && GrabPhysics != Tovek::GrabPhysics::None) {
            body->isKinematic = wasKinematic;
            body->useGravity = usedGravity;
            body->interpolation = static_cast<engine::RigidbodyInterpolation>(initialInterpolation);
            body->collisionDetectionMode = static_cast<CollisionDetectionMode>(initialCollisionDetection);
        }
        // Follows the restore so that it has the last word, and applies to GrabPhysics None too.
        // The constraints are lifted because a frozen body would stay in place even when it is no
        // longer kinematic.
        if (ForceDisableKinematicOnDrop && body != nullptr) {
            body->isKinematic = false;
            if (engine::Has(body->constraints, engine::RigidbodyConstraints::FreezeAll)) {
                body->constraints = engine::RigidbodyConstraints::None;
            }
        }

        for (const engine::Ref<GrabbableEvents>& listener : std::vector(listeners)) {
            if (GrabbableEvents* events = listener.Get()) {
                events->OnRelease();
            }
        }

        // Reset only after the listeners have run, so that OnRelease still sees the pose of the
        // hold that is ending.
        SelectedHandPose = initialHandPose;
        CustomHandPose = initialCustomHandPose;
        handPoseType = initialHandPoseType;

        Grabber* thrower = grabberRef.Get();
        // The throw adds the velocity of the hand's own body to the averaged one: (1, 0, 0) plus
        // (0, 0, 2) gives (1, 0, 2), which Release then scales. An item that a listener has
        // switched off gets no throw.
        if (rigidBody && applyVelocity && thrower != nullptr && AddControllerVelocityOnDrop &&
            GrabPhysics != Tovek::GrabPhysics::None) {
            Vector3 velocity = thrower->GetGrabberAveragedVelocity();
            Vector3 angularVelocity = thrower->GetGrabberAveragedAngularVelocity();
            if (Rigidbody* hand = thrower->grabberBody()) {
                velocity = velocity + hand->velocity();
                angularVelocity = angularVelocity + hand->angularVelocity();
            }
            if (gameObject()->activeInHierarchy()) {
                Release(velocity, angularVelocity);
            }
        }
    } else if (heldByGrabbers.size() > 1) {
        // A hand other than the primary lets go. The first hand keeps the item, so the body, the
        // pose and the listeners are left alone and only this hand's entry and the second grab
        // point are cleared.
        if (grabber != nullptr) {
            grabber->DidDrop();
        }
        RemoveHeldByGrabber(grabber);
        secondaryHand_.grabPointTransform = nullptr;
    }
    // Follows the list instead of being set to false, because a holder may remain or a listener
    // may have grabbed the item again.
    BeingHeld = !heldByGrabbers.empty();
}

// Only the linear part is scaled by ThrowForceMultiplier; the spin passes through unchanged. With
// a multiplier of 2, (1, 0, 2) becomes (2, 0, 4). If either vector is not finite, neither is
// applied and the item keeps the velocity it has.
void Grabbable::Release(const Vector3& velocity, const Vector3& angularVelocity) {
    const Vector3 thrown = velocity * ThrowForceMultiplier;
    // All six components: a NaN anywhere would poison the simulation.
    if (!thrown.IsFinite() || !angularVelocity.IsFinite()) {
        engine::Debug::LogWarning("Throw velocity is not finite; the item is dropped without it.", this);
        return;
    }
    SetRigidVelocity(thrown);
    SetRigidAngularVelocity(angularVelocity);
}

// Does nothing for a kinematic body, which is not driven by velocity, or when there is no body.
void Grabbable::SetRigidVelocity(const Vector3& velocity) {
    if (Rigidbody* body = rigidBody.Get(); body != nullptr && !body->isKinematic) {
        body->SetVelocity(velocity);
    }
}

void Grabbable::SetRigidAngularVelocity(const Vector3& angularVelocity) {
    if (Rigidbody* body = rigidBody.Get(); body != nullptr && !body->isKinematic) {
        body->SetAngularVelocity(angularVelocity);
    }
}

// Readies the item for a new hold or pull. It leaves the holder list and BeingHeld alone, so it is
// no substitute for a drop.
void Grabbable::ResetGrabbing() {
    if (Rigidbody* body = rigidBody.Get()) {
        body->isKinematic = wasKinematic;
    }
    remotePull_.Clear();
    collisions.clear();
}

// ---------------------------------------------------------------------------------------------
// Per frame and per physics step

void Grabbable::Update() {
    // Timers and lastItemPosition stand still while the item is free.
    if (!BeingHeld) {
        return;
    }
    if (!heldByGrabbersMade) {
        DropItem(nullptr, true, true);
        return;
    }
    PruneInvalidCollision();
    cachedPrimaryGrabber = GetPrimaryGrabber();

    // The two timers differ in kind: _lastNoCollisionSeconds is a duration that grows while
    // nothing is touched, and _lastCollisionSeconds is the moment of the last contact, which
    // RecentlyCollided compares with the present.
    if (collisions.empty()) {
        _lastNoCollisionSeconds += Time::deltaTime();
    } else {
        _lastCollisionSeconds = Now();
        _lastNoCollisionSeconds = 0.0f;
    }

    const Vector3 position = transform()->position();
    // lastItemPosition dates from the last held frame, so an item that has travelled while free
    // also counts as jumped in its first held frame.
    if (Vector3::Distance(position, lastItemPosition) > cJumpDistance) {
        lastJumpTime = Now();
    }
    recentlyJumped = Now() - lastJumpTime < cJumpSuspendSeconds;

    // A hook may drop or regrab the item, so walk a copy and stop once a hand lets go.
    holdersScratch.assign(heldByGrabbers.begin(), heldByGrabbers.end());
    Grabber* primary = GetPrimaryGrabber();
    for (const engine::Ref<Grabber>& holder : holdersScratch) {
        Grabber* grabber = holder.Get();
        // A hand that now holds something else may still be listed; it must not break or steer
        // this hold.
        if (grabber == nullptr || grabber->HeldGrabbable != this) {
            continue;
        }
        // A BreakDistance of zero or less turns the check off. At 0.5, a hand 0.6 from its grab
        // point drops the item and one exactly 0.5 away keeps it.
        if (!recentlyJumped && BreakDistance > 0.0f) {
            // A second hand holds the item at its own grab point, not at the primary one.
            Vector3 from = GetGrabPosition();
            if (grabber != primary) {
                from = secondaryHand_.grabPointTransform ? secondaryHand_.grabPointTransform->position()
                                                         : position;
            }
            if (Vector3::Distance(from, grabber->transform()->position()) > BreakDistance) {
                engine::Debug::Log("Break Distance Exceeded. Dropping item.", this);
                DropItem(grabber, true, true);
                break;
            }
        }
        // Lets go once the required item is no longer held. This applies only to items with a
        // ConfigurableJoint, while IsGrabbable applies the requirement to new grabs of any item.
        if (OtherGrabbableMustBeGrabbed && !OtherGrabbableMustBeGrabbed->BeingHeld &&
            GetComponent<engine::ConfigurableJoint>() != nullptr) {
            DropItem(grabber, true, true);
            break;
        }
        ForwardInputEvents(grabber);
        // The hooks may have dropped the item or destroyed the hand, so the hand is tested again
        // through its Ref before the loop goes on.
        if (!holder || holder->HeldGrabbable != this || !BeingHeld) {
            break;
        }
    }

    // In Snap mode CheckParentHandModel waits until hand and grab point are close, so it is tried
    // each frame until didParentHands is set.
    if (ParentHandModel && !didParentHands) {
        CheckParentHandModel(GetPrimaryGrabber());
    }
    if (TwoHandedRotation == TwoHandedRotationType::LookAtSecondary &&
        GrabPhysics == Tovek::GrabPhysics::PhysicsJoint) {
        hold_.UpdateSecondaryLookAt();
    }
    // Stored last, so that a move made during this frame, such as a parent reset, is not taken for
    // a jump in the next.
    lastItemPosition = transform()->position();
}

void Grabbable::ForwardInputEvents(Grabber* grabber) {
    InputBridge* bridge = input.Get();
    if (listeners.empty() || grabber->HandSide == ControllerHand::None || bridge == nullptr) {
        return;
    }
    // One snapshot per call, so the listeners react to the same input. Grip and trigger values go
    // out every time, the other calls only when their flag is set.
    const HandControls hand = bridge->GetHandControls(grabber->HandSide);
    for (const engine::Ref<GrabbableEvents>& listener : listeners) {
        GrabbableEvents* events = listener.Get();
        if (events == nullptr) {
            continue;
        }
        events->OnGrip(hand.grip);
        events->OnTrigger(hand.trigger);
        if (hand.triggerUp) {
            events->OnTriggerUp();
        }
        if (hand.triggerDown) {
            events->OnTriggerDown();
        }
        if (hand.button1) {
            events->OnButton1();
        }
        if (hand.button1Down) {
            events->OnButton1Down();
        }
        if (hand.button1Up) {
            events->OnButton1Up();
        }
        if (hand.button2) {
            events->OnButton2();
        }
        if (hand.button2Down) {
            events->OnButton2Down();
        }
        if (hand.button2Up) {
            events->OnButton2Up();
        }
    }
}

// A collider that was destroyed or switched off may never report an exit, so it is weeded out
// here. One is removed per call; any others go in the following frames.
void Grabbable::PruneInvalidCollision() {
    for (auto it = collisions.begin(); it != collisions.end(); ++it) {
        Collider* collider = it->Get();
        if (collider == nullptr || !collider->enabled() || !collider->gameObject()->activeInHierarchy()) {
            collisions.erase(it);
            return;
        }
    }
}

void Grabbable::FixedUpdate() {
    // Comes before the held check because a pulled item need not be in a hand yet. If this step
    // ends in a grab, the switch below already drives the new hold.
    if (remotePull_.RemoteGrabbing()) {
        UpdateRemoteGrab();
    }
    if (!BeingHeld) {
        return;
    }
    // Contacts are gathered anew for each physics step, and the collision callbacks add the
    // colliders that are still touching.
    collisions.clear();
    switch (GrabPhysics) {
        case Tovek::GrabPhysics::PhysicsJoint:
            UpdatePhysicsJoints();
            break;
        case Tovek::GrabPhysics::Kinematic:
            UpdateKinematicPhysics();
            break;
        case Tovek::GrabPhysics::FixedJoint:
            UpdateFixedJoints();
            break;
        case Tovek::GrabPhysics::Velocity:
            UpdateVelocityPhysics();
            break;
        case Tovek::GrabPhysics::None:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Contacts

void Grabbable::OnCollisionEnter(const engine::Collision& collision) {
    // A collider is listed only once, so that the single erase on exit clears it.
    if (!BeingHeld || !IsValidCollision(collision)) {
        return;
    }
    Collider* collider = collision.collider();
    if (std::find(collisions.begin(), collisions.end(), engine::Ref<Collider>(collider)) ==
        collisions.end()) {
        collisions.emplace_back(collider);
    }
}

void Grabbable::OnCollisionStay(const engine::Collision& collision) {
    // Picks up contacts that began before the hold or that FixedUpdate has just cleared, for which
    // no new enter call comes.
    for (const engine::ContactPoint& contact : collision.contacts()) {
        Collider* other = contact.otherCollider();
        if (BeingHeld && other != nullptr && IsValidCollision(other) &&
            std::find(collisions.begin(), collisions.end(), engine::Ref<Collider>(other)) ==
                collisions.end()) {
            collisions.emplace_back(other);
        }
    }
}

void Grabbable::OnCollisionExit(const engine::Collision& collision) {
    // Not limited to held items, so a contact that ends after a drop still leaves the list.
    const engine::Ref<Collider> collider(collision.collider());
    auto it = std::find(collisions.begin(), collisions.end(), collider);
    if (it != collisions.end()) {
        collisions.erase(it);
    }
}

bool Grabbable::IsValidCollision(const engine::Collision& collision) {
    return IsValidCollision(collision.collider());
}

bool Grabbable::IsValidCollision(const Collider* collider) {
    if (collider == nullptr) {
        return false;
    }
    const GameObject* owner = collider->gameObject();
    // The words match anywhere in the name and with their case: PistolClip is ignored, clipboard
    // is not. Objects with a CharacterController are refused as well, so walking into the item
    // does not count as a contact.
    const std::string& name = owner->name();
    for (std::string_view word : {"Projectile", "Bullet", "Clip", "Joint"}) {
        if (name.find(word) != std::string::npos) {
            return false;
        }
    }
    return owner->GetComponent<engine::CharacterController>() == nullptr;
}

// ---------------------------------------------------------------------------------------------
// Queries

Grabber* Grabbable::GetPrimaryGrabber() {
    // Takes the first listed hand that still holds this item, so when that hand leaves the next
    // one becomes primary. Stale entries are skipped, not removed.
    for (const engine::Ref<Grabber>& held : heldByGrabbers) {
        if (Grabber* grabber = held.Get(); grabber != nullptr && grabber->HeldGrabbable == this) {
            return grabber;
        }
    }
    return nullptr;
}

bool Grabbable::BeingHeldWithTwoHands() const {
    // Two cases count: two hands on this item, or one on it and one on its SecondaryGrabbable. The
    // second case does not need the DualGrab setting.
    if (heldByGrabbers.size() > 1 && SecondaryGrabBehavior == OtherGrabBehavior::DualGrab) {
        return true;
    }
    return BeingHeld && SecondaryGrabbable && SecondaryGrabbable->BeingHeld;
}

bool Grabbable::IsGrabbable() {
    if (!isActiveAndEnabled()) {
        return false;
    }
    // A held item refuses more hands with None, and also with DualGrab if there is a
    // SecondaryGrabbable. Otherwise the grab may go through, and GrabItem adds the hand or takes
    // the item from the first one.
    if (BeingHeld && (SecondaryGrabBehavior == OtherGrabBehavior::None ||
                      (SecondaryGrabBehavior == OtherGrabBehavior::DualGrab && SecondaryGrabbable))) {
        return false;
    }
    return !OtherGrabbableMustBeGrabbed || OtherGrabbableMustBeGrabbed->BeingHeld;
}

void Grabbable::AddValidGrabber(Grabber* grabber) {
    // Duplicates are kept out so that the single erase in RemoveValidGrabber really removes the
    // hand.
    if (std::find(validGrabbers.begin(), validGrabbers.end(), engine::Ref<Grabber>(grabber)) ==
        validGrabbers.end()) {
        validGrabbers.emplace_back(grabber);
    }
}

void Grabbable::RemoveValidGrabber(Grabber* grabber) {
    auto it = std::find(validGrabbers.begin(), validGrabbers.end(), engine::Ref<Grabber>(grabber));
    if (it != validGrabbers.end()) {
        validGrabbers.erase(it);
    }
}

Grabber* Grabbable::GetClosestGrabber() {
    Grabber* closest = nullptr;
    float best = cClosestSearchStart;
    const Vector3 from = GetGrabPosition();
    for (const engine::Ref<Grabber>& entry : validGrabbers) {
        Grabber* grabber = entry.Get();
        if (grabber == nullptr) {
            continue;
        }
        const float distance = Vector3::Distance(grabber->transform()->position(), from);
        // The test is strict, so of two hands equally near the one listed first wins.
        if (distance < best) {
            best = distance;
            closest = grabber;
        }
    }
    return closest;
}

bool Grabbable::RecentlyCollided() const {
    // FixedUpdate empties the contact list, so the list alone would say no between steps; the time
    // of the last contact bridges that gap.
    return Now() - _lastCollisionSeconds <= cRecentContactSeconds || !collisions.empty();
}

void Grabbable::RequestSpringTime(float seconds) {
    // Stores an end time, and a shorter request never cuts a longer one: 2 seconds asked at time
    // 10 gives 12, and 0.5 asked at 11 gives 11.5, which leaves 12.
    _requestSpringTime = std::max(_requestSpringTime, Now() + seconds);
}

ControllerHand Grabbable::GetControllerHand(const Grabber* grabber) const {
    return grabber != nullptr ? grabber->HandSide : ControllerHand::None;
}

TovekPlayerController* Grabbable::GetTovekPlayerController() {
    if (TovekPlayerController* cached = playerController.Get()) {
        return cached;
    }
    TovekPlayerController* found = nullptr;
    if (GameObject* player = GameObject::FindWithTag("Player")) {
        found = player->GetComponentInChildren<TovekPlayerController>();
    } else if (world() != nullptr) {
        // The world-wide search is used only when no object is tagged Player. A tagged object
        // without a controller gives null, and the next call searches again.
        found = world()->FindObjectOfType<TovekPlayerController>();
    }
    playerController = found;
    return found;
}

// ---------------------------------------------------------------------------------------------
// Body and hierarchy

void Grabbable::ResetScale() {
    transform()->SetLocalScale(originalScale);
}

void Grabbable::ResetParent() {
    transform()->SetParent(originalParent.Get());
}

void Grabbable::UpdateOriginalParent() {
    // Needed when the item is moved to a new parent for good; otherwise a drop would send it back
    // to the parent recorded earlier.
    originalParent = transform()->parent();
}

void Grabbable::UpdateOriginalParent(Transform* parent) {
    originalParent = parent;
}

void Grabbable::SetSecondaryGrabbable(Grabbable* grabbable) {
    SecondaryGrabbable = grabbable;
}

void Grabbable::DestroyRigidbody() {
    if (Rigidbody* body = rigidBody.Get()) {
        engine::Destroy(body);
    }
}

void Grabbable::RebuildRigidbody() {
    // A live body is reused and a missing one added. Either way it gets the saved starting values,
    // so changes made to the body since then are lost.
    Rigidbody* body = rigidBody.Get();
    if (body == nullptr) {
        body = gameObject()->AddComponent<Rigidbody>();
        rigidBody = body;
    }
    if (body == nullptr) {
        return;
    }
    body->mass = initialMass;
    body->drag = initialDrag;
    body->angularDrag = initialAngularDrag;
    body->useGravity = usedGravity;
    body->isKinematic = wasKinematic;
    body->interpolation = static_cast<engine::RigidbodyInterpolation>(initialInterpolation);
    body->collisionDetectionMode = static_cast<CollisionDetectionMode>(initialCollisionDetection);
    body->maxAngularVelocity = cMaxHeldAngularVelocity;
}

void Grabbable::OnDestroy() {
    // The hand has to be freed, but an item that is going away needs no throw and no parent.
    // During shutdown the drop is left out, as the hands may be going away too.
    if (BeingHeld && !applicationQuitting) {
        DropItem(false, false);
    }
    UnsubscribeFromMoveEvents();
    // A grab parents the target to the hand, where it would outlive the item. One that is still
    // under the item goes with it.
    for (const GrabbableHand* hand : {&primaryHand_, &secondaryHand_}) {
        if (Transform* grabTarget = hand->grabTransform.Get();
            grabTarget != nullptr && grabTarget->parent() != transform()) {
            engine::Destroy(grabTarget->gameObject());
        }
    }
}

void Grabbable::OnApplicationQuit() {
    applicationQuitting = true;
}

// ---------------------------------------------------------------------------------------------
// Grab points and hand targets

Transform* Grabbable::grabTransform() {
    // Made on first use, and again if the old one was destroyed along with the hand it hung on.
    // Until a grab moves it, it has the item's own pose.
    if (Transform* existing = primaryHand_.grabTransform.Get()) {
        return existing;
    }
    GameObject* made = GameObject::Create("Grab Transform " + gameObject()->name());
    made->hideFlags = 1;
    made->transform()->SetParent(transform(), false);
    made->transform()->SetLocalPositionAndRotation(Vector3::zero, Quaternion::identity);
    primaryHand_.grabTransform = made->transform();
    return made->transform();
}

Transform* Grabbable::grabTransformSecondary() {
    if (Transform* existing = secondaryHand_.grabTransform.Get()) {
        return existing;
    }
    GameObject* made = GameObject::Create("Grab Transform Secondary");
    made->hideFlags = 1;
    made->transform()->SetParent(transform(), false);
    made->transform()->SetLocalPosition(Vector3::zero);
    secondaryHand_.grabTransform = made->transform();
    return made->transform();
}

Transform* Grabbable::GetClosestGrabPoint(Grabber* grabber) {
    if (grabber == nullptr) {
        return nullptr;
    }
    // Mirrored points are made when a left hand first asks, before the loop starts, because adding
    // to GrabPoints during the loop could invalidate it.
    if (grabber->HandSide == ControllerHand::Left && !invertedGrabPointsAdded) {
        SetupInvertedGrabPoints();
    }
    if (GrabPoints.empty()) {
        return nullptr;
    }
    Transform* best = nullptr;
    float bestDistance = cClosestSearchStart;
    float bestAngle = 360.0f;
    const Vector3 hand = grabber->transform()->position();
    const Quaternion handRotation = grabber->transform()->rotation();
    for (const engine::Ref<Transform>& entry : GrabPoints) {
        Transform* point = entry.Get();
        if (point == nullptr) {
            continue;
        }
        const float distance = Vector3::Distance(point->position(), hand);
        if (distance > bestDistance) {
            continue;
        }
        const GrabPoint* settings = point->gameObject()->GetComponent<GrabPoint>();
        // A plain transform has no rules for side or angle, so being nearest is enough. bestAngle
        // stays as it was for the points that follow.
        if (settings == nullptr) {
            best = point;
            bestDistance = distance;
            continue;
        }
        if ((grabber->HandSide == ControllerHand::Right && !settings->RightHandIsValid) ||
            (grabber->HandSide == ControllerHand::Left && !settings->LeftHandIsValid)) {
            continue;
        }
        const float angle = FloatAngle(handRotation, point->rotation());
        if (angle > settings->MaxDegreeDifferenceAllowed) {
            continue;
        }
        // A nearer point must also fit the hand's rotation at least as well as the best so far.
        // With the best at 30 degrees, a nearer one at 40 is passed over unless its limit is 360,
        // which exempts it from the comparison.
        if (angle <= bestAngle || settings->MaxDegreeDifferenceAllowed == 360.0f) {
            best = point;
            bestDistance = distance;
            bestAngle = angle;
        }
    }
    return best;
}

void Grabbable::SetupInvertedGrabPoints() {
    // Only the points present now: the mirrors appended below are left-hand only anyway.
    const size_t authored = GrabPoints.size();
    for (size_t i = 0; i < authored; ++i) {
        Transform* point = GrabPoints[i].Get();
        GrabPoint* settings = point != nullptr ? point->gameObject()->GetComponent<GrabPoint>() : nullptr;
        if (settings == nullptr || !settings->InvertLeftHand || !settings->LeftHandIsValid ||
            !settings->RightHandIsValid) {
            continue;
        }
        if (GrabPoint* mirror = settings->SetupMirroredGrabPoint()) {
            GrabPoints.emplace_back(mirror->transform());
        }
    }
    // Set even when no mirror was made, so that the points are gone through only once.
    invertedGrabPointsAdded = true;
}

void Grabbable::SetupGrabPoint(Grabber* grabber) {
    primaryHand_.grabPointTransform = GetClosestGrabPoint(grabber);
    secondaryHand_.grabPointTransform = nullptr;
    ActiveGrabPoint = primaryHand_.grabPointTransform
                          ? primaryHand_.grabPointTransform->gameObject()->GetComponent<GrabPoint>()
                          : nullptr;

    Transform* target = grabTransform();
    target->SetParent(grabber->transform());
    // The hand is turned before a Precise target takes the item's pose. Turned afterwards, it
    // would swing the target, its child, away from the item.
    ApplyGrabberLocalRotation(grabber, GrabRotationOffset(), false);
    if (GrabMechanic == Tovek::GrabMechanic::Precise) {
        target->SetPositionAndRotation(transform()->position(), transform()->rotation());
    } else {
        target->SetLocalEulerAngles(Vector3::zero);
        // The negated offset lets the grab point fall on the hand: a point at (0, 0.1, 0) in the
        // item puts the target at (0, -0.1, 0) under the hand.
        target->SetLocalPosition(-GrabPositionOffset());
    }
}

Vector3 Grabbable::GetGrabPosition() {
    return primaryHand_.grabPointTransform ? primaryHand_.grabPointTransform->position()
                                           : transform()->position();
}

Vector3 Grabbable::GrabPositionOffset() const {
    return primaryHand_.grabPointTransform ? primaryHand_.grabPointTransform->localPosition() : Vector3::zero;
}

Vector3 Grabbable::GrabRotationOffset() const {
    return primaryHand_.grabPointTransform ? primaryHand_.grabPointTransform->localEulerAngles()
                                           : Vector3::zero;
}

// Gives the place for the item's origin at which the grab point meets the hand. With the hand at
// (1, 1, 0), the item at zero and the point at (0, 0.2, 0), that is (1, 0.8, 0). The offset is in
// world space, so it changes as the item turns.
Vector3 Grabbable::GetGrabberWithGrabPointOffset(Grabber* grabber, Transform* grabPoint) {
    if (grabber == nullptr) {
        return Vector3::zero;
    }
    const Vector3 hand = grabber->transform()->position();
    if (grabPoint == nullptr) {
        return hand;
    }
    return hand - (grabPoint->position() - transform()->position());
}

Quaternion Grabbable::GetGrabberWithOffsetWorldRotation(Grabber* grabber) {
    // The grab point's rotation is not added here, because SetupGrabPoint has already turned the
    // hand itself by its inverse.
    return grabber != nullptr ? grabber->transform()->rotation() : Quaternion::identity;
}

Vector3 Grabbable::GetGrabberVector3(Grabber* grabber, bool isSecondary) {
    // Snap works the position out afresh from hand and grab point. Precise reads the target that
    // rides on the hand, which preserves the offset from the moment of the grab.
    if (GrabMechanic == Tovek::GrabMechanic::Snap) {
        return GetGrabberWithGrabPointOffset(grabber, Hand(isSecondary).grabPointTransform.Get());
    }
    return (isSecondary ? grabTransformSecondary() : grabTransform())->position();
}

Quaternion Grabbable::GetGrabberQuaternion(Grabber* grabber, bool isSecondary) {
    if (GrabMechanic == Tovek::GrabMechanic::Snap) {
        return GetGrabberWithOffsetWorldRotation(grabber);
    }
    return (isSecondary ? grabTransformSecondary() : grabTransform())->rotation();
}

void Grabbable::ApplyGrabberLocalRotation(Grabber* grabber, const Vector3& eulerDegrees, bool smooth) {
    if (grabber == nullptr) {
        return;
    }
    // With the inverse on the hand, an item that copies the hand's rotation has its grab point
    // lined up with the hand's parent: a point turned by 90 degrees turns the hand by -90.
    const Quaternion target = Quaternion::Inverse(Quaternion::Euler(eulerDegrees));
    Transform* hand = grabber->transform();
    if (smooth) {
        hand->SetLocalRotation(
            Quaternion::Slerp(hand->localRotation(), target, Time::deltaTime() * cGrabberRotationRate));
    } else {
        hand->SetLocalRotation(target);
    }
}

// ---------------------------------------------------------------------------------------------
// Holds (how the item follows the hand is GrabbableHold's)

void Grabbable::SetupPhysicsJointGrab(Grabber* grabber, Tovek::GrabMechanic mechanic) {
    hold_.SetupPhysicsJointGrab(grabber, mechanic);
}

void Grabbable::SetupKinematicGrab(Grabber* grabber, Tovek::GrabMechanic mechanic) {
    hold_.SetupKinematicGrab(grabber, mechanic);
}

void Grabbable::SetupFixedJointGrab(Grabber* grabber, Tovek::GrabMechanic mechanic) {
    hold_.SetupFixedJointGrab(grabber, mechanic);
}

void Grabbable::SetupVelocityGrab(Grabber* grabber, Tovek::GrabMechanic mechanic) {
    hold_.SetupVelocityGrab(grabber, mechanic);
}

void Grabbable::UpdatePhysicsJoints() {
    // FixedUpdate picks the update by GrabPhysics, just as GrabItem picks the setup. Changing
    // GrabPhysics during a hold would run an update whose setup never took place.
    hold_.UpdatePhysicsJoints();
}

void Grabbable::UpdateFixedJoints() {
    hold_.UpdateFixedJoints();
}

void Grabbable::UpdateKinematicPhysics() {
    hold_.UpdateKinematicPhysics();
}

void Grabbable::UpdateVelocityPhysics() {
    hold_.UpdateVelocityPhysics();
}

Vector3 Grabbable::GetGrabbersAveragedPosition() {
    return hold_.GetGrabbersAveragedPosition();
}

Quaternion Grabbable::GetGrabbersAveragedRotation() {
    return hold_.GetGrabbersAveragedRotation();
}

// The body moves that the holds and the pulls share.
void Grabbable::MoveItemTo(const Vector3& position) {
    // A body is moved through physics, so that the step can take the motion into account; without
    // one the transform is set directly.
    if (Rigidbody* body = rigidBody.Get()) {
        body->MovePosition(position);
    } else {
        transform()->SetPosition(position);
    }
}

void Grabbable::RotateItemTo(const Quaternion& rotation) {
    if (Rigidbody* body = rigidBody.Get()) {
        body->MoveRotation(rotation);
    } else {
        transform()->SetRotation(rotation);
    }
}

// ---------------------------------------------------------------------------------------------
// Hand model parenting

void Grabbable::CheckParentHandModel(Grabber* grabber) {
    if (!ParentHandModel || grabber == nullptr) {
        return;
    }
    // A Precise hand stays where it gripped, so it is parented at once. A Snap hand waits until
    // the item has arrived, or its model would jump to a point still on its way.
    if (GrabMechanic == Tovek::GrabMechanic::Precise) {
        parentHandGraphics(grabber);
        return;
    }
    const float distance = Vector3::Distance(grabber->transform()->position(), GetGrabPosition());
    bool parent = false;
    if (canBeMoved) {
        // Below 0.001 the model is parented at once. Up to 0.02 it also takes 0.5 seconds since
        // LastRemoteGrabTime: a gap of 0.01 fails after 0.2 seconds and passes after 0.6.
        parent = distance < 0.001f || (distance < 0.02f && Now() - LastRemoteGrabTime >= 0.5f);
    } else {
        // An item that cannot move does not come to the hand, so a wider gap is accepted and the
        // hand model goes to the item.
        parent = distance < 0.1f && primaryHand_.grabTransform;
    }
    if (parent) {
        parentHandGraphics(grabber);
        SnapHandGraphicsToGrabberOffset(grabber);
    }
}

void Grabbable::parentHandGraphics(Grabber* grabber) {
    // didParentHands is set only when there were graphics to move, so Update keeps trying for a
    // hand that has none.
    if (Transform* hands = grabber->HandsGraphics.Get()) {
        hands->SetParent(primaryHand_.grabPointTransform ? primaryHand_.grabPointTransform.Get()
                                                         : transform());
        didParentHands = true;
    }
}

void Grabbable::SnapHandGraphicsToGrabberOffset(Grabber* grabber) {
    // Needs parentHandGraphics to have run, as the offsets are local to the new parent. Precise
    // hands are left where they gripped.
    if (!ParentHandModel || !didParentHands || GrabMechanic != Tovek::GrabMechanic::Snap ||
        grabber == nullptr) {
        return;
    }
    if (Transform* hands = grabber->HandsGraphics.Get()) {
        hands->SetLocalPosition(grabber->handsGraphicsGrabberOffset());
        hands->SetLocalEulerAngles(grabber->handsGraphicsGrabberOffsetRotation());
    }
}

// ---------------------------------------------------------------------------------------------
// Staying with the player around moves (the lock itself is GrabbableMoveLock's)

void Grabbable::SubscribeToMoveEvents() {
    // GrabItem subscribes once the first hand is sure to hold the item; DropItem and OnDestroy
    // unsubscribe, so a free item does not react to the player's moves.
    moveLock_.SubscribeToMoveEvents();
}

void Grabbable::UnsubscribeFromMoveEvents() {
    moveLock_.UnsubscribeFromMoveEvents();
}

void Grabbable::LockGrabbable(bool position, bool rotation, bool overridePreviousLock) {
    moveLock_.LockGrabbable(position, rotation, overridePreviousLock);
}

void Grabbable::UnlockGrabbable() {
    moveLock_.UnlockGrabbable();
}

void Grabbable::RequestLockGrabbable() {
    moveLock_.RequestLockGrabbable();
}

void Grabbable::ResetLockResets() {
    moveLock_.ResetLockResets();
}

void Grabbable::OnBeforeSmoothMove() {
    LockGrabbable();
}

void Grabbable::LockGrabbable() {
    // Locks the position only and does not override an earlier lock, whereas
    // LockGrabbableWithRotation adds the rotation and does override.
    LockGrabbable(true, false, false);
}

void Grabbable::LockGrabbableWithRotation() {
    LockGrabbable(true, true, true);
}

void Grabbable::RequestUnlockGrabbable() {
    // While the item is touching something or has just done so, the request is dropped, not
    // queued, and the caller has to ask again.
    if (!RecentlyCollided()) {
        ResetLockResets();
    }
}

// ---------------------------------------------------------------------------------------------
// Remote pulls (the pull itself is RemotePull's)

void Grabbable::GrabRemoteItem(Grabber* grabber) {
    // Only starts the pull. FixedUpdate then advances it through UpdateRemoteGrab for as long as
    // RemoteGrabbing is true.
    remotePull_.Begin(grabber);
}

void Grabbable::UpdateRemoteGrab() {
    remotePull_.Step();
}

void Grabbable::CheckRemoteGrabLinear() {
    remotePull_.StepLinear();
}

void Grabbable::CheckRemoteGrabVelocity() {
    remotePull_.StepVelocity();
}

void Grabbable::CheckRemoteGrabFlick() {
    remotePull_.StepFlick();
}

void Grabbable::InitiateFlick() {
    remotePull_.Flick();
}

Vector3 Grabbable::GetVelocityToHitTargetByTime(const Vector3& start, const Vector3& target,
                                                const Vector3& gravity, float time) {
    return RemotePull::VelocityToHitTargetByTime(start, target, gravity, time);
}

void Grabbable::CancelRemoteGrab() {
    // For ending a pull from outside; a primary grab ends it through Clear in ResetGrabbing
    // instead.
    remotePull_.Cancel();
}

}  // namespace Tovek
