#pragma once

#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Camera;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
ENGINE_ENUM_VALUES(SliderDirection, 0, 1, 2, 3)

/// A value between minValue and maxValue, shown by stretching fillRect's anchors along the
/// slider's direction (health and mana bars). While interactable, a left-button pointer press
/// and drag set the value from where the pointer's ray meets the fill area (the parent of
/// fillRect, else of handleRect); a press on the handle keeps the grab offset.
class Slider final : public Selectable, public IDragHandler {
public:
    static constexpr bool cDisallowMultiple = true;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Rounds the value to whole numbers.
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SceneEvent<float> onValueChanged;

    float value() const { return value_; }
    /// Clamped to [minValue, maxValue] (and rounded with wholeNumbers); raises onValueChanged on a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as 0..1 of the range; 0 for an empty range.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;

private:
    float Conform(float value) const;
    void UpdateVisuals();
    bool MayDrag(const PointerEventData& eventData) const;
    void UpdateDrag(const PointerEventData& eventData, const Camera* camera);
    int axis() const;
    bool reversed() const;

    float value_ = 0.0f;

    // Run-time state
    // Where on the handle the press began, in the handle's local units.
    Vector2 offset_;
};

}  // namespace engine
