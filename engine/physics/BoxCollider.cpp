/*
 * Hands the base collider's fields to the visitor first, then center and size.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Fields.h"

namespace engine {

void BoxCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("center", center);
    v.Field("size", size);
}

}  // namespace engine
