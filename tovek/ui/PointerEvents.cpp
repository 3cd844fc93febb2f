/*
 * Passes each pointer callback on to its scene event, with a distance test in front of those that
 * begin or complete an interaction.
 */
#include "tovek/ui/PointerEvents.h"

#include "engine/core/Fields.h"

namespace Tovek {

void PointerEvents::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("MaxDistance", MaxDistance);
    v.Field("OnPointerClickEvent", OnPointerClickEvent);
    v.Field("OnPointerEnterEvent", OnPointerEnterEvent);
    v.Field("OnPointerExitEvent", OnPointerExitEvent);
    v.Field("OnPointerDownEvent", OnPointerDownEvent);
    v.Field("OnPointerUpEvent", OnPointerUpEvent);
}

// A hit at exactly MaxDistance still counts, and null data is never too far.
bool PointerEvents::DistanceExceeded(const engine::PointerEventData* eventData) const {
    return eventData != nullptr && eventData->pointerCurrentRaycast.distance > MaxDistance;
}

void PointerEvents::OnPointerDown(engine::PointerEventData& eventData) {
    if (!DistanceExceeded(&eventData)) {
        OnPointerDownEvent.Invoke(&eventData);
    }
}

// Not filtered by distance: a press begun in range must still get its release when the pointer has
// moved out of range.
void PointerEvents::OnPointerUp(engine::PointerEventData& eventData) {
    OnPointerUpEvent.Invoke(&eventData);
}

// Unfiltered as well, so a listener that reacted to an enter can undo it.
void PointerEvents::OnPointerExit(engine::PointerEventData& eventData) {
    OnPointerExitEvent.Invoke(&eventData);
}

void PointerEvents::OnPointerClick(engine::PointerEventData& eventData) {
    if (!DistanceExceeded(&eventData)) {
        OnPointerClickEvent.Invoke(&eventData);
    }
}

void PointerEvents::OnPointerEnter(engine::PointerEventData& eventData) {
    if (!DistanceExceeded(&eventData)) {
        OnPointerEnterEvent.Invoke(&eventData);
    }
}

}  // namespace Tovek
