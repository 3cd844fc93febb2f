/*
 * Holds no logic; its only own field, ParentGrabbable, is visited after the base component's.
 */
#include "tovek/grab/GrabbableChild.h"

#include "engine/core/Fields.h"
#include "tovek/grab/Grabbable.h"

namespace Tovek {

void GrabbableChild::VisitFields(engine::FieldVisitor& visitor) {
    Component::VisitFields(visitor);
    visitor.Field("ParentGrabbable", ParentGrabbable);
}

}  // namespace Tovek
