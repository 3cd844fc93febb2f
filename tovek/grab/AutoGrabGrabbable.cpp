/*
 * Makes a hand grab the item as soon as it becomes that hand's closest, without checking a button.
 */
#include "tovek/grab/AutoGrabGrabbable.h"

#include "engine/core/GameObject.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"

namespace Tovek {

void AutoGrabGrabbable::OnBecomesClosestGrabbable(Grabber* grabber) {
    if (grabber != nullptr && grab) {
        grabber->GrabGrabbable(grab.Get());
    }
}

}  // namespace Tovek
