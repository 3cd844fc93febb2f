/*
 * Swaps a limb for a separate item in the tearing hand, then hides the bone and shows the stump
 * object. The three references are optional and handled independently, so a limb without a
 * replacement still comes off. ReverseDismemberment restores the bone and the stump but leaves the
 * replacement item alone.
 */
#include "tovek/damage/DetachableLimb.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"

namespace Tovek {

void DetachableLimb::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("ShrinkBone", ShrinkBone);
    visitor.Field("ReplaceGrabbableWith", ReplaceGrabbableWith);
    visitor.Field("EnableOnDetach", EnableOnDetach);
}

void DetachableLimb::DoDismemberment(Grabber* grabber) {
    if (ReplaceGrabbableWith && grabber != nullptr) {
        // The hand must be free before it grabs the replacement.
        if (Grabbable* held = grabber->HeldGrabbable.Get()) {
            held->DropItem(grabber, true, true);
        }
        engine::GameObject* replacement = ReplaceGrabbableWith.Get();
        replacement->SetActive(true);
        if (Grabbable* item = replacement->GetComponent<Grabbable>()) {
            // Unparented before the bone is shrunk below, since a replacement still under that
            // bone would shrink and vanish with it. With no parent, a local scale of one is also
            // its world scale.
            item->transform()->SetParent(nullptr);
            item->transform()->SetLocalScale(engine::Vector3::one);
            item->UpdateOriginalParent();
            grabber->GrabGrabbable(item);
        } else {
            engine::Debug::LogWarning(
                "DetachableLimb's ReplaceGrabbableWith has no Grabbable; the hand stays empty.", this);
        }
    }
    if (engine::Transform* bone = ShrinkBone.Get()) {
        bone->SetLocalScale(engine::Vector3::zero);
        bone->gameObject()->SetActive(false);
    }
    if (EnableOnDetach) {
        EnableOnDetach->SetActive(true);
    }
}

void DetachableLimb::ReverseDismemberment() {
    if (engine::Transform* bone = ShrinkBone.Get()) {
        bone->gameObject()->SetActive(true);
        // Sets the scale to one, whatever it was before the limb came off.
        bone->SetLocalScale(engine::Vector3::one);
    }
    if (EnableOnDetach) {
        EnableOnDetach->SetActive(false);
    }
}

}  // namespace Tovek
