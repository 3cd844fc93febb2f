/*
 * Grows and queries axis-aligned boxes by converting centre and extents to corners, and back again
 * through SetMinMax.
 */
#include "engine/math/Bounds.h"

#include "engine/math/Math.h"

namespace engine {

// Corners (0,0,0) and (4,2,2) give extents (2,1,1) and centre (2,1,1). Nothing sorts the corners:
// lo must not exceed hi on any axis, or extents turn negative.
void Bounds::SetMinMax(const Vector3& lo, const Vector3& hi) {
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    // Two opposite corners are enough, since the boxes share their axes.
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

// Boxes overlap only if their ranges do on all three axes; touching faces count.
bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    const Vector3 otherLo = other.min();
    const Vector3 otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return {Math::Clamp(p.x, lo.x, hi.x), Math::Clamp(p.y, lo.y, hi.y), Math::Clamp(p.z, lo.z, hi.z)};
}

// Zero for a point inside or on the box.
float Bounds::SqrDistance(const Vector3& p) const {
    return (ClosestPoint(p) - p).sqrMagnitude();
}

}  // namespace engine
