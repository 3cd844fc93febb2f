/*
 * Drives a hand's rigid body towards an anchor that keeps the hand's original parent, and keeps
 * collisions, grabbers and visuals in step with it. Start detaches the hand, so from then on
 * FixedUpdate carries it by setting velocities, while Update handles the model offset, line,
 * remote pull, snap-back and grab changes. Grabs are found by polling the grabber and comparing
 * with the previous frame. Player moves arrive as before and after events, whose handlers work in
 * pairs through savedParent or lockedLocalOffset.
 */
#include "tovek/hands/HandPhysics.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/grab/RemoteGrabber.h"
#include "tovek/player/PlayerRotation.h"
#include "tovek/player/PlayerTeleport.h"
#include "tovek/player/SmoothLocomotion.h"

namespace Tovek {

using engine::Collider;
using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Transform;
using engine::Vector3;

namespace {

// Largest change of the chase per physics step: m/s and rad/s.
constexpr float cMaxVelocityChange = 5.0f;
constexpr float cMaxAngularVelocityChange = 20.0f;
// Multiplies an angle in degrees, although the result is used as rad/s.
constexpr float cAngularGain = 60.0f;
// A body this close to the point it was locked at is left alone after a smooth move.
constexpr float cUnlockTolerance = 0.0005f;
// The line to the anchor shows once the body lags this far.
constexpr float cLineDistance = 0.05f;
// A released item passes through the hand this long before collisions return.
constexpr float cRestoreDelay = 0.1f;

}  // namespace

void HandPhysics::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("AttachTo", AttachTo);
    visitor.Field("HandVelocity", HandVelocity);
    visitor.Field("DisableHandCollidersOnGrab", DisableHandCollidersOnGrab);
    visitor.Field("SnapBackDistance", SnapBackDistance);
    visitor.Field("ThisGrabber", ThisGrabber);
    visitor.Field("DisableGrabber", DisableGrabber);
    visitor.Field("ThisRemoteGrabber", ThisRemoteGrabber);
    visitor.Field("DisableRemoteGrabber", DisableRemoteGrabber);
    visitor.Field("ColliderMaterial", ColliderMaterial);
    visitor.Field("HandModel", HandModel);
    visitor.Field("HandModelOffset", HandModelOffset);
}

bool HandPhysics::HoldingObject() const {
    const Grabber* grabber = ThisGrabber.Get();
    return grabber != nullptr && grabber->HoldingItem();
}

void HandPhysics::Start() {
    rigid = GetComponent<Rigidbody>();
    line = GetComponent<engine::LineRenderer>();
    if (!AttachTo) {
        AttachTo = GameObject::Create("AttachToTransform")->transform();
    }
    Transform* anchor = AttachTo.Get();
    // The anchor takes over the hand's parent and world pose while the hand still has them; the
    // hand gives up that parent at the end of Start.
    anchor->SetParent(transform()->parent());
    anchor->SetPositionAndRotation(transform()->position(), transform()->rotation());
    Rigidbody* anchorBody = anchor->gameObject()->GetComponent<Rigidbody>();
    if (anchorBody == nullptr) {
        anchorBody = anchor->gameObject()->AddComponent<Rigidbody>();
    }
    anchorBody->useGravity = false;
    // Kinematic and without gravity, the anchor follows its parent transform and is not pushed
    // about by contacts.
    anchorBody->isKinematic = true;
    anchorBody->constraints = engine::RigidbodyConstraints::FreezeAll;
    // The hand is driven by velocity alone.
    if (auto* joint = GetComponent<engine::ConfigurableJoint>()) {
        engine::Destroy(joint);
    }
    if (const Transform* model = HandModel.Get()) {
        // Kept for UpdateHandModelOffset, which applies this pose under the grabber's graphics
        // during a hold.
        handModelStartLocalPosition = model->localPosition();
        handModelStartLocalEuler = model->localEulerAngles();
    }
    std::vector<Collider*> found;
    GetComponentsInChildren<Collider>(found);
    for (Collider* collider : found) {
        // Triggers and colliders that are off at start stay out of the list, so a later release
        // cannot switch them on.
        if (!collider->enabled() || collider->isTrigger) {
            continue;
        }
        if (ColliderMaterial) {
            collider->SetMaterial(ColliderMaterial.Get());
        }
        _handColliders.emplace_back(collider);
    }
    // Starting j at i + 1 visits each pair once: three colliders give 0-1, 0-2 and 1-2.
    for (size_t i = 0; i < _handColliders.size(); ++i) {
        for (size_t j = i + 1; j < _handColliders.size(); ++j) {
            engine::Physics::IgnoreCollision(_handColliders[i].Get(), _handColliders[j].Get());
        }
    }
    savedParent = transform()->parent();
    transform()->SetParent(nullptr);
}

void HandPhysics::OnEnable() {
    if (Grabber* other = DisableGrabber.Get()) {
        other->SetEnabled(false);
    }
    if (Grabber* own = ThisGrabber.Get()) {
        own->SetEnabled(true);
    }
    if (RemoteGrabber* remote = ThisRemoteGrabber.Get()) {
        remote->SetEnabled(true);
        // The other remote grabber is switched off only when this hand has one to take its place.
        if (RemoteGrabber* otherRemote = DisableRemoteGrabber.Get()) {
            otherRemote->SetEnabled(false);
        }
    }
    Subscribe();
}

void HandPhysics::OnDisable() {
    if (Grabber* own = ThisGrabber.Get()) {
        own->SetEnabled(false);
    }
    if (Grabber* other = DisableGrabber.Get()) {
        other->SetEnabled(true);
    }
    if (RemoteGrabber* remote = ThisRemoteGrabber.Get()) {
        remote->SetEnabled(false);
    }
    if (RemoteGrabber* otherRemote = DisableRemoteGrabber.Get()) {
        otherRemote->SetEnabled(true);
    }
    // The handlers capture this, so they must not stay registered once the component is disabled.
    Unsubscribe();
}

void HandPhysics::Subscribe() {
    // A second set of subscriptions would run each handler twice. LockLocalPosition would then
    // save the anchor itself as savedParent, and unlocking would leave the hand attached to it.
    if (!moveSubscriptions.empty()) {
        return;
    }
    // Each token is stored with its event, because Unsubscribe has to be called on the event that
    // issued it.
    auto add = [this](engine::StaticEvent& event, void (HandPhysics::*handler)()) {
        moveSubscriptions.emplace_back(&event,
                                       event.Subscribe(this, [this, handler] { (this->*handler)(); }));
    };
    add(PlayerTeleport::OnBeforeTeleport, &HandPhysics::LockLocalPosition);
    add(PlayerRotation::OnBeforeRotate, &HandPhysics::LockLocalPosition);
    add(PlayerTeleport::OnAfterTeleport, &HandPhysics::UnlockLocalPosition);
    add(PlayerRotation::OnAfterRotate, &HandPhysics::UnlockLocalPosition);
    // The offset pair corrects position only; teleports and turns use parenting instead, which
    // carries rotation as well.
    add(SmoothLocomotion::OnBeforeMove, &HandPhysics::LockOffset);
    add(SmoothLocomotion::OnAfterMove, &HandPhysics::UnlockOffset);
}

void HandPhysics::Unsubscribe() {
    for (auto& [event, token] : moveSubscriptions) {
        event->Unsubscribe(token);
    }
    moveSubscriptions.clear();
}

// The move handlers may run before start has made the anchor (a teleport raised from another
// component's start); they then have nothing to lock to.

void HandPhysics::LockLocalPosition() {
    if (!AttachTo) {
        return;
    }
    // Saved before the parent is replaced. A free hand has none, so unlocking sets it free again;
    // in between, the anchor carries it rigidly.
    savedParent = transform()->parent();
    transform()->SetParent(AttachTo.Get());
}

void HandPhysics::UnlockLocalPosition() {
    if (!AttachTo) {
        return;
    }
    transform()->SetParent(savedParent.Get());
}

void HandPhysics::LockOffset() {
    if (const Transform* anchor = AttachTo.Get()) {
        // Stored in the anchor's space so that the lag survives the move: a hand 0.1 m behind an
        // anchor that shifts 0.03 m is shifted 0.03 m too and stays 0.1 m behind.
        lockedLocalOffset = anchor->InverseTransformPoint(transform()->position());
    }
}

void HandPhysics::UnlockOffset() {
    const Transform* anchor = AttachTo.Get();
    if (anchor == nullptr) {
        return;
    }
    const Vector3 locked = anchor->TransformPoint(lockedLocalOffset);
    if (Vector3::Distance(transform()->position(), locked) > cUnlockTolerance) {
        transform()->SetPosition(locked);
    }
}

// Sets the ignore state for every pairing of an item collider with a hand collider. A null item is
// accepted, so RestoreCollisionsAfterDrop can pass its reference on unchecked.
void HandPhysics::IgnoreItem(Grabbable* item, bool ignore) {
    if (item == nullptr) {
        return;
    }
    itemColliders.clear();
    item->GetComponentsInChildren<Collider>(itemColliders, true);
    for (Collider* itemCollider : itemColliders) {
        for (const engine::Ref<Collider>& handCollider : _handColliders) {
            if (Collider* own = handCollider.Get()) {
                engine::Physics::IgnoreCollision(itemCollider, own, ignore);
            }
        }
    }
}

void HandPhysics::OnGrabbedObject(Grabbable* grabbed) {
    heldGrabbable = grabbed;
    // Read again on release, so the flag must not change during a hold: the release would undo the
    // wrong measure, leaving the colliders off or the item ignored.
    if (DisableHandCollidersOnGrab) {
        for (const engine::Ref<Collider>& handCollider : _handColliders) {
            if (Collider* own = handCollider.Get(); own != nullptr && own->enabled()) {
                own->SetEnabled(false);
            }
        }
    } else {
        IgnoreItem(grabbed, true);
    }
}

void HandPhysics::OnReleasedObject(Grabbable* released) {
    static_cast<void>(released);
    if (!heldGrabbable) {
        return;
    }
    if (DisableHandCollidersOnGrab) {
        for (const engine::Ref<Collider>& handCollider : _handColliders) {
            if (Collider* own = handCollider.Get(); own != nullptr && !own->enabled()) {
                own->SetEnabled(true);
            }
        }
    } else {
        StartCoroutine(RestoreCollisionsAfterDrop(heldGrabbable));
    }
    heldGrabbable = nullptr;
}

// Takes the reference by value because it must outlive the wait, while the caller clears
// heldGrabbable straight after starting the routine.
engine::Routine HandPhysics::RestoreCollisionsAfterDrop(engine::Ref<Grabbable> item) {
    heldGrabbable = nullptr;
    co_await engine::WaitForSeconds{cRestoreDelay};
    // Taken again meanwhile: the hand must keep ignoring it, or it fights the held item.
    const Grabber* grabber = ThisGrabber.Get();
    if (grabber != nullptr && item && grabber->HeldGrabbable.Get() == item.Get()) {
        co_return;
    }
    IgnoreItem(item.Get(), false);
}

// Asked every frame, so references assigned late still bring the hand to life; warnedMissing
// limits the warning to one.
bool HandPhysics::Ready() {
    if (ThisGrabber && AttachTo && rigid) {
        return true;
    }
    if (!warnedMissing) {
        warnedMissing = true;
        engine::Debug::LogWarning("HandPhysics on \"" + gameObject()->name() +
                                      "\" needs ThisGrabber, AttachTo and a Rigidbody; it does nothing.",
                                  this);
    }
    return false;
}

void HandPhysics::Update() {
    if (!Ready()) {
        return;
    }
    Grabber& grabber = *ThisGrabber;
    UpdateHandModelOffset();
    UpdateLine();
    UpdateRemotePull(grabber);
    Transform* anchor = AttachTo.Get();
    // Moves the position only. With the default of 1, a hand 1.2 m behind jumps onto the anchor
    // and keeps its rotation.
    if (SnapBackDistance > 0.0f &&
        Vector3::Distance(transform()->position(), anchor->position()) > SnapBackDistance) {
        transform()->SetPosition(anchor->position());
    }
    if (!anchor->gameObject()->activeSelf()) {
        transform()->SetParent(anchor);
        transform()->SetLocalPositionAndRotation(Vector3::zero, Quaternion::identity);
    } else {
        UpdateGrabEdges(grabber);
    }
}

void HandPhysics::UpdateHandModelOffset() {
    Transform* offset = HandModelOffset.Get();
    if (offset == nullptr) {
        return;
    }
    // During a hold the visible hand leaves the physical body and sits under the grabber's
    // graphics; otherwise it returns to HandModel with no offset. The placement is reapplied every
    // frame, so no transition has to be tracked.
    if (HoldingObject()) {
        if (Transform* graphics = ThisGrabber->HandsGraphics.Get()) {
            offset->SetParent(graphics, false);
            offset->SetLocalPositionAndRotation(handModelStartLocalPosition,
                                                Quaternion::Euler(handModelStartLocalEuler));
        }
    } else if (Transform* model = HandModel.Get()) {
        offset->SetParent(model, false);
        offset->SetLocalPositionAndRotation(Vector3::zero, Quaternion::identity);
    }
}

void HandPhysics::UpdateLine() {
    engine::LineRenderer* lineRenderer = line.Get();
    if (lineRenderer == nullptr) {
        return;
    }
    const Vector3 body = transform()->position();
    const Vector3 anchor = AttachTo->position();
    const bool show = Vector3::Distance(body, anchor) > cLineDistance;
    lineRenderer->SetEnabled(show);
    if (show) {
        const Vector3 points[] = {body, anchor};
        lineRenderer->SetPositions(points);
    }
}

// Keeps at most one pulled item ignored. When the pull ends or moves to another item, the earlier
// one is dealt with first, then the new one is ignored.
void HandPhysics::UpdateRemotePull(Grabber& grabber) {
    Grabbable* pulled = grabber.RemoteGrabbingGrabbable.Get();
    if (Grabbable* ignored = remoteIgnoredGrabbable.Get(); ignored != nullptr && ignored != pulled) {
        // A pulled item now held stays ignored only where the grab itself keeps the pair ignored;
        // with the colliders switched off instead, the pair must not stay ignored after the drop.
        if (grabber.HeldGrabbable.Get() != ignored || DisableHandCollidersOnGrab) {
            IgnoreItem(ignored, false);
        }
        // Forgotten even if the pair stays ignored: the hold is then responsible for it, and
        // RestoreCollisionsAfterDrop ends it after the release.
        remoteIgnoredGrabbable = nullptr;
    }
    if (pulled != nullptr && pulled != remoteIgnoredGrabbable.Get()) {
        remoteIgnoredGrabbable = pulled;
        IgnoreItem(pulled, true);
    }
}

void HandPhysics::UpdateGrabEdges(Grabber& grabber) {
    const bool holding = grabber.HoldingItem();
    if (holding && !wasHoldingObject) {
        OnGrabbedObject(grabber.HeldGrabbable.Get());
    } else if (!holding && wasHoldingObject) {
        // Passes the item remembered at the grab, since the grabber no longer reports a hold.
        OnReleasedObject(heldGrabbable.Get());
    }
    wasHoldingObject = holding;
}

void HandPhysics::FixedUpdate() {
    Rigidbody* body = rigid.Get();
    const Transform* anchor = AttachTo.Get();
    if (body == nullptr || anchor == nullptr) {
        return;
    }
    const Vector3 anchorPosition = anchor->position();
    const Quaternion anchorRotation = anchor->rotation();
    // A non-finite position would enter the body's velocity, and each later step builds on that
    // velocity.
    if (!anchorPosition.IsFinite()) {
        return;
    }
    // Once the item has parented the hands, the body is moved straight to the anchor and the chase
    // is skipped. This relies on HoldingItem being true only while HeldGrabbable is set.
    if (HoldingObject() && ThisGrabber->HeldGrabbable->DidParentHands()) {
        body->MovePosition(anchorPosition);
        body->MoveRotation(anchorRotation);
        return;
    }
    const float h = engine::Time::fixedDeltaTime();
    const Vector3 velocity = body->velocity();
    // The target is a whole velocity, not an increment. With a gain of 1500 and a 0.02 s step, a
    // 0.1 m gap asks for 3 m/s; a 1 m gap asks for 30, but a body at rest gets only 5 in that
    // step.
    const Vector3 target = (anchorPosition - body->position()) * HandVelocity * h;
    body->SetVelocity(velocity + Vector3::ClampMagnitude(target - velocity, cMaxVelocityChange));

    // The world-space turn that takes the body's rotation onto the anchor's; swapping the factors
    // would express it in another frame.
    const Quaternion delta = anchorRotation * Quaternion::Inverse(body->rotation());
    float angle = 0.0f;
    Vector3 axis;
    delta.ToAngleAxis(angle, axis);
    // Takes the shorter way round: 350 degrees becomes -10.
    if (angle > 180.0f) {
        angle -= 360.0f;
    }
    // With no rotation left there is no meaningful axis, so the angular velocity is left as it is.
    if (angle != 0.0f && std::isfinite(angle) && axis.IsFinite()) {
        const Vector3 angularVelocity = body->angularVelocity();
        // At a 0.02 s step, 5 degrees ask for 6 rad/s; 30 degrees ask for 36, of which a body at
        // rest gets 20 in one step.
        const Vector3 angularTarget = axis * angle * cAngularGain * h;
        body->SetAngularVelocity(angularVelocity + Vector3::ClampMagnitude(angularTarget - angularVelocity,
                                                                           cMaxAngularVelocityChange));
    }
}

}  // namespace Tovek
