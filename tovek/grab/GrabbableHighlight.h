#pragma once

#include "tovek/grab/GrabbableEvents.h"

namespace Tovek {

/// The highlight hooks of an item with no highlight of its own: the settings are kept for scene
/// data and every hook does nothing.
class GrabbableHighlight : public GrabbableEvents {
public:
    bool HighlightOnGrabbable = true;
    bool HighlightOnRemoteGrabbable = true;

    void VisitFields(engine::FieldVisitor& visitor) override;

    virtual void HighlightItem() {}
    virtual void UnhighlightItem() {}

    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnBecomesClosestRemoteGrabbable;
    using GrabbableEvents::OnNoLongerClosestGrabbable;
    using GrabbableEvents::OnNoLongerClosestRemoteGrabbable;
    /// Does not record thisGrabber.
    void OnGrab(Grabber* grabber) override { static_cast<void>(grabber); }
    void OnBecomesClosestGrabbable(ControllerHand hand) override { static_cast<void>(hand); }
    void OnNoLongerClosestGrabbable(ControllerHand hand) override { static_cast<void>(hand); }
    void OnBecomesClosestRemoteGrabbable(ControllerHand hand) override { static_cast<void>(hand); }
    void OnNoLongerClosestRemoteGrabbable(ControllerHand hand) override { static_cast<void>(hand); }
};

}  // namespace Tovek
