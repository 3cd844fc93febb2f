#pragma once

#include "tovek/grab/GrabbableEvent.h"
#include "tovek/grab/GrabbableEvents.h"

namespace Tovek {

/// Turns a grab into a click: the item is let go at once and OnGrabEvent is raised, at most every 0.2 s.
class GrabAction : public GrabbableEvents {
public:
    GrabberEvent OnGrabEvent;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void OnGrab(Grabber* grabber) override;

private:
    // Run-time state
    engine::Ref<Grabbable> ownGrabbable;
    float lastGrabTime = 0.0f;
};

}  // namespace Tovek
