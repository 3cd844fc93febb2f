#include "tovek/props/Slider.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/ConfigurableJoint.h"

namespace Tovek {

namespace {
// Keeps a slider resting exactly on a whole percentage from reading one more.
constexpr float cEdgeSlack = 0.001f;
}  // namespace

void Slider::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("onSliderChange", onSliderChange);
}

void Slider::Start() {
    if (const engine::ConfigurableJoint* joint = GetComponent<engine::ConfigurableJoint>()) {
        minimumXPosition = -joint->linearLimit.limit;
        maximumXPosition = joint->linearLimit.limit;
    }
    sliderRange = maximumXPosition - minimumXPosition;
}

void Slider::Update() {
    // An empty range reads 0 rather than feeding a division by zero to the listeners.
    const float percentage =
        sliderRange != 0.0f
            ? engine::Math::Ceil((maximumXPosition + transform()->localPosition().x - cEdgeSlack) /
                                 sliderRange * 100.0f)
            : 0.0f;
    slidePercentage = percentage;
    if (percentage != lastSliderPercentage) {
        OnSliderChange(percentage);
    }
    lastSliderPercentage = percentage;
}

void Slider::OnSliderChange(float value) {
    onSliderChange.Invoke(value);
}

}  // namespace Tovek
