/*
 * Drives one hand's grabbing: each frame it ages a running pull, updates the grip state, announces
 * changes of the closest item, then grabs or releases from input. GrabbablesInTrigger supplies the
 * candidates; a near item goes straight to the hand, while a remote one is first pulled and
 * arrives through GrabGrabbable. HeldGrabbable and RemoteGrabbingGrabbable carry that state
 * between methods. TryRelease only asks the item to drop, and DidDrop is what clears the hold, so
 * code that releases must check HeldGrabbable afterwards.
 */
#include "tovek/grab/Grabber.h"

#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionReference.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbableEvents.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/VelocityTracker.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

using engine::Time;
using engine::Transform;
using engine::Vector3;

namespace {

// Seconds a pulled item may stay in flight before Update gives up on it.
constexpr float cPullTimeout = 5.0f;
constexpr float cJointSlerpSpring = 600.0f;
constexpr float cJointPositionSpring = 2500.0f;

// Calls `hook` on every listener of the item's object, in component order, as it stands now.
template <class Hook>
void NotifyListeners(Grabbable& item, Hook hook) {
    for (const auto& component : item.gameObject()->components()) {
        // The cast also finds listeners of derived types; other components are skipped.
        if (auto* events = dynamic_cast<GrabbableEvents*>(component.get())) {
            hook(*events);
        }
    }
}

// The events of one kind of closest item (near or remote), each in its hand form and its grabber form.
struct ClosestEvents {
    // The parameter type of each pointer selects the overload, which is why the tables below can
    // name the same hook twice. Calls through these pointers still dispatch virtually to a
    // listener's override.
    void (GrabbableEvents::*noLongerHand)(ControllerHand);
    void (GrabbableEvents::*noLongerGrabber)(Grabber*);
    void (GrabbableEvents::*becomesHand)(ControllerHand);
    void (GrabbableEvents::*becomesGrabber)(Grabber*);
};
constexpr ClosestEvents cNearEvents{
    &GrabbableEvents::OnNoLongerClosestGrabbable, &GrabbableEvents::OnNoLongerClosestGrabbable,
    &GrabbableEvents::OnBecomesClosestGrabbable, &GrabbableEvents::OnBecomesClosestGrabbable};
constexpr ClosestEvents cRemoteEvents{
    &GrabbableEvents::OnNoLongerClosestRemoteGrabbable, &GrabbableEvents::OnNoLongerClosestRemoteGrabbable,
    &GrabbableEvents::OnBecomesClosestRemoteGrabbable, &GrabbableEvents::OnBecomesClosestRemoteGrabbable};

// When the closest item changed from `previous`: the previous one hears it is no longer closest and
// loses the grabber, and the new one, unless the hand is full, hears it is and gains it.
void AnnounceClosestChange(Grabber& grabber, Grabbable* closest, Grabbable* previous,
                           const ClosestEvents& kind) {
    // Compares with the last announced item, so an unchanged closest item raises nothing on later
    // frames.
    if (closest == previous) {
        return;
    }
    if (previous != nullptr) {
        NotifyListeners(*previous, [&](GrabbableEvents& events) {
            (events.*kind.noLongerHand)(grabber.HandSide);
            (events.*kind.noLongerGrabber)(&grabber);
        });
        previous->RemoveValidGrabber(&grabber);
    }
    // The previous item is told above even when the hand is full; only the new one is held back.
    if (closest != nullptr && !grabber.HoldingItem()) {
        NotifyListeners(*closest, [&](GrabbableEvents& events) {
            (events.*kind.becomesHand)(grabber.HandSide);
            (events.*kind.becomesGrabber)(&grabber);
        });
        closest->AddValidGrabber(&grabber);
    }
}

}  // namespace

// The running pull, its clock and the previous closest items are not visited, unlike
// HeldGrabbable.
void Grabber::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("HandSide", HandSide);
    v.Field("DefaultHoldType", DefaultHoldType);
    v.Field("DefaultGrabButton", DefaultGrabButton);
    v.Field("GrabAction", GrabAction);
    v.Field("GripAmount", GripAmount);
    v.Field("ReleaseGripAmount", ReleaseGripAmount);
    v.Field("GrabCheckSeconds", GrabCheckSeconds);
    v.Field("EquipGrabbableOnStart", EquipGrabbableOnStart);
    v.Field("HandsGraphics", HandsGraphics);
    v.Field("HeldGrabbable", HeldGrabbable);
    v.Field("ForceGrab", ForceGrab);
    v.Field("ForceRelease", ForceRelease);
    v.Field("LastDropTime", LastDropTime);
    v.Field("PreviousPosition", PreviousPosition);
    v.Field("DummyTransform", DummyTransform);
    v.Field("FreshGrip", FreshGrip);
    v.Field("onGrabEvent", onGrabEvent);
    v.Field("onAfterGrabEvent", onAfterGrabEvent);
    v.Field("onReleaseEvent", onReleaseEvent);
    v.Field("velocityTracker", velocityTracker);
}

GrabbablesInTrigger* Grabber::GrabsInTrigger() const {
    return grabsInTrigger.Get();
}

engine::Rigidbody* Grabber::grabberBody() const {
    return _grabberBody.Get();
}

engine::ConfigurableJoint* Grabber::grabberJoint() const {
    return _grabberJoint.Get();
}

// Gathers components, fills in a missing joint and records the resting pose of the hand graphics,
// all before the starting item is equipped, because a grab may rely on the joint or move the
// graphics.
void Grabber::Start() {
    _grabberBody = GetComponent<engine::Rigidbody>();
    grabsInTrigger = GetComponent<GrabbablesInTrigger>();
    if (!grabsInTrigger) {
        engine::Debug::LogWarning(
            "Grabber has no GrabbablesInTrigger on its object; it finds nothing to grab.", this);
    }
    _grabberJoint = GetComponent<engine::ConfigurableJoint>();
    input = InputBridge::Instance();

    // A joint already on the object keeps its own settings; the drive springs are set only on one
    // added here.
    if (!_grabberJoint) {
        // The host adds a default body if the object has none (with a warning naming the object).
        if (auto* joint = gameObject()->AddComponent<engine::ConfigurableJoint>()) {
            joint->rotationDriveMode = engine::RotationDriveMode::Slerp;
            joint->slerpDrive.positionSpring = cJointSlerpSpring;
            joint->xDrive.positionSpring = cJointPositionSpring;
            joint->yDrive.positionSpring = cJointPositionSpring;
            joint->zDrive.positionSpring = cJointPositionSpring;
            _grabberJoint = joint;
        }
    }

    if (Transform* hands = HandsGraphics.Get()) {
        // ResetHandGraphics restores this parent and local pose after each drop.
        handsGraphicsParent = hands->parent();
        handsGraphicsLocalPosition = hands->localPosition();
        handsGraphicsLocalRotation = hands->localRotation();
        _handsGraphicsGrabberOffset = transform()->InverseTransformPoint(hands->position());
        _handsGraphicsGrabberOffsetRotation = transform()->localEulerAngles();
    }

    if (engine::Rigidbody* body = _grabberBody.Get(); body != nullptr && body->isKinematic) {
        body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousSpeculative;
    }

    if (EquipGrabbableOnStart) {
        // Takes the normal grab path, events included, but needs no button press.
        GrabGrabbable(EquipGrabbableOnStart.Get());
    }

    // An assigned tracker wins, then one found on the object, then a new one. Only the new one is
    // given this hand's side.
    if (!velocityTracker) {
        velocityTracker = GetComponent<VelocityTracker>();
        if (!velocityTracker) {
            if (auto* tracker = gameObject()->AddComponent<VelocityTracker>()) {
                tracker->controllerHand = HandSide;
                velocityTracker = tracker;
            }
        }
    }
}

// The steps depend on their order: the grab check reads FreshGrip, so it is refreshed first, and
// grab input is judged after the closest item has been announced.
void Grabber::Update() {
    if (RemoteGrabbingGrabbable) {
        flyingTime += Time::deltaTime();
        if (flyingTime > cPullTimeout) {
            ResetFlyingGrabbable();
        }
    }
    UpdateFreshGrip();
    UpdateClosestGrabbableEvents();
    // Grab and release are alternatives, so the press that grabs a Toggle item cannot also release
    // it in the same frame. ForceGrab is tested first and wins over ForceRelease.
    if ((!HoldingItem() && InputCheckGrab()) || ForceGrab) {
        TryGrab();
    } else if (((HoldingItem() || RemoteGrabbingItem()) && GetInputUpForGrabbable()) || ForceRelease) {
        TryRelease();
    }
}

// FreshGrip tells a hand that has just closed from one that was closed all along. With GripAmount
// 0.9, ReleaseGripAmount 0.5 and GrabCheckSeconds 0.5, a grip of 1.0 goes stale after more than
// half a second. Easing to 0.7 neither adds time nor resets it; falling to 0.5 makes the grip
// fresh again.
void Grabber::UpdateFreshGrip() {
    const float grip = GetGrabInputValue(GrabButton::Grip);
    if (grip <= ReleaseGripAmount) {
        FreshGrip = true;
        gripHeldTime = 0.0f;
    }
    if (grip > GripAmount) {
        gripHeldTime += Time::deltaTime();
    }
    if (gripHeldTime > GrabCheckSeconds) {
        FreshGrip = false;
    }
}

// The item's own setting wins, then the grabber's default, then HoldDown with a warning. The item
// must not be null, unlike in GetGrabButton.
HoldType Grabber::GetHoldType(Grabbable* item) {
    if (item->Grabtype != HoldType::Inherit) {
        return item->Grabtype;
    }
    if (DefaultHoldType != HoldType::Inherit) {
        return DefaultHoldType;
    }
    engine::Debug::LogWarning(
        "Inherit found on both Grabber and Grabbable. Consider updating the Grabber's DefaultHoldType", this);
    return HoldType::HoldDown;
}

GrabButton Grabber::GetGrabButton(Grabbable* item) {
    // Without an item there is nothing to inherit from, so an Inherit default falls back to Grip
    // silently.
    if (item == nullptr) {
        return DefaultGrabButton == GrabButton::Inherit ? GrabButton::Grip : DefaultGrabButton;
    }
    if (item->GrabButton != GrabButton::Inherit) {
        return item->GrabButton;
    }
    if (DefaultGrabButton != GrabButton::Inherit) {
        return DefaultGrabButton;
    }
    engine::Debug::LogWarning(
        "Inherit found on both Grabber and Grabbable. Consider updating the Grabber's DefaultGrabButton",
        this);
    return GrabButton::Grip;
}

float Grabber::GetGrabInputValue(GrabButton button) {
    const InputBridge* bridge = input.Get();
    // Without a bridge or a hand side the input reads 0, which counts as an open hand: with a
    // ReleaseGripAmount of zero or more, a HoldDown item is then released.
    if (bridge == nullptr || HandSide == ControllerHand::None) {
        return 0.0f;
    }
    const HandControls hand = bridge->GetHandControls(HandSide);
    switch (button) {
        case GrabButton::Grip:
            return hand.grip;
        case GrabButton::Trigger:
            return hand.trigger;
        case GrabButton::GripOrTrigger:
            return std::max(hand.grip, hand.trigger);
        // Inherit names no control; callers resolve it with GetGrabButton first.
        case GrabButton::Inherit:
            return 0.0f;
    }
    return 0.0f;
}

// Uses the Down flags instead of the analogue values. Toggle items depend on this for both
// grabbing and releasing.
bool Grabber::GetGrabButtonDown(GrabButton button) {
    const InputBridge* bridge = input.Get();
    if (bridge == nullptr || HandSide == ControllerHand::None) {
        return false;
    }
    const HandControls hand = bridge->GetHandControls(HandSide);
    switch (button) {
        case GrabButton::Grip:
            return hand.gripDown;
        case GrabButton::Trigger:
            return hand.triggerDown;
        case GrabButton::GripOrTrigger:
            return hand.gripDown || hand.triggerDown;
        case GrabButton::Inherit:
            return false;
    }
    return false;
}

bool Grabber::GetInputDownForGrabbable(Grabbable* item) {
    if (item == nullptr) {
        return false;
    }
    const HoldType hold = GetHoldType(item);
    const GrabButton button = GetGrabButton(item);
    // Skips the input but still needs a candidate, as the null test above comes first.
    if (ForceGrab) {
        return true;
    }
    if (hold == HoldType::Toggle) {
        return GetGrabButtonDown(button);
    }
    if (hold != HoldType::HoldDown) {
        return false;
    }
    bool pressed = GetGrabInputValue(button) >= GripAmount;
    // The action is a second way to press, held to the same threshold and read only when the
    // hand's control is not pressed enough.
    if (!pressed && GrabAction) {
        if (const engine::InputAction* action = GrabAction->action()) {
            pressed = action->ReadValue<float>() >= GripAmount;
        }
    }
    // Only the Grip button asks for a fresh grip: a fist closed long ago and swept over an item
    // does not pick it up. Trigger and GripOrTrigger skip this test.
    return button == GrabButton::Grip ? pressed && FreshGrip : pressed;
}

bool Grabber::InputCheckGrab() {
    return GetInputDownForGrabbable(GetClosestGrabbable());
}

bool Grabber::GetInputUpForGrabbable() {
    // A pull in flight takes precedence over a held item, so the button rules of the pulled item
    // decide.
    Grabbable* item = RemoteGrabbingGrabbable ? RemoteGrabbingGrabbable.Get() : HeldGrabbable.Get();
    if (item == nullptr) {
        return false;
    }
    const HoldType hold = GetHoldType(item);
    const GrabButton button = GetGrabButton(item);
    // The button cannot end such a pull; arrival, the timeout or ForceRelease still can.
    if (RemoteGrabbingGrabbable && !item->CanDropMidGrab) {
        return false;
    }
    if (hold == HoldType::Toggle) {
        return GetGrabButtonDown(button);
    }
    if (hold != HoldType::HoldDown) {
        return false;
    }
    // The gap between the two thresholds stops flicker: with GripAmount 0.9 and ReleaseGripAmount
    // 0.5, a grip that sags to 0.7 keeps the item.
    return GetGrabInputValue(button) <= ReleaseGripAmount;
}

Grabbable* Grabber::GetClosestGrabbable() {
    const GrabbablesInTrigger* detector = grabsInTrigger.Get();
    if (detector == nullptr) {
        return nullptr;
    }
    // The two passes may run at different rates, so a remote result can linger beside a new near
    // one; the near one wins.
    if (Grabbable* nearby = detector->ClosestGrabbable.Get()) {
        return nearby;
    }
    return detector->ClosestRemoteGrabbable.Get();
}

// Returns true when a nearby item was handed to GrabGrabbable. Starting a pull returns false,
// since nothing is in the hand yet.
bool Grabber::TryGrab() {
    if (HeldGrabbable) {
        return false;
    }
    const GrabbablesInTrigger* detector = grabsInTrigger.Get();
    if (detector == nullptr) {
        return false;
    }
    if (Grabbable* nearby = detector->ClosestGrabbable.Get()) {
        GrabGrabbable(nearby);
        return true;
    }
    if (Grabbable* remote = detector->ClosestRemoteGrabbable.Get();
        remote != nullptr && !RemoteGrabbingGrabbable) {
        // Set before the item is told, so that if it arrives during the call GrabGrabbable
        // recognises it as the pulled one.
        RemoteGrabbingGrabbable = remote;
        // A pulled item destroyed in flight ends its pull without a reset: start this one's clock afresh.
        flyingTime = 0.0f;
        remote->GrabRemoteItem(this);
    }
    return false;
}

void Grabber::GrabGrabbable(Grabbable* item) {
    if (item == nullptr) {
        return;
    }
    // While one item is in flight, any other is refused.
    if (RemoteGrabbingGrabbable && RemoteGrabbingGrabbable != item) {
        return;
    }
    // The pulled item arrives through here: end the pull without undoing its flight settings.
    if (RemoteGrabbingGrabbable) {
        // This must happen before the TryRelease below, which cancels a pull that is still
        // recorded and would hit the arriving item.
        RemoteGrabbingGrabbable->ResetGrabbing();
        RemoteGrabbingGrabbable = nullptr;
        flyingTime = 0.0f;
    }
    if (HeldGrabbable) {
        TryRelease();
        // An item that may not be dropped keeps the hand: taking another would orphan it.
        if (HeldGrabbable) {
            return;
        }
    }
    // Set before the events and GrabItem, so code they call already sees this item as held.
    HeldGrabbable = item;
    // The hand has to open to ReleaseGripAmount before the Grip button can grab again.
    FreshGrip = false;
    onGrabEvent.Invoke(item);
    item->GrabItem(this);
    onAfterGrabEvent.Invoke(item);
}

void Grabber::ResetFlyingGrabbable() {
    if (Grabbable* pulled = RemoteGrabbingGrabbable.Get()) {
        // Cancels only if the item still flies to this grabber; one that now flies to another is
        // merely forgotten here.
        if (pulled->FlyingToGrabber() == this) {
            pulled->CancelRemoteGrab();
        }
        RemoteGrabbingGrabbable = nullptr;
        flyingTime = 0.0f;
    }
}

// An item that may not be dropped stays in HeldGrabbable, but a running pull is ended either way.
void Grabber::TryRelease() {
    if (Grabbable* held = HeldGrabbable.Get(); held != nullptr && held->CanBeDropped) {
        held->DropItem(this);
    }
    ResetFlyingGrabbable();
}

void Grabber::DidDrop() {
    // The release event fires while HeldGrabbable is still set. If the held item has been
    // destroyed the event is skipped, yet the cleanup below still runs.
    if (Grabbable* held = HeldGrabbable.Get()) {
        onReleaseEvent.Invoke(held);
    }
    HeldGrabbable = nullptr;
    // Brings the grabber back in line with its parent, undoing any turn it took during the hold.
    transform()->SetLocalEulerAngles(Vector3::zero);
    LastDropTime = Time::time();
    ResetFlyingGrabbable();
    ResetHandGraphics();
}

void Grabber::HideHandGraphics() {
    if (Transform* hands = HandsGraphics.Get()) {
        hands->gameObject()->SetActive(false);
    }
}

void Grabber::ResetHandGraphics() {
    if (Transform* hands = HandsGraphics.Get()) {
        hands->gameObject()->SetActive(true);
        // The parent comes first because the saved position and rotation are relative to it.
        hands->SetParent(handsGraphicsParent.Get());
        hands->SetLocalPositionAndRotation(handsGraphicsLocalPosition, handsGraphicsLocalRotation);
    }
}

Vector3 Grabber::GetGrabberAveragedVelocity() {
    VelocityTracker* tracker = velocityTracker.Get();
    // Zero without a tracker, so callers need no null check of their own.
    return tracker != nullptr ? tracker->GetAveragedVelocity() : Vector3::zero;
}

Vector3 Grabber::GetGrabberAveragedAngularVelocity() {
    VelocityTracker* tracker = velocityTracker.Get();
    return tracker != nullptr ? tracker->GetAveragedAngularVelocity() : Vector3::zero;
}

void Grabber::UpdateClosestGrabbableEvents() {
    GrabbablesInTrigger* detector = grabsInTrigger.Get();
    if (detector == nullptr) {
        return;
    }
    AnnounceClosestChange(*this, detector->ClosestGrabbable.Get(), previousClosestGrabbable.Get(),
                          cNearEvents);
    // A listener above may have destroyed or grabbed it; read it again.
    if (Grabbable* closest = detector->ClosestGrabbable.Get(); closest != nullptr && !HoldingItem()) {
        // Repeated every frame for two cases. An item that became closest while the hand was full
        // was not given the grabber, and no further change would announce it. An item that turns
        // from closest remote to closest near loses the grabber again in the remote step below,
        // and the next frame restores it.
        closest->AddValidGrabber(this);
    }
    AnnounceClosestChange(*this, detector->ClosestRemoteGrabbable.Get(), previousClosestRemoteGrabbable.Get(),
                          cRemoteEvents);
    // Stored even if the hand was full, so an item that became closest during a hold is not
    // announced after the drop unless the closest item changes again.
    previousClosestGrabbable = detector->ClosestGrabbable;
    previousClosestRemoteGrabbable = detector->ClosestRemoteGrabbable;
}

}  // namespace Tovek
