/*
 * Hands the sphere's centre and radius to a field visitor, after the base collider's fields.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Fields.h"

namespace engine {

void SphereCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("center", center);
    v.Field("radius", radius);
}

}  // namespace engine
