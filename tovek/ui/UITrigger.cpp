/*
 * Visits only the base component's fields, since the marker adds none.
 */
#include "tovek/ui/UITrigger.h"

namespace Tovek {

void UITrigger::VisitFields(engine::FieldVisitor& visitor) {
    Component::VisitFields(visitor);
}

}  // namespace Tovek
