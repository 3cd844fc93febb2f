/*
 * Passes the marker's label, size and colour settings to the field visitor after the base class's
 * own.
 */
#include "tovek/hands/poser/EditorHandle.h"

#include "engine/core/Fields.h"

namespace Tovek {

void EditorHandle::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("ShowTransformName", ShowTransformName);
    visitor.Field("Radius", Radius);
    visitor.Field("BaseColor", BaseColor);
}

}  // namespace Tovek
