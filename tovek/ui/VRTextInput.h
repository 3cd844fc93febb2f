#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

namespace Tovek {

class VRKeyboard;

/// Sits next to an input field: shows the keyboard when the field gains focus and, optionally,
/// hides it when the field loses focus. Every focus attaches the keyboard to this field.
class VRTextInput : public engine::Behaviour {
public:
    bool ActivateKeyboardOnSelect = true;
    bool DeactivateKeyboardOnDeselect = false;
    engine::Ref<VRKeyboard> AttachedKeyboard;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void Update() override;
    /// Editor hook: takes the scene's keyboard.
    void Reset() override;

    void OnInputSelect();
    void OnInputDeselect();

private:
    // Run-time state
    engine::Ref<engine::InputField> thisInputField;
    bool isFocused = false;
    bool wasFocused = false;
    float lastShowTime = 0.0f;
};

}  // namespace Tovek
