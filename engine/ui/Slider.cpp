#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/math/Math.h"

namespace engine {

void Slider::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
    v.Field("wholeNumbers", wholeNumbers);
    v.Field("direction", direction);
    v.Field("fillRect", fillRect);
    v.Field("handleRect", handleRect);
    v.Field("value", value_);
    v.Field("onValueChanged", onValueChanged);
}

float Slider::Conform(float value) const {
    if (!std::isfinite(value)) {
        return value_;
    }
    // Math::Clamp tolerates a minimum above the maximum, which scene data may hold mid-edit.
    const float clamped = Math::Clamp(value, minValue, maxValue);
    return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::SetValue(float value) {
    const float conformed = Conform(value);
    if (conformed == value_) {
        UpdateVisuals();
        return;
    }
    value_ = conformed;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Conform(value);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    return range != 0.0f ? Math::Clamp01((value_ - minValue) / range) : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * Math::Clamp01(normalized));
}

void Slider::OnEnable() {
    SetValueWithoutNotify(value_);
}

void Slider::UpdateVisuals() {
    const int axis =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = Vector2::zero;
        fill->anchorMax = Vector2::one;
        if (reversed) {
            fill->anchorMin[axis] = 1.0f - n;
        } else {
            fill->anchorMax[axis] = n;
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = Vector2::zero;
        handle->anchorMax = Vector2::one;
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - n : n;
    }
}

}  // namespace engine
