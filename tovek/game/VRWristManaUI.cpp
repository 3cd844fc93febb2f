/*
 * Shows a manager's mana pool on a slider and an optional label. Start finds the manager when none
 * is set and sizes the slider once; Update then reads currentMana and drives the slider, its fill
 * tint and the text from it. Without a manager or a slider, Update changes nothing, the label
 * included.
 */
#include "tovek/game/VRWristManaUI.h"

#include <charconv>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tovek/game/VRSpecialAttackManager.h"

namespace Tovek {

void VRWristManaUI::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("manager", manager);
    visitor.Field("manaSlider", manaSlider);
    visitor.Field("manaText", manaText);
    visitor.Field("highManaColor", highManaColor);
    visitor.Field("lowManaColor", lowManaColor);
}

void VRWristManaUI::Start() {
    if (!manager) {
        manager = gameObject()->world()->FindObjectOfType<VRSpecialAttackManager>();
    }
    if (!manager) {
        engine::Debug::LogWarning("VRWristManaUI found no VRSpecialAttackManager; the gauge stays as it is.",
                                  this);
        return;
    }
    // The maximum is copied only here, so a manaEnergyTotal changed later alters the tint ratio in
    // Update but not the slider's range.
    if (engine::Slider* slider = manaSlider.Get()) {
        slider->maxValue = manager->manaEnergyTotal;
    }
}

void VRWristManaUI::Update() {
    const VRSpecialAttackManager* source = manager.Get();
    engine::Slider* slider = manaSlider.Get();
    if (source == nullptr || slider == nullptr) {
        return;
    }
    const float mana = source->currentMana;
    slider->SetValue(mana);

    // An empty pool size gives no ratio: show the low colour rather than a NaN one.
    float ratio = source->manaEnergyTotal != 0.0f ? mana / source->manaEnergyTotal : 0.0f;
    // currentMana can fall below 0: -20 of 100 gives -0.2, which clamps to 0 and shows
    // lowManaColor, while 50 of 100 blends halfway.
    ratio = engine::Math::IsFinite(ratio) ? engine::Math::Clamp01(ratio) : 0.0f;
    if (engine::RectTransform* fill = slider->fillRect.Get()) {
        if (engine::Image* image = fill->GetComponent<engine::Image>()) {
            image->color = engine::Color::Lerp(lowManaColor, highManaColor, ratio);
        }
    }

    if (engine::Text* label = manaText.Get()) {
        // Formatted on the stack and written only when it differs, so a steady gauge allocates nothing.
        char buffer[32] = "MANA: ";
        constexpr size_t prefix = 6;
        // to_chars writes no terminator, so the length must come from written.ptr. Mana 37.9
        // floors to 37 and gives "MANA: 37", eight characters.
        const auto written =
            std::to_chars(buffer + prefix, buffer + sizeof(buffer), engine::Math::FloorToInt(mana));
        const std::string_view shown(buffer, static_cast<size_t>(written.ptr - buffer));
        if (label->text != shown) {
            label->text.assign(shown);
        }
    }
}

}  // namespace Tovek
