/*
 * Connects a UI button to the keyboard above it in the hierarchy: Awake subscribes to the click,
 * and the click sends CurrentText through both OnKeyHit overloads to PressKey. Shift comes back
 * from the keyboard through ToggleShift.
 */
#include "tovek/ui/VRKeyboardKey.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "tovek/ui/VRKeyboard.h"

namespace Tovek {

void VRKeyboardKey::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("Keycode", Keycode);
    v.Field("KeycodeShift", KeycodeShift);
    v.Field("UseShiftKey", UseShiftKey);
}

void VRKeyboardKey::Awake() {
    thisButton = GetComponent<engine::Button>();
    thisButtonText = GetComponentInChildren<engine::Text>(true);
    thisKeyboard = GetComponentInParent<VRKeyboard>();
    if (engine::Button* button = thisButton.Get()) {
        button->onClick.AddListener(this, [this] { OnKeyHit(); });
    }
}

// With Keycode "1" and KeycodeShift "!", shift gives "!"; with KeycodeShift empty it stays "1".
// The label and the sent text both come from here, so they match after a toggle.
const std::string& VRKeyboardKey::CurrentText() const {
    return UseShiftKey && !KeycodeShift.empty() ? KeycodeShift : Keycode;
}

void VRKeyboardKey::OnKeyHit() {
    OnKeyHit(CurrentText());
}

void VRKeyboardKey::OnKeyHit(const std::string& key) {
    if (VRKeyboard* keyboard = thisKeyboard.Get()) {
        keyboard->PressKey(key);
    } else {
        engine::Debug::Log("Pressed key " + key + ", but no keyboard was found", this);
    }
}

void VRKeyboardKey::ToggleShift() {
    UseShiftKey = !UseShiftKey;
    if (engine::Text* label = thisButtonText.Get()) {
        label->text = CurrentText();
    }
}

}  // namespace Tovek
