#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class InputField;
}  // namespace engine

namespace Tovek {

/// The height form's confirm action: stores the typed height and goes on to the game scene.
class SaveSettings : public engine::Behaviour {
public:
    /// Holds the height in centimetres as the player typed it.
    engine::Ref<engine::InputField> inputField;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Stores the field's text as "userheight" (unchecked: the avatar reads it with care), forgets
    /// "VR_ScaleFactor" so the next scene calibrates for the new height, saves, and loads
    /// "002 Demo2 - scene". Every other stored choice is kept. Bound to the form's confirm button.
    void SaveAndGo();
};

}  // namespace Tovek
