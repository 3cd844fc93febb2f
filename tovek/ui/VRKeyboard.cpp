/*
 * Turns key texts into edits of the attached field. PressKey passes the text to UpdateInputField,
 * which edits a copy of the field's text, writes it back whole, clicks and selects the field again
 * if needed. Caret moves wait in a coroutine until the frame ends. Shift runs the other way, from
 * the keyboard to the keys gathered in Awake.
 */
#include "tovek/ui/VRKeyboard.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/TextFormat.h"
#include "tovek/core/VRUtils.h"
#include "tovek/ui/VRKeyboardKey.h"

namespace Tovek {

void VRKeyboard::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("AttachedInputField", AttachedInputField);
    v.Field("UseShift", UseShift);
    v.Field("KeyPressSound", KeyPressSound);
}

void VRKeyboard::Awake() {
    keys.clear();
    for (VRKeyboardKey* key : gameObject()->GetComponentsInChildren<VRKeyboardKey>()) {
        keys.emplace_back(key);
    }
}

void VRKeyboard::PressKey(const std::string& key) {
    if (AttachedInputField) {
        UpdateInputField(key);
    } else {
        engine::Debug::Log("Pressed Key : " + key, this);
    }
}

// With "helo", the caret at 3 and the field focused, "l" is inserted to give "hello" and the caret
// goes to 4. An unfocused field is appended to, whatever its caret says.
void VRKeyboard::UpdateInputField(std::string key) {
    engine::InputField* field = AttachedInputField.Get();
    if (field == nullptr) {
        return;
    }
    std::string text = field->text();
    // The field keeps its caret within the text, so the cuts below stay in range.
    const size_t caret =
        static_cast<size_t>(std::clamp(field->caretPosition(), 0, static_cast<int>(text.size())));
    const bool focused = field->isFocused();
    const bool atEndOrUnfocused = caret == text.size() || !focused;

    if (engine::TextFormat::ToLower(key) == "space") {
        key = " ";
    }
    const std::string command = engine::TextFormat::ToLower(key);
    if (command == "backspace") {
        // Nothing stands before the caret, and the unsigned caret - 1 would wrap around. The field
        // is neither rewritten nor selected.
        if (caret == 0) {
            PlayClickSound();
            return;
        }
        text.erase(caret - 1, 1);
        if (!atEndOrUnfocused) {
            MoveCaretBack();
        }
    } else if (command == "enter") {
        // Changes nothing, but still clicks and gives the field its focus back.
    } else if (command == "shift") {
        ToggleShift();
    } else if (atEndOrUnfocused) {
        text += key;
        MoveCaretUp();
    } else {
        text.insert(caret, key);
        MoveCaretUp();
    }
    field->SetText(text);
    PlayClickSound();
    if (!field->isFocused()) {
        field->Select();
    }
}

void VRKeyboard::MoveCaretUp() {
    StartCoroutine(MoveCaret(1));
}

void VRKeyboard::MoveCaretBack() {
    StartCoroutine(MoveCaret(-1));
}

// The field is read again after the wait, because it may have been detached or destroyed by then.
engine::Routine VRKeyboard::MoveCaret(int step) {
    co_await engine::WaitForEndOfFrame{};
    if (engine::InputField* field = AttachedInputField.Get()) {
        field->SetCaretPosition(field->caretPosition() + step);
        field->ForceLabelUpdate();
    }
}

// Each key flips its own flag and isn't set from UseShift, so keys and keyboard agree only if they
// started out equal.
void VRKeyboard::ToggleShift() {
    UseShift = !UseShift;
    for (const engine::Ref<VRKeyboardKey>& key : keys) {
        if (VRKeyboardKey* live = key.Get()) {
            live->ToggleShift();
        }
    }
}

void VRKeyboard::AttachToInputField(engine::InputField* field) {
    AttachedInputField = field;
}

void VRKeyboard::PlayClickSound() {
    if (engine::AudioClip* clip = KeyPressSound.Get()) {
        if (VRUtils* utils = VRUtils::Instance()) {
            utils->PlaySpatialClipAt(clip, transform()->position(), 1.0f, 0.5f, 0.0f);
        }
    }
}

}  // namespace Tovek
