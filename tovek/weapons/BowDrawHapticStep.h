#pragma once

namespace Tovek {

/// One row of a bow's draw haptics: past DrawPercent the arrow hand feels a pulse of these values.
struct BowDrawHapticStep {
    float DrawPercent = 0.0f;
    /// The first value passed to the vibration.
    float Frequency = 0.0f;
    /// The second.
    float Amplitude = 0.0f;
};

}  // namespace Tovek
