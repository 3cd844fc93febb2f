/*
 * Switches a preview object on while the zone above is empty and a hand holds an item with the
 * right name prefix. Start finds the zone and the hands once; Update then works out the wanted
 * state every frame and touches the object only when that state changes.
 */
#include "tovek/grab/SnapZonePreview.h"

#include <vector>

#include "engine/core/Fields.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/grab/SnapZone.h"

namespace Tovek {

void SnapZonePreview::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("ObjectPrefix", ObjectPrefix);
    v.Field("PreviewObject", PreviewObject);
    v.Field("OtherGrabbableMustBeGrabbed", OtherGrabbableMustBeGrabbed);
}

void SnapZonePreview::Start() {
    zone = GetComponentInParent<SnapZone>();
    AssignGrabbers();
    if (const engine::GameObject* preview = PreviewObject.Get()) {
        // Starts from the object's real state, so the first Update switches it only if it differs.
        showing = preview->activeSelf();
    }
}

void SnapZonePreview::AssignGrabbers() {
    const engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    if (player == nullptr) {
        return;
    }
    std::vector<Grabber*> grabbers;
    player->GetComponentsInChildren(grabbers);
    for (Grabber* grabber : grabbers) {
        if (grabber->HandSide == ControllerHand::Right) {
            rightGrabber = grabber;
        } else if (grabber->HandSide == ControllerHand::Left) {
            leftGrabber = grabber;
        }
    }
}

bool SnapZonePreview::HoldsMatchingItem(const Grabber* grabber) const {
    if (grabber == nullptr) {
        return false;
    }
    const Grabbable* held = grabber->HeldGrabbable.Get();
    // With the prefix "Gun", "Gun_01" matches but "MyGun" does not.
    return held != nullptr && held->gameObject()->name().starts_with(ObjectPrefix);
}

void SnapZonePreview::Update() {
    if (zone) {
        UpdatePreviewVisibility();
    }
}

void SnapZonePreview::UpdatePreviewVisibility() {
    const SnapZone* holder = zone.Get();
    engine::GameObject* preview = PreviewObject.Get();
    if (holder == nullptr || preview == nullptr) {
        return;
    }
    const Grabber* right = rightGrabber.Get();
    // The right hand wins when both are full, so a matching item in the left hand is then not
    // noticed. A missing left hand counts as holding nothing.
    const Grabber* hand = right != nullptr && right->HoldingItem() ? right : leftGrabber.Get();
    const bool show = !holder->HeldItem &&
                      (!OtherGrabbableMustBeGrabbed || OtherGrabbableMustBeGrabbed->BeingHeld) &&
                      HoldsMatchingItem(hand);
    if (show != showing) {
        preview->SetActive(show);
        showing = show;
    }
}

}  // namespace Tovek
