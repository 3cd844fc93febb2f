#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tovek {

class VRKeyboard;

/// A key of a VRKeyboard, on a UI button: a click (by pointer or fingertip) sends the key's text,
/// the shifted text while shift is on.
class VRKeyboardKey : public engine::Behaviour {
public:
    /// The key's normal text.
    std::string Keycode;
    /// The shifted text; empty keeps Keycode.
    std::string KeycodeShift;
    bool UseShiftKey = false;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;

    virtual void OnKeyHit(const std::string& key);
    /// Flips the shift and shows the key's current text on its label.
    virtual void ToggleShift();
    /// Sends the key's current text.
    virtual void OnKeyHit();

private:
    const std::string& CurrentText() const;

    // Run-time state
    engine::Ref<engine::Button> thisButton;
    engine::Ref<engine::Text> thisButtonText;
    engine::Ref<VRKeyboard> thisKeyboard;
};

}  // namespace Tovek
