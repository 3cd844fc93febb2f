/*
 * Passes charge progress, visibility and colour on to the bar's widgets. Awake looks up the canvas
 * group once; the group and the slider are then handled separately, so a missing one does not stop
 * the other.
 */
#include "tovek/game/VRChargeUI.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Tovek {

void VRChargeUI::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("chargeSlider", chargeSlider);
}

void VRChargeUI::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) {
        engine::Debug::LogWarning(
            "VRChargeUI has no CanvasGroup on its object; the bar cannot be shown or hidden.", this);
    }
}

void VRChargeUI::UpdateUI(float progress, bool visible) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = visible ? 1.0f : 0.0f;
    }
    // Written even while hidden: when a hand resets, it passes 0 with false, which empties the bar
    // before the next charge shows it.
    if (engine::Slider* slider = chargeSlider.Get()) {
        slider->SetValue(progress);
    }
}

void VRChargeUI::SetColor(engine::Color color) {
    engine::Slider* slider = chargeSlider.Get();
    if (slider == nullptr) {
        return;
    }
    // The colour belongs to the fill's image, and a missing link on the way there leaves it
    // unchanged.
    engine::RectTransform* fill = slider->fillRect.Get();
    if (fill == nullptr) {
        return;
    }
    if (engine::Image* image = fill->GetComponent<engine::Image>()) {
        image->color = color;
    }
}

}  // namespace Tovek
