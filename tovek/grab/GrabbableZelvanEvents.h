/*
 * Declares a grab listener that pairs each overridden hook with a public scene event, so receivers
 * are attached in data instead of by subclassing. Grabber finds its listeners by walking the
 * components of the item's own object and casting them to GrabbableEvents, so the
 * closest-candidate events need this component on the same object as the Grabbable. Those events
 * mark a change of closest item; they do not repeat while the item stays closest.
 */
#pragma once

#include "engine/core/SceneEvent.h"
#include "tovek/core/SceneEvents.h"
#include "tovek/grab/GrabbableEvent.h"
#include "tovek/grab/GrabbableEvents.h"

namespace Tovek {

/// Turns every grab hook into a scene event that scene data wires to its receivers.
class GrabbableZelvanEvents : public GrabbableEvents {
public:
    GrabberEvent onGrab;
    engine::SceneEvent<> onRelease;
    // Takes no argument, so the hand given to the matching hook does not reach the receivers.
    engine::SceneEvent<> onBecomesClosestGrabbable;
    engine::SceneEvent<> onNoLongerClosestGrabbable;
    engine::SceneEvent<> onBecomesClosestRemoteGrabbable;
    engine::SceneEvent<> onNoLongerClosestRemoteGrabbable;
    FloatEvent onGrip;
    FloatEvent onTrigger;
    engine::SceneEvent<> onTriggerDown;
    engine::SceneEvent<> onTriggerUp;
    engine::SceneEvent<> onButton1;
    engine::SceneEvent<> onButton1Down;
    engine::SceneEvent<> onButton1Up;
    engine::SceneEvent<> onButton2;
    engine::SceneEvent<> onButton2Down;
    engine::SceneEvent<> onButton2Up;
    engine::SceneEvent<> onSnapZoneEnter;
    engine::SceneEvent<> onSnapZoneExit;

    void VisitFields(engine::FieldVisitor& visitor) override;

    // Only the hand forms of the closest-candidate hooks raise, so each change raises once.
    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnBecomesClosestRemoteGrabbable;
    using GrabbableEvents::OnNoLongerClosestGrabbable;
    using GrabbableEvents::OnNoLongerClosestRemoteGrabbable;

    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;
    // Overriding one overload hides its namesakes in this class; the using declarations above keep
    // the Grabber* forms callable through this type.
    void OnBecomesClosestGrabbable(ControllerHand hand) override;
    void OnNoLongerClosestGrabbable(ControllerHand hand) override;
    void OnBecomesClosestRemoteGrabbable(ControllerHand hand) override;
    void OnNoLongerClosestRemoteGrabbable(ControllerHand hand) override;
    void OnGrip(float value) override;
    void OnTrigger(float value) override;
    void OnTriggerDown() override;
    void OnTriggerUp() override;
    void OnButton1() override;
    void OnButton1Down() override;
    void OnButton1Up() override;
    void OnButton2() override;
    void OnButton2Down() override;
    void OnButton2Up() override;
    void OnSnapZoneEnter() override;
    void OnSnapZoneExit() override;
};

}  // namespace Tovek
