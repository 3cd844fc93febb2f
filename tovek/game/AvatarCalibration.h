#pragma once

namespace engine {
class Transform;
}

namespace Tovek {

/// Puts `avatar` on the floor (y = 0) under `headset` and turns it to the headset's heading. A
/// headset looking almost straight up or down has no heading, and the avatar keeps its yaw.
void StandUnderHeadset(engine::Transform& avatar, const engine::Transform& headset);

/// One impulse on channel 0 of the left-hand device, then of the right-hand device, each only when
/// that device is valid. `duration` in seconds, `amplitude` 0..1.
void PulseCalibrationHaptics(float amplitude, float duration);

}  // namespace Tovek
