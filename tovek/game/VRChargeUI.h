#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class CanvasGroup;
class FieldVisitor;
class Slider;
}  // namespace engine

namespace Tovek {

/// One hand's charge bar: shown through the canvas group on its object while a charge grows,
/// filled to the charge progress and tinted with the attack's colour. VRSpecialAttackManager drives it.
class VRChargeUI : public engine::Behaviour {
public:
    /// The bar; optional.
    engine::Ref<engine::Slider> chargeSlider;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Alpha 1 when `visible`, else 0; the slider's value becomes `progress` (0..1).
    void UpdateUI(float progress, bool visible);
    /// Tints the image on the slider's fill rectangle.
    void SetColor(engine::Color color);

    void Awake() override;

private:
    // Run-time state
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace Tovek
