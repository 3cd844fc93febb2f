#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

/// An editable line of text with a caret. There is no physical-keyboard typing: on-screen keys
/// edit `text` and `caretPosition` directly. Positions count characters (bytes of ASCII text).
class InputField final : public Selectable, public IPointerClickHandler {
public:
    static constexpr bool cDisallowMultiple = true;

    /// Shows the text.
    Ref<Text> textComponent;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    /// 0: no limit; longer text is cut.
    int characterLimit = 0;
    bool readOnly = false;
    SceneEvent<std::string> onValueChanged;
    /// Raised when focus ends, with the text.
    SceneEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    /// Clamps the caret and selection to the new length and raises onValueChanged on a change.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    /// [0, length].
    int caretPosition() const { return caretPosition_; }
    /// Clamped to [0, length]; clears the selection to the caret.
    void SetCaretPosition(int position);
    int selectionAnchorPosition() const { return selectionAnchor_; }
    int selectionFocusPosition() const { return selectionFocus_; }

    /// From selection (while active and interactable) until deselection.
    bool isFocused() const { return focused_; }
    /// Takes focus and puts the caret at the end. Does nothing while inactive or not interactable.
    void ActivateInputField();
    /// Ends focus; raises onEndEdit.
    void DeactivateInputField();
    /// Takes the event system's selection, which focuses the field; without an event system, or
    /// when already selected, it focuses the field directly.
    void Select() override;
    /// Selection focuses and deselection ends the edit.
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    /// A left-button click on an unfocused field selects it.
    void OnPointerClick(PointerEventData& eventData) override;
    /// Copies the text to the label and shows the placeholder when empty.
    void ForceLabelUpdate();

    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(std::string text, bool notify);
    int length() const { return static_cast<int>(text_.size()); }

    std::string text_;

    // Run-time state
    int caretPosition_ = 0;
    int selectionAnchor_ = 0;
    int selectionFocus_ = 0;
    bool focused_ = false;
};

}  // namespace engine
