/*
 * Rebuilds the ammunition text from the weapon on each OnGUI call, and leaves the label as it is
 * while either reference is unset.
 */
#include "tovek/weapons/AmmoDisplay.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/ui/Text.h"
#include "tovek/weapons/RaycastWeapon.h"

namespace Tovek {

void AmmoDisplay::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("Weapon", Weapon);
    v.Field("AmmoLabel", AmmoLabel);
}

void AmmoDisplay::OnGUI() {
    RaycastWeapon* weapon = Weapon.Get();
    engine::Text* label = AmmoLabel.Get();
    if (weapon == nullptr || label == nullptr) {
        return;
    }
    std::string text = weapon->BulletInChamber ? "1" : "0";
    text += " / ";
    text += std::to_string(weapon->GetBulletCount());
    // Assigning only on a difference leaves the label untouched while the counts stand still.
    if (label->text != text) {
        label->text = std::move(text);
    }
}

}  // namespace Tovek
