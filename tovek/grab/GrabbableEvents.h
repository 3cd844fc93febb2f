#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "tovek/input/ControllerHand.h"

namespace Tovek {

class Grabbable;
class Grabber;
class InputBridge;

/// Base of every grab listener: a component on the item's own object whose hooks the item and the
/// hands call. Grab, release and input hooks reach the listeners the item found at its creation;
/// closest-candidate and snap-zone hooks reach every listener present at the moment of the call.
class GrabbableEvents : public engine::Behaviour {
public:
    /// Records thisGrabber.
    virtual void OnGrab(Grabber* grabber);
    virtual void OnRelease() {}
    virtual void OnBecomesClosestGrabbable(ControllerHand hand) { static_cast<void>(hand); }
    virtual void OnBecomesClosestGrabbable(Grabber* grabber) { static_cast<void>(grabber); }
    virtual void OnNoLongerClosestGrabbable(ControllerHand hand) { static_cast<void>(hand); }
    virtual void OnNoLongerClosestGrabbable(Grabber* grabber) { static_cast<void>(grabber); }
    virtual void OnBecomesClosestRemoteGrabbable(ControllerHand hand) { static_cast<void>(hand); }
    virtual void OnBecomesClosestRemoteGrabbable(Grabber* grabber) { static_cast<void>(grabber); }
    virtual void OnNoLongerClosestRemoteGrabbable(ControllerHand hand) { static_cast<void>(hand); }
    virtual void OnNoLongerClosestRemoteGrabbable(Grabber* grabber) { static_cast<void>(grabber); }
    /// 0..1, every frame for each holding hand.
    virtual void OnGrip(float value) { static_cast<void>(value); }
    virtual void OnTrigger(float value) { static_cast<void>(value); }
    virtual void OnTriggerDown() {}
    virtual void OnTriggerUp() {}
    virtual void OnButton1() {}
    virtual void OnButton1Down() {}
    virtual void OnButton1Up() {}
    virtual void OnButton2() {}
    virtual void OnButton2Down() {}
    virtual void OnButton2Up() {}
    virtual void OnSnapZoneEnter() {}
    virtual void OnSnapZoneExit() {}

    /// Finds the item and the input layer; an override that skips it sees no item.
    void Awake() override;

protected:
    // Run-time state
    engine::Ref<Grabbable> grab;
    engine::Ref<Grabber> thisGrabber;
    engine::Ref<InputBridge> input;
};

}  // namespace Tovek
