/*
 * Gives the visitor the base collider's fields first, then the capsule's own under their member
 * names.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Fields.h"

namespace engine {

void CapsuleCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("center", center);
    v.Field("radius", radius);
    v.Field("height", height);
    v.Field("direction", direction);
}

}  // namespace engine
