#pragma once

namespace Tovek {

/// One impulse on channel 0 of the left-hand device, then of the right-hand device, each only when
/// that device is valid. `duration` in seconds, `amplitude` 0..1.
void PulseCalibrationHaptics(float amplitude, float duration);

}  // namespace Tovek
