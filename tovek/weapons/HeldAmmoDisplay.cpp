/*
 * Polls both hands for a gun in Update and writes its figures to a label in OnGUI. The two steps
 * share the current counts, while the last counts keep the string from being rebuilt when nothing
 * changed.
 */
#include "tovek/weapons/HeldAmmoDisplay.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/weapons/RaycastWeapon.h"

namespace Tovek {

void HeldAmmoDisplay::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("LeftGrabber", LeftGrabber);
    v.Field("RightGrabber", RightGrabber);
    v.Field("AmmoDisplayText", AmmoDisplayText);
}

// Looks up the gun in a hand, with last as that hand's own cache. A held item that is no gun
// stores null there, so it is searched again on the next call.
RaycastWeapon* HeldAmmoDisplay::HeldWeapon(const engine::Ref<Grabber>& hand,
                                           engine::Ref<RaycastWeapon>& last) const {
    const Grabber* grabber = hand.Get();
    const Grabbable* held = grabber != nullptr ? grabber->HeldGrabbable.Get() : nullptr;
    if (held == nullptr) {
        return nullptr;
    }
    // The same gun as last frame needs no search.
    if (RaycastWeapon* known = last.Get(); known != nullptr && known->gameObject() == held->gameObject()) {
        return known;
    }
    last = held->gameObject()->GetComponent<RaycastWeapon>();
    return last.Get();
}

void HeldAmmoDisplay::Update() {
    // Cleared on each update, so putting the gun away brings both figures back to zero.
    currentCount = 0;
    currentMax = 0;
    RaycastWeapon* weapon = HeldWeapon(RightGrabber, rightWeapon);
    if (weapon == nullptr) {
        weapon = HeldWeapon(LeftGrabber, leftWeapon);
    }
    if (weapon != nullptr) {
        currentCount = weapon->GetBulletCount();
        currentMax = weapon->GetMaxBulletCount();
    }
}

void HeldAmmoDisplay::OnGUI() {
    if (currentCount != lastCount || currentMax != lastMax) {
        UpdateTextCount(currentCount, currentMax);
    }
    lastCount = currentCount;
    lastMax = currentMax;
}

void HeldAmmoDisplay::UpdateTextCount(int count, int max) {
    engine::Text* label = AmmoDisplayText.Get();
    if (label == nullptr) {
        return;
    }
    // Zero for both stands for no gun; an empty gun with a capacity of 10 still reads "0 / 10".
    if (count == 0 && max == 0) {
        label->text = "-- / --";
    } else {
        label->text = std::to_string(count) + " / " + std::to_string(max);
    }
}

}  // namespace Tovek
