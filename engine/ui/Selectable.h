#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
ENGINE_ENUM_VALUES(NavigationMode, 0, 1, 2, 3, 4)

/// How a widget takes part in selection; None keeps a pointer press from taking the selection.
struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;

    void VisitFields(FieldVisitor& visitor);
};

/// Base of the widgets a user operates (buttons, sliders, toggles, input fields). A left-button
/// pointer-down takes the event system's selection while the widget is interactable and its
/// navigation is not None.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable = true;
    Navigation navigation;
    /// The graphic that shows the widget's state.
    Ref<Graphic> targetGraphic;

    /// Interactable here and not switched off by a CanvasGroup above.
    bool IsInteractable() const;
    /// Makes this the event system's selection (nothing without one, or during a change).
    virtual void Select();

    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void VisitFields(FieldVisitor& visitor) override;
    void OnDisable() override;

protected:
    Selectable() = default;

private:
    // Run-time state
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace engine
