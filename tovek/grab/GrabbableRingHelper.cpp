/*
 * Runs once at start and leaves the ring as a child of the item, so it follows the item without
 * further updates.
 */
#include "tovek/grab/GrabbableRingHelper.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/RingHelper.h"

namespace Tovek {

void GrabbableRingHelper::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("RingOnValidPickup", RingOnValidPickup);
    v.Field("RingHelperScale", RingHelperScale);
}

void GrabbableRingHelper::Start() {
    Grabbable* item = grab.Get();
    // The search includes inactive children, so a ring that is present but hidden also prevents a
    // second one.
    if (!RingOnValidPickup || item == nullptr || item->GetComponentInChildren<RingHelper>(true) != nullptr) {
        return;
    }
    engine::GameObject* ringTemplate = engine::Resources::Load<engine::GameObject>("RingHelper");
    // Without the template the item simply has no ring.
    engine::GameObject* ring =
        ringTemplate != nullptr ? engine::Instantiate(ringTemplate, item->transform(), false) : nullptr;
    if (ring == nullptr) {
        return;
    }
    ring->SetName("Ring Helper");
    // The first grab point decides the place. If the list is empty or its first entry is null, the
    // item's grab offset is used instead.
    const engine::Transform* firstPoint = item->GrabPoints.empty() ? nullptr : item->GrabPoints.front().Get();
    ring->transform()->SetLocalPosition(firstPoint != nullptr ? firstPoint->localPosition()
                                                              : item->GrabPositionOffset());
    // Set after parenting, so the size is relative to the item: 0.2 on an item scaled by 2 appears
    // as 0.4.
    ring->transform()->SetLocalScale({RingHelperScale, RingHelperScale, RingHelperScale});
}

}  // namespace Tovek
