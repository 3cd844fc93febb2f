#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tovek/grab/GrabEnums.h"
#include "tovek/grab/GrabbableEvent.h"
#include "tovek/input/ControllerHand.h"

namespace engine {
class ConfigurableJoint;
class InputActionReference;
class Rigidbody;
}  // namespace engine

namespace Tovek {

class Grabbable;
class GrabbablesInTrigger;
class InputBridge;
class VelocityTracker;

/// The hand side of grabbing, one per hand. Each frame it decides from the controller's grip and
/// trigger and from what the closest item asks for whether to grab or release; it takes the
/// closest item from the GrabbablesInTrigger on its own object, hands it to Grabbable::GrabItem
/// and gets it back through DidDrop. Throws use its VelocityTracker's averages.
/// Both share execution order 0, so they run in creation order: add the GrabbablesInTrigger before
/// the Grabber (as the hand prefabs do), or the grabber acts on the previous frame's closest items.
class Grabber : public engine::Behaviour {
public:
    ControllerHand HandSide = ControllerHand::Left;
    /// Used for items whose Grabtype is Inherit.
    HoldType DefaultHoldType = HoldType::HoldDown;
    /// Used for items whose GrabButton is Inherit.
    GrabButton DefaultGrabButton = GrabButton::Grip;
    /// Optional analog action that also counts as the grab value of HoldDown items (never for release).
    engine::Ref<engine::InputActionReference> GrabAction;
    /// 0..1: grab value at or above which a HoldDown grab happens.
    float GripAmount = 0.9f;
    /// 0..1: grab value at or below which a HoldDown item is released and the grip becomes fresh again.
    float ReleaseGripAmount = 0.5f;
    /// Seconds the grip may stay above GripAmount before it stops being fresh.
    float GrabCheckSeconds = 0.5f;
    engine::Ref<Grabbable> EquipGrabbableOnStart;
    /// The hand model: hidden, reparented and restored around grabs.
    engine::Ref<engine::Transform> HandsGraphics;
    /// The item held now (other components may set it directly).
    engine::Ref<Grabbable> HeldGrabbable;
    /// The grab branch runs every frame regardless of input.
    bool ForceGrab = false;
    /// The release branch runs whenever the grab branch does not.
    bool ForceRelease = false;
    /// Game seconds of the last DidDrop.
    float LastDropTime = 0.0f;
    /// Climbing's own bookkeeping.
    engine::Vector3 PreviousPosition;
    engine::Ref<engine::Transform> DummyTransform;
    /// The current squeeze of the grip may still grab a Grip item.
    bool FreshGrip = true;

    /// Raised with the item before GrabItem, after it, and in DidDrop before the item is cleared.
    GrabbableEvent onGrabEvent;
    GrabbableEvent onAfterGrabEvent;
    GrabbableEvent onReleaseEvent;

    engine::Ref<VelocityTracker> velocityTracker;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Releases the held item if it may be dropped; cancels any pull.
    virtual void TryRelease();
    /// Deactivates the hand model.
    virtual void HideHandGraphics();
    /// Grabs this item now (first releasing what the hand holds).
    virtual void GrabGrabbable(Grabbable* item);
    /// rad/s.
    virtual engine::Vector3 GetGrabberAveragedAngularVelocity();
    /// The button that grabs this item.
    virtual Tovek::GrabButton GetGrabButton(Grabbable* item);
    /// m/s.
    virtual engine::Vector3 GetGrabberAveragedVelocity();
    /// Grab input for the current candidate.
    virtual bool InputCheckGrab();
    /// Grabs the closest nearby item; true when it did.
    virtual bool TryGrab();
    /// Shows the hand model again at its start parent and local pose.
    virtual void ResetHandGraphics();
    virtual bool GetInputDownForGrabbable(Grabbable* item);
    /// Called by Grabbable::DropItem when the item leaves this hand.
    virtual void DidDrop();

    /// HeldGrabbable is set and alive.
    bool HoldingItem() const { return static_cast<bool>(HeldGrabbable); }
    bool RemoteGrabbingItem() const { return static_cast<bool>(RemoteGrabbingGrabbable); }
    GrabbablesInTrigger* GrabsInTrigger() const;
    /// Position of HandsGraphics in this object's space at start.
    engine::Vector3 handsGraphicsGrabberOffset() const { return _handsGraphicsGrabberOffset; }
    /// This object's local Euler angles at start.
    engine::Vector3 handsGraphicsGrabberOffsetRotation() const { return _handsGraphicsGrabberOffsetRotation; }
    engine::Rigidbody* grabberBody() const;
    engine::ConfigurableJoint* grabberJoint() const;

    void Start() override;
    void Update() override;

    /// The item being pulled toward this hand, or none.
    engine::Ref<Grabbable> RemoteGrabbingGrabbable;

protected:
    virtual bool GetGrabButtonDown(Tovek::GrabButton button);
    virtual float GetGrabInputValue(Tovek::GrabButton button);
    virtual void UpdateFreshGrip();
    virtual bool GetInputUpForGrabbable();

private:
    HoldType GetHoldType(Grabbable* item);
    Grabbable* GetClosestGrabbable();
    void ResetFlyingGrabbable();
    void UpdateClosestGrabbableEvents();

    // Run-time state
    float gripHeldTime = 0.0f;
    engine::Ref<engine::Transform> handsGraphicsParent;
    engine::Vector3 handsGraphicsLocalPosition;
    engine::Quaternion handsGraphicsLocalRotation;
    engine::Vector3 _handsGraphicsGrabberOffset;
    engine::Vector3 _handsGraphicsGrabberOffsetRotation;
    engine::Ref<Grabbable> previousClosestGrabbable;
    engine::Ref<Grabbable> previousClosestRemoteGrabbable;
    engine::Ref<GrabbablesInTrigger> grabsInTrigger;
    float flyingTime = 0.0f;
    engine::Ref<engine::Rigidbody> _grabberBody;
    engine::Ref<InputBridge> input;
    engine::Ref<engine::ConfigurableJoint> _grabberJoint;
};

}  // namespace Tovek
