/*
 * Turns left clicks into a button's event or a toggle's flip. Both widgets send clicks through
 * Press, which holds the active and interactable test.
 */
#include "engine/ui/Button.h"

#include "engine/core/Fields.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Button::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("onClick", onClick);
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerInputButton::Left) {
        Press();
    }
}

void Toggle::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("graphic", graphic);
    v.Field("isOn", isOn_);
    v.Field("onValueChanged", onValueChanged);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    // State and graphic change before the event, so listeners already see the new state. A
    // listener that sets the same value again ends at the test above.
    isOn_ = on;
    UpdateGraphic();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateGraphic();
}

void Toggle::Press() {
    if (isActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerInputButton::Left) {
        Press();
    }
}

// Loading fields writes isOn_ without SetIsOn, so the graphic is matched to the state here.
void Toggle::OnEnable() {
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (graphic) {
        graphic->SetEnabled(isOn_);
    }
}

}  // namespace engine
