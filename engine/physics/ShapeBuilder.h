#pragma once

// Private to engine/physics: the simulation shape of each kind of collider.

#include <btBulletCollisionCommon.h>

#include <array>
#include <cstring>
#include <memory>

#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}  // namespace engine

namespace engine::detail {

/// The numbers a shape is built from; a change rebuilds it. Compared by bits, so a NaN setting
/// does not read as a change at every sync.
struct ShapeKey {
    std::array<float, 8> values{};
    bool operator==(const ShapeKey& other) const {
        return std::memcmp(values.data(), other.values.data(), sizeof(values)) == 0;
    }
};

struct BuiltShape {
    /// Null where the settings or the scale leave nothing to simulate (a zero or non-finite size).
    std::unique_ptr<btCollisionShape> shape;
    /// The triangles a non-convex mesh shape reads; they must live as long as it.
    std::unique_ptr<btTriangleMesh> mesh;
    /// The shape's pose relative to its collider's transform (centre offset, axis), scale included.
    btTransform offset = btTransform::getIdentity();
};

/// The collider's shape at the given lossy scale of its transform.
BuiltShape MakeShape(const Collider& collider, const Vector3& scale);
ShapeKey ShapeKeyOf(const Collider& collider);
/// The share of a body's mass that a shape gets is in proportion to this.
float ShapeVolume(const btCollisionShape& shape);

}  // namespace engine::detail
