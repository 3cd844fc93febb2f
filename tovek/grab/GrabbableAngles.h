#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"

namespace Tovek {

// Degrees between two rotations in float: Quaternion::Angle's double-precision form would break the
// exact ties of the grab-point choice and the pulls turn differently.
inline float FloatAngle(const engine::Quaternion& a, const engine::Quaternion& b) {
    const float dot = std::min(std::fabs(engine::Quaternion::Dot(a, b)), 1.0f);
    return dot > 0.999999f ? 0.0f : 2.0f * std::acos(dot) * 180.0f / 3.14159265358979f;
}

// Turns `current` toward `target` by at most `maxDegrees`; the target itself when already there.
inline engine::Quaternion TurnToward(const engine::Quaternion& current, const engine::Quaternion& target,
                                     float maxDegrees) {
    const float angle = FloatAngle(current, target);
    if (angle == 0.0f) {
        return target;
    }
    return engine::Quaternion::SlerpUnclamped(current, target, std::min(1.0f, maxDegrees / angle));
}

}  // namespace Tovek
