#include "tovek/game/AvatarCalibration.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/xr/XRDevice.h"

namespace Tovek {

namespace {

// Below this squared horizontal length the headset looks almost straight up or down, and its
// heading says nothing about where the player faces.
constexpr float cMinHeadingSqr = 0.01f;

}  // namespace

void StandUnderHeadset(engine::Transform& avatar, const engine::Transform& headset) {
    const engine::Vector3 position = headset.position();
    if (position.IsFinite()) {
        avatar.SetPosition(engine::Vector3(position.x, 0.0f, position.z));
    }
    const engine::Vector3 forward = headset.forward();
    if (forward.IsFinite() && forward.x * forward.x + forward.z * forward.z > cMinHeadingSqr) {
        avatar.SetRotation(engine::Quaternion::LookRotation(engine::Vector3(forward.x, 0.0f, forward.z)));
    }
}

void PulseCalibrationHaptics(float amplitude, float duration) {
    for (const engine::XRNode node : {engine::XRNode::LeftHand, engine::XRNode::RightHand}) {
        const engine::XRDevice device = engine::XRDevices::GetDeviceAtNode(node);
        if (device.isValid()) {
            device.SendHapticImpulse(0, amplitude, duration);
        }
    }
}

}  // namespace Tovek
