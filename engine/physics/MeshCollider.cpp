/*
 * Visits the base collider's fields first, then the mesh collider's own four, each under a fixed
 * name.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Fields.h"

namespace engine {

void MeshCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("convex", convex);
    v.Field("sharedMesh", sharedMesh);
    v.Field("vertices", vertices);
    v.Field("triangles", triangles);
}

}  // namespace engine
