#pragma once

#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class LineRenderer;
class PhysicsMaterial;
class Rigidbody;
}  // namespace engine

namespace Tovek {

class Grabbable;
class Grabber;
class RemoteGrabber;

/// Makes a hand model a free rigid body that chases an invisible anchor under the controller by
/// velocity, so walls and tables stop it and it can push things. It snaps back when it falls too
/// far behind, keeps out of the way of what it holds or pulls, and stays with the player through
/// teleports, snap turns and smooth moves.
class HandPhysics : public engine::Behaviour {
public:
    /// The anchor the body chases; made at start as "AttachToTransform" when unset.
    engine::Ref<engine::Transform> AttachTo;
    /// Gain of the velocity chase.
    float HandVelocity = 1500.0f;
    /// While holding, switch the hand's colliders off (else only ignore the held item).
    bool DisableHandCollidersOnGrab = true;
    /// Metres beyond which the body is put back onto the anchor; 0 or less never.
    float SnapBackDistance = 1.0f;
    /// Enabled while this component is.
    engine::Ref<Grabber> ThisGrabber;
    /// Switched off while this component is enabled (the other hand set's grabber).
    engine::Ref<Grabber> DisableGrabber;
    engine::Ref<RemoteGrabber> ThisRemoteGrabber;
    engine::Ref<RemoteGrabber> DisableRemoteGrabber;
    /// Given to every hand collider at start when set.
    engine::Ref<engine::PhysicsMaterial> ColliderMaterial;
    engine::Ref<engine::Transform> HandModel;
    /// Carries the visible hand; moved under the grabber's hand graphics while holding.
    engine::Ref<engine::Transform> HandModelOffset;

    /// ThisGrabber is set and holds an item.
    bool HoldingObject() const;

    virtual void UnlockLocalPosition();
    virtual void OnGrabbedObject(Grabbable* grabbed);
    virtual void OnReleasedObject(Grabbable* released);
    virtual void UnlockOffset();
    virtual void LockOffset();
    virtual void LockLocalPosition();

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    /// The hand's solid colliders, as collected at start.
    const std::vector<engine::Ref<engine::Collider>>& handColliders() const { return _handColliders; }

private:
    void UpdateHandModelOffset();
    void UpdateLine();
    void UpdateRemotePull(Grabber& grabber);
    void UpdateGrabEdges(Grabber& grabber);
    void IgnoreItem(Grabbable* item, bool ignore);
    engine::Routine RestoreCollisionsAfterDrop(engine::Ref<Grabbable> item);
    void Subscribe();
    void Unsubscribe();
    bool Ready();

    // Run-time state
    std::vector<engine::Ref<engine::Collider>> _handColliders;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<Grabbable> heldGrabbable;
    bool wasHoldingObject = false;
    engine::Ref<Grabbable> remoteIgnoredGrabbable;
    engine::Ref<engine::Transform> savedParent;
    engine::Vector3 lockedLocalOffset;
    engine::Vector3 handModelStartLocalPosition;
    engine::Vector3 handModelStartLocalEuler;
    std::vector<std::pair<engine::StaticEvent*, engine::StaticEvent::Token>> moveSubscriptions;
    // Reused for an item's colliders.
    std::vector<engine::Collider*> itemColliders;
    bool warnedMissing = false;
};

}  // namespace Tovek
