/*
 * Holds a text value with a caret and selection, and keeps its label, placeholder and listeners in
 * step with it. Text set by callers and text loaded from scene data both pass through Apply, which
 * cuts, stores, clamps, refreshes the label and then notifies. Focus normally follows the event
 * system's selection: Select asks for it, OnSelect takes focus and OnDeselect ends it.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void InputField::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("textComponent", textComponent);
    v.Field("placeholder", placeholder);
    v.Field("characterLimit", characterLimit);
    v.Field("readOnly", readOnly);
    v.Field("text", text_);
    v.Field("onValueChanged", onValueChanged);
    v.Field("onEndEdit", onEndEdit);
}

void InputField::SetText(std::string text) {
    Apply(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    Apply(std::move(text), false);
}

void InputField::Apply(std::string text, bool notify) {
    if (characterLimit > 0 && text.size() > static_cast<size_t>(characterLimit)) {
        text.resize(static_cast<size_t>(characterLimit));
    }
    // Compared after the cut and before the move: with a limit of 5 and "abcde" stored, setting
    // "abcdefg" raises no event.
    const bool changed = text != text_;
    text_ = std::move(text);
    // length() reads text_, so the new text must be stored before these clamps.
    caretPosition_ = std::clamp(caretPosition_, 0, length());
    selectionAnchor_ = std::clamp(selectionAnchor_, 0, length());
    selectionFocus_ = std::clamp(selectionFocus_, 0, length());
    ForceLabelUpdate();
    if (changed && notify) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::SetCaretPosition(int position) {
    caretPosition_ = std::clamp(position, 0, length());
    selectionAnchor_ = selectionFocus_ = caretPosition_;
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    focused_ = true;
    SetCaretPosition(length());
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the event, so a listener that calls back in here does not raise onEndEdit
    // twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::ForceLabelUpdate() {
    if (textComponent) {
        textComponent->text = text_;
    }
    if (placeholder) {
        placeholder->SetEnabled(text_.empty());
    }
}

void InputField::OnEnable() {
    // Scene data writes the text directly; the limit and the label follow it here.
    Apply(text_, false);
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Select() {
    const EventSystem* eventSystem = EventSystem::current();
    // Ending focus leaves the selection alone, so a field can be selected yet unfocused; it is
    // then focused directly.
    if (eventSystem == nullptr || eventSystem->currentSelectedGameObject() == gameObject()) {
        ActivateInputField();
        return;
    }
    Selectable::Select();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    // The focus test keeps a click during editing from sending the caret back to the end.
    if (eventData.button == PointerInputButton::Left && !focused_) {
        Select();
    }
}

}  // namespace engine
