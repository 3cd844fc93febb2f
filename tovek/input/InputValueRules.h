#pragma once

#include <cmath>

#include "engine/math/Vector2.h"

namespace Tovek::InputValueRules {

// The edge and dead-zone rules every poller applies the same way; `previous` and `held` are the
// values the bridge's fields hold from the last frame.

/// Down: reaches `threshold` this frame from below it.
inline void AnalogPress(float value, float previous, float threshold, bool& down) {
    down = value >= threshold && previous < threshold;
}
/// Up: falls below `threshold` this frame from strictly above it.
inline void AnalogRelease(float value, float previous, float threshold, bool& up) {
    up = value < threshold && previous > threshold;
}
inline void Button(bool value, bool& held, bool& down, bool& up) {
    down = value && !held;
    up = held && !value;
    held = value;
}
/// The menu buttons have no released flag.
inline void Button(bool value, bool& held, bool& down) {
    down = value && !held;
    held = value;
}
/// Each component strictly below its dead zone reads 0.
inline engine::Vector2 DeadZone(engine::Vector2 value, float deadZoneX, float deadZoneY) {
    if (std::fabs(value.x) < deadZoneX) {
        value.x = 0.0f;
    }
    if (std::fabs(value.y) < deadZoneY) {
        value.y = 0.0f;
    }
    return value;
}

}  // namespace Tovek::InputValueRules
