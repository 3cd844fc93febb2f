/*
 * Pairs an origin with a direction scaled to unit length on construction, so GetPoint's distance
 * is measured in the origin's own units.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    /// Always unit length (normalised on construction).
    Vector3 direction = Vector3::forward;

    constexpr Ray() = default;
    Ray(const Vector3& inOrigin, const Vector3& inDirection)
        : origin(inOrigin), direction(inDirection.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
