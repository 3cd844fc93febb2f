/*
 * Builds planes from a normalised normal and intersects rays with them.
 */
#include "engine/math/Plane.h"

#include "engine/math/Math.h"

namespace engine {

// distance reads the normalised normal, so normal must stay declared before it.
Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

Plane::Plane(const Vector3& inNormal, float inDistance)
    : normal(inNormal.normalized()), distance(inDistance) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    if (Math::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // Measured in lengths of ray.direction: normal up, distance -2, origin y 5, direction straight
    // down gives -3 / -1 = 3.
    enter = toPlane / along;
    return enter > 0.0f;
}

}  // namespace engine
