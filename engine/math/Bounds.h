#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// Axis-aligned box given by centre and extents (half size).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    Bounds(const Vector3& inCenter, const Vector3& size) : center(inCenter), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi);
    /// Grows the box to hold the point.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount) { extents = extents + Vector3::one * (amount * 0.5f); }
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    /// The point inside the box nearest to p (p itself when inside).
    Vector3 ClosestPoint(const Vector3& p) const;
    float SqrDistance(const Vector3& p) const;
};

}  // namespace engine
