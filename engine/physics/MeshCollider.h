#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/TriangleSource.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

/// A triangle mesh in local space. A convex one uses the hull of its vertices and may sit on a
/// dynamic body or be a trigger; a non-convex one is static geometry only. The shape is rebuilt
/// when `convex`, the mesh, or the vertex or index count changes.
class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(ColliderShape::Mesh) {}
    bool convex = false;
    /// When set (and live), its vertices and triangles (every sub-mesh's, for a render mesh) are
    /// used instead of the lists below. Edits to its arrays take effect when their sizes change or
    /// another mesh is set.
    Ref<TriangleSource> sharedMesh;
    std::vector<Vector3> vertices;
    /// Three vertex indices per triangle (a convex mesh ignores them).
    std::vector<int> triangles;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
