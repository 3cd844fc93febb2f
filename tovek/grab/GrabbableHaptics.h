#pragma once

#include "tovek/grab/GrabbableEvents.h"

namespace Tovek {

/// Pulses the controller when the item becomes a candidate, is grabbed, or touches something while held.
class GrabbableHaptics : public GrabbableEvents {
public:
    bool HapticsOnValidPickup = true;
    bool HapticsOnValidRemotePickup = true;
    bool HapticsOnCollision = true;
    bool HapticsOnGrab = true;
    /// Unused by the input layer; kept for scene data.
    float VibrateFrequency = 0.3f;
    /// 0..1.
    float VibrateAmplitude = 0.1f;
    /// Seconds.
    float VibrateDuration = 0.1f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnBecomesClosestRemoteGrabbable;
    void OnBecomesClosestGrabbable(ControllerHand hand) override;
    void OnBecomesClosestRemoteGrabbable(ControllerHand hand) override;
    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void VibrateHand(ControllerHand hand);

private:
    // Run-time state
    engine::Ref<Grabber> currentGrabber;
};

}  // namespace Tovek
