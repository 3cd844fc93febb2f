#pragma once

#include "engine/core/Behaviour.h"
#include "tovek/core/SceneEvents.h"

namespace Tovek {

/// A physical slider (not the UI widget of the same name) moving along its local X within its
/// configurable joint's linear limit; reports its whole-number percentage when it changes.
class Slider : public engine::Behaviour {
public:
    /// 0..100, on every change.
    FloatEvent onSliderChange;

    void VisitFields(engine::FieldVisitor& visitor) override;

    virtual void OnSliderChange(float value);
    /// The last computed percentage.
    float SlidePercentage() const { return slidePercentage; }

    void Start() override;
    void Update() override;

private:
    // Run-time state
    float lastSliderPercentage = 0.0f;
    float slidePercentage = 0.0f;
    float minimumXPosition = -0.15f;
    float maximumXPosition = 0.15f;
    float sliderRange = 0.3f;
};

}  // namespace Tovek
