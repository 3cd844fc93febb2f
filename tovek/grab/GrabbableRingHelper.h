#pragma once

#include "tovek/grab/GrabbableEvents.h"

namespace Tovek {

/// Gives its item a grab ring at start: a copy of the "RingHelper" template from the resource
/// folder, placed at the item's grab point.
class GrabbableRingHelper : public GrabbableEvents {
public:
    bool RingOnValidPickup = true;
    /// Local scale of the ring on all axes.
    float RingHelperScale = 0.2f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Start() override;
};

}  // namespace Tovek
