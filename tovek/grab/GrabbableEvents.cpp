/*
 * Caches the item and input layer on waking, and the latest grabbing hand, which the empty base
 * OnRelease leaves set.
 */
#include "tovek/grab/GrabbableEvents.h"

#include "engine/core/GameObject.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

void GrabbableEvents::Awake() {
    grab = GetComponent<Grabbable>();
    input = InputBridge::Instance();
}

void GrabbableEvents::OnGrab(Grabber* grabber) {
    thisGrabber = grabber;
}

}  // namespace Tovek
