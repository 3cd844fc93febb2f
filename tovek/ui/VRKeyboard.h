#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/InputField.h"

namespace Tovek {

class VRKeyboardKey;

/// A world-space keyboard that edits the attached input field at its caret. Its keys
/// (VRKeyboardKey) send their text; "space", "backspace", "enter" and "shift", in any letter
/// case, are special. Each press clicks, and a field that lost focus gets it back.
class VRKeyboard : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> AttachedInputField;
    bool UseShift = false;
    /// Played at the keyboard on every key; optional.
    engine::Ref<engine::AudioClip> KeyPressSound;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;

    /// Types into the attached field, or logs the key without one.
    void PressKey(const std::string& key);
    void UpdateInputField(std::string key);
    /// At the end of the frame: the caret moves one place right (left) and the label refreshes.
    void MoveCaretUp();
    void MoveCaretBack();
    /// Flips UseShift and every key's shift.
    void ToggleShift();
    void AttachToInputField(engine::InputField* field);
    virtual void PlayClickSound();

private:
    engine::Routine MoveCaret(int step);

    // Run-time state
    std::vector<engine::Ref<VRKeyboardKey>> keys;
};

}  // namespace Tovek
