/*
 * Sends one haptic pulse to each hand, looking its device up anew on every call and skipping a
 * hand without a valid one.
 */
#include "tovek/game/CalibrationHaptics.h"

#include "engine/xr/XRDevice.h"

namespace Tovek {

void PulseCalibrationHaptics(float amplitude, float duration) {
    for (const engine::XRNode node : {engine::XRNode::LeftHand, engine::XRNode::RightHand}) {
        const engine::XRDevice device = engine::XRDevices::GetDeviceAtNode(node);
        if (device.isValid()) {
            device.SendHapticImpulse(0, amplitude, duration);
        }
    }
}

}  // namespace Tovek
