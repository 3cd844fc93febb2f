#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
ENGINE_ENUM_VALUES(NavigationMode, 0, 1, 2, 3, 4)

/// How a widget takes part in selection; None keeps a pointer press from taking the selection.
struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;

    void VisitFields(FieldVisitor& visitor);
};

/// Base of the widgets a user operates (buttons, sliders, toggles, input fields).
class Selectable : public Behaviour {
public:
    bool interactable = true;
    Navigation navigation;
    /// The graphic that shows the widget's state.
    Ref<Graphic> targetGraphic;

    /// Interactable here and not switched off by a CanvasGroup above.
    bool IsInteractable() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    Selectable() = default;
};

}  // namespace engine
