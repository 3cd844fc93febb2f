/*
 * Tracks pointer and selection state for widgets and passes selection requests to the current
 * event system. The flags change only in the event handlers and OnDisable, so an override must
 * call the base version to keep them right. hasSelection_ follows OnSelect and OnDeselect, not the
 * request itself.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Navigation::VisitFields(FieldVisitor& v) {
    v.Field("mode", mode);
}

void Selectable::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("interactable", interactable);
    v.Field("navigation", navigation);
    v.Field("targetGraphic", targetGraphic);
}

bool Selectable::IsInteractable() const {
    // The enabled state is not tested here, so InputField and Slider check isActiveAndEnabled() as
    // well.
    return interactable && CanvasGroup::AllowsInteraction(*gameObject());
}

void Selectable::Select() {
    EventSystem* eventSystem = EventSystem::current();
    // A request made while a selection change is running is dropped, not queued.
    if (eventSystem != nullptr && !eventSystem->alreadySelecting()) {
        eventSystem->SetSelectedGameObject(gameObject());
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerInputButton::Left) {
        return;
    }
    // Set before the checks below, so a press on a non-interactable widget still counts as down.
    pointerDown_ = true;
    EventSystem* eventSystem = EventSystem::current();
    if (eventSystem != nullptr && IsInteractable() && navigation.mode != NavigationMode::None) {
        eventSystem->SetSelectedGameObject(gameObject(), &eventData);
    }
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button == PointerInputButton::Left) {
        pointerDown_ = false;
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
}

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = false;
}

}  // namespace engine
