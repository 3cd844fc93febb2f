/*
 * Keeps a number within a range and converts between it, pointer positions and anchor positions.
 * Input runs from a press or drag through UpdateDrag and SetNormalizedValue to SetValue, which
 * conforms, stores, refreshes the visuals and then notifies. UpdateVisuals goes the other way and
 * writes the value into the anchors of the fill and handle.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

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
        // A NaN or infinite request leaves the current value in place.
        return value_;
    }
    // Math::Clamp tolerates a minimum above the maximum, which scene data may hold mid-edit.
    const float clamped = Math::Clamp(value, minValue, maxValue);
    return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::SetValue(float value) {
    const float conformed = Conform(value);
    if (conformed == value_) {
        // Refreshed even without a change, since the range or direction may have been edited since
        // the last update.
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
    // For a range of 20 to 60, a value of 30 gives 10 / 40 = 0.25. The zero test avoids dividing
    // by an empty range.
    return range != 0.0f ? Math::Clamp01((value_ - minValue) / range) : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * Math::Clamp01(normalized));
}

void Slider::OnEnable() {
    SetValueWithoutNotify(value_);
}

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return isActiveAndEnabled() && IsInteractable() && eventData.button == PointerInputButton::Left;
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) {
        return;
    }
    Selectable::OnPointerDown(eventData);
    // Cleared on each accepted press so that an earlier handle grab does not shift a press
    // elsewhere on the slider.
    offset_ = Vector2::zero;
    const Camera* camera = eventData.pressEventCamera();
    const RectTransform* handle = handleRect.Get();
    if (handle != nullptr &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, camera)) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position, camera,
                                                                     local)) {
            // Pressing the handle changes no value; only the distance from its centre is kept, so
            // the handle does not jump under the pointer.
            offset_ = local - handle->rect().center();
        }
        return;
    }
    UpdateDrag(eventData, camera);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayDrag(eventData)) {
        UpdateDrag(eventData, eventData.pressEventCamera());
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera) {
    // The parent is measured because its rect does not change with the value, unlike the fill's
    // own.
    const RectTransform* inner = fillRect ? fillRect.Get() : handleRect.Get();
    const RectTransform* area = inner != nullptr ? inner->parentRectTransform() : nullptr;
    if (area == nullptr) {
        return;
    }
    const Rect bounds = area->rect();
    const float size = bounds.size()[axis()];
    Vector2 local;
    if (!(size > 0.0f) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, camera, local)) {
        return;
    }
    // In an area spanning -100 to 100, a pointer at 60 with an offset of 10 gives 60 + 100 - 10 =
    // 150, so 150 / 200 = 0.75, or 0.25 when reversed.
    const float along = (local - bounds.position() - offset_)[axis()];
    const float normalized = Math::Clamp01(along / size);
    SetNormalizedValue(reversed() ? 1.0f - normalized : normalized);
}

void Slider::UpdateVisuals() {
    const int axis = this->axis();
    const bool reversed = this->reversed();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = Vector2::zero;
        fill->anchorMax = Vector2::one;
        if (reversed) {
            // At 0.25 a reversed fill spans 0.75 to 1, growing from the far end.
            fill->anchorMin[axis] = 1.0f - n;
        } else {
            fill->anchorMax[axis] = n;
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = Vector2::zero;
        handle->anchorMax = Vector2::one;
        // Equal anchors leave no span on this axis, so sizeDelta alone sets the handle's length
        // there.
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - n : n;
    }
}

}  // namespace engine
