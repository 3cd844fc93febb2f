/*
 * Hands the item's snap scale to a field visitor, after Behaviour's fields.
 */
#include "tovek/grab/SnapZoneScale.h"

#include "engine/core/Fields.h"

namespace Tovek {

void SnapZoneScale::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("Scale", Scale);
}

}  // namespace Tovek
