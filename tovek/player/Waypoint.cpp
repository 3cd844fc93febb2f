/*
 * Exposes a waypoint's link to the next one to field visitors.
 */
#include "tovek/player/Waypoint.h"

#include "engine/core/Fields.h"

namespace Tovek {

void Waypoint::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("Destination", Destination);
}

}  // namespace Tovek
