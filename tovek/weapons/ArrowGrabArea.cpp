/*
 * Reports hands that enter and leave the string's trigger to the Bow on the parent object, looked
 * up once in Start. An empty hand is allowed to make an arrow, while an arrow brought in by a hand
 * is nocked at once if the string is free.
 */
#include "tovek/weapons/ArrowGrabArea.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/weapons/Arrow.h"
#include "tovek/weapons/Bow.h"

namespace Tovek {

void ArrowGrabArea::Start() {
    if (engine::Transform* parent = transform()->parent()) {
        bow = parent->gameObject()->GetComponent<Bow>();
    }
}

void ArrowGrabArea::OnTriggerEnter(engine::Collider& other) {
    Bow* target = bow.Get();
    Grabber* grabber = other.gameObject()->GetComponent<Grabber>();
    if (target == nullptr || grabber == nullptr) {
        return;
    }
    // The hand holding the bow reaches the string too, but it cannot draw its own bow.
    const Grabbable* held = grabber->HeldGrabbable.Get();
    if (held != nullptr && held->gameObject() == target->gameObject()) {
        return;
    }
    // Must be set before GrabArrow, which takes the arrow's hand from ClosestGrabber.
    target->ClosestGrabber = grabber;
    if (held == nullptr) {
        target->CanGrabArrow = true;
    } else if (auto* arrow = held->gameObject()->GetComponent<Arrow>();
               arrow != nullptr && !target->GrabbedArrow) {
        target->GrabArrow(arrow);
    }
}

void ArrowGrabArea::OnTriggerExit(engine::Collider& other) {
    Bow* target = bow.Get();
    const Grabber* grabber = other.gameObject()->GetComponent<Grabber>();
    // Only the hand recorded last clears the state: if the left hand enters and then the right,
    // the left one leaving changes nothing.
    if (target == nullptr || grabber == nullptr || target->ClosestGrabber.Get() != grabber) {
        return;
    }
    target->ClosestGrabber = nullptr;
    target->CanGrabArrow = false;
}

}  // namespace Tovek
