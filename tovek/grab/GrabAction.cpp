/*
 * Drops the item the moment it is grabbed, then raises OnGrabEvent if the hand is empty and the
 * cooldown has passed.
 */
#include "tovek/grab/GrabAction.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"

namespace Tovek {

namespace {
constexpr float cGrabActionCooldown = 0.2f;
}

void GrabAction::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("OnGrabEvent", OnGrabEvent);
}

void GrabAction::OnGrab(Grabber* grabber) {
    if (!ownGrabbable) {
        ownGrabbable = GetComponent<Grabbable>();
    }
    // Kept as a Ref so that the hand can be tested again after DropItem.
    const engine::Ref<Grabber> hand(grabber);
    if (Grabbable* item = ownGrabbable.Get()) {
        item->DropItem(grabber, false, false);
    }
    if (!hand || hand->RemoteGrabbingItem() || hand->HoldingItem() || !OnGrabEvent.IsSet()) {
        return;
    }
    // Measured from the last raised event, so ignored grabs do not extend the wait: after one at
    // 5.0 s, 5.1 s is ignored and 5.3 s counts.
    if (engine::Time::time() - lastGrabTime >= cGrabActionCooldown) {
        OnGrabEvent.Invoke(hand.Get());
        lastGrabTime = engine::Time::time();
    }
}

}  // namespace Tovek
