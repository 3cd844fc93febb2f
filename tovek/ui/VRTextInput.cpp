/*
 * Watches the field's focus by polling: Update compares it with the previous frame and calls
 * OnInputSelect or OnInputDeselect on a change. These attach, show and hide the keyboard, and
 * share lastShowTime so that a hide can't follow a show at once.
 */
#include "tovek/ui/VRTextInput.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tovek/ui/VRKeyboard.h"

namespace Tovek {

namespace {

// A deselect this soon after showing the keyboard is the press that showed it: keep it visible.
constexpr float cMinimumShowTime = 0.1f;

}  // namespace

void VRTextInput::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("ActivateKeyboardOnSelect", ActivateKeyboardOnSelect);
    v.Field("DeactivateKeyboardOnDeselect", DeactivateKeyboardOnDeselect);
    v.Field("AttachedKeyboard", AttachedKeyboard);
}

// Gives the keyboard a target before any field has focus. When several inputs share one keyboard,
// the last to wake holds it until one gains focus.
void VRTextInput::Awake() {
    thisInputField = GetComponent<engine::InputField>();
    if (thisInputField && AttachedKeyboard) {
        AttachedKeyboard->AttachToInputField(thisInputField.Get());
    }
}

void VRTextInput::Update() {
    const engine::InputField* field = thisInputField.Get();
    isFocused = field != nullptr && field->isFocused();
    if (isFocused && !wasFocused) {
        OnInputSelect();
    } else if (!isFocused && wasFocused) {
        OnInputDeselect();
    }
    wasFocused = isFocused;
}

void VRTextInput::OnInputSelect() {
    VRKeyboard* keyboard = AttachedKeyboard.Get();
    if (keyboard == nullptr) {
        return;
    }
    // Attached on every focus, so typing edits the field the player chose even while the
    // keyboard is already shown for another.
    keyboard->AttachToInputField(thisInputField.Get());
    // The time is stamped only when this call shows the keyboard; one already visible keeps the
    // older stamp.
    if (ActivateKeyboardOnSelect && !keyboard->gameObject()->activeInHierarchy()) {
        keyboard->gameObject()->SetActive(true);
        lastShowTime = engine::Time::time();
    }
}

// If the keyboard was shown at 5.00 s, a deselect at 5.05 s leaves it up and one at 5.20 s hides
// it.
void VRTextInput::OnInputDeselect() {
    VRKeyboard* keyboard = AttachedKeyboard.Get();
    if (DeactivateKeyboardOnDeselect && keyboard != nullptr && keyboard->gameObject()->activeInHierarchy() &&
        engine::Time::time() - lastShowTime >= cMinimumShowTime) {
        keyboard->gameObject()->SetActive(false);
    }
}

// Without a keyboard in the scene, the current reference stays as it is.
void VRTextInput::Reset() {
    if (VRKeyboard* keyboard = world()->FindObjectOfType<VRKeyboard>()) {
        AttachedKeyboard = keyboard;
        engine::Debug::Log("Found and attached Keyboard to " + keyboard->gameObject()->name(), this);
    }
}

}  // namespace Tovek
