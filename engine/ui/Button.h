#pragma once

#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A widget that raises onClick when pressed.
class Button final : public Selectable, public IPointerClickHandler {
public:
    static constexpr bool cDisallowMultiple = true;

    SceneEvent<> onClick;

    /// What a click does: onClick while active and interactable. A direct onClick.Invoke()
    /// ignores interactable.
    void Press();
    /// A left-button click presses.
    void OnPointerClick(PointerEventData& eventData) override;

    void VisitFields(FieldVisitor& visitor) override;
};

/// A two-state widget; onValueChanged gets the new state.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    static constexpr bool cDisallowMultiple = true;

    /// Shown while on.
    Ref<Graphic> graphic;
    SceneEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Raises onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    /// What a click does: flips the state while active and interactable.
    void Press();
    /// A left-button click presses.
    void OnPointerClick(PointerEventData& eventData) override;

    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;

private:
    void UpdateGraphic();
    bool isOn_ = true;
};

}  // namespace engine
