/*
 * Hands the two snap offset vectors to a field visitor, after the fields of Behaviour.
 */
#include "tovek/grab/SnapZoneOffset.h"

#include "engine/core/Fields.h"

namespace Tovek {

void SnapZoneOffset::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("LocalPositionOffset", LocalPositionOffset);
    v.Field("LocalRotationOffset", LocalRotationOffset);
}

}  // namespace Tovek
