#pragma once

#include "tovek/grab/GrabbableEvents.h"

namespace Tovek {

/// The item jumps into the first empty hand that comes near it.
class AutoGrabGrabbable : public GrabbableEvents {
public:
    using GrabbableEvents::OnBecomesClosestGrabbable;
    void OnBecomesClosestGrabbable(Grabber* grabber) override;
};

}  // namespace Tovek
