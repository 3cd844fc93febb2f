#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// A triangle mesh in local space. A convex one uses the hull of its vertices and may sit on a
/// dynamic body or be a trigger; a non-convex one is static geometry only. The shape is rebuilt
/// when `convex` or the vertex or index count changes.
class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(ColliderShape::Mesh) {}
    bool convex = false;
    std::vector<Vector3> vertices;
    /// Three vertex indices per triangle (a convex mesh ignores them).
    std::vector<int> triangles;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
