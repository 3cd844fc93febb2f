/*
 * Adds no behaviour: after the base's fields it only passes its two highlight switches to the
 * visitor.
 */
#include "tovek/grab/GrabbableHighlight.h"

#include "engine/core/Fields.h"

namespace Tovek {

void GrabbableHighlight::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("HighlightOnGrabbable", HighlightOnGrabbable);
    v.Field("HighlightOnRemoteGrabbable", HighlightOnRemoteGrabbable);
}

}  // namespace Tovek
