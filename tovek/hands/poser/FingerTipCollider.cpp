/*
 * Passes the fingertip's radius to the field visitor after the base fields.
 */
#include "tovek/hands/poser/FingerTipCollider.h"

#include "engine/core/Fields.h"

namespace Tovek {

void FingerTipCollider::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("Radius", Radius);
}

}  // namespace Tovek
