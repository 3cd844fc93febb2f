/*
 * The candidate and grab hooks lead to VibrateHand, which passes the configured values to the
 * input layer. OnGrab keeps the hand in currentGrabber and OnRelease clears it, so a collision in
 * between knows which controller to pulse. The overrides do not call the base hooks, so
 * thisGrabber is not recorded here.
 */
#include "tovek/grab/GrabbableHaptics.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

namespace {
// A contact while held always gives the same short pulse, whatever the settings.
constexpr float cContactPulse = 0.1f;
}  // namespace

void GrabbableHaptics::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("HapticsOnValidPickup", HapticsOnValidPickup);
    v.Field("HapticsOnValidRemotePickup", HapticsOnValidRemotePickup);
    v.Field("HapticsOnCollision", HapticsOnCollision);
    v.Field("HapticsOnGrab", HapticsOnGrab);
    v.Field("VibrateFrequency", VibrateFrequency);
    v.Field("VibrateAmplitude", VibrateAmplitude);
    v.Field("VibrateDuration", VibrateDuration);
}

void GrabbableHaptics::VibrateHand(ControllerHand hand) {
    // With no input layer the request is simply dropped.
    if (InputBridge* bridge = input.Get()) {
        bridge->VibrateController(VibrateFrequency, VibrateAmplitude, VibrateDuration, hand);
    }
}

void GrabbableHaptics::OnBecomesClosestGrabbable(ControllerHand hand) {
    if (HapticsOnValidPickup) {
        VibrateHand(hand);
    }
}

void GrabbableHaptics::OnBecomesClosestRemoteGrabbable(ControllerHand hand) {
    if (HapticsOnValidRemotePickup) {
        VibrateHand(hand);
    }
}

void GrabbableHaptics::OnGrab(Grabber* grabber) {
    // Stored even when HapticsOnGrab is off, because contact pulses have their own switch and need
    // the hand.
    currentGrabber = grabber;
    if (HapticsOnGrab && grabber != nullptr) {
        VibrateHand(grabber->HandSide);
    }
}

void GrabbableHaptics::OnRelease() {
    currentGrabber = nullptr;
}

void GrabbableHaptics::OnCollisionEnter(const engine::Collision&) {
    Grabber* grabber = currentGrabber.Get();
    InputBridge* bridge = input.Get();
    // The item reference is tested before BeingHeld is read through it. After a release
    // currentGrabber is null, so later contacts give no pulse.
    if (HapticsOnCollision && grabber != nullptr && bridge != nullptr && grab && grab->BeingHeld) {
        bridge->VibrateController(cContactPulse, cContactPulse, cContactPulse, grabber->HandSide);
    }
}

}  // namespace Tovek
