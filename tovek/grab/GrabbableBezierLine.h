#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "tovek/grab/GrabbableEvents.h"

namespace engine {
class LineRenderer;
}

namespace Tovek {

/// Draws a curved line from its item to the hand that has the item as its closest candidate, or
/// to the hand that is pulling it.
class GrabbableBezierLine : public GrabbableEvents {
public:
    bool HighlightOnGrabbable = true;
    bool HighlightOnRemoteGrabbable = true;
    /// Taken from this object at start when unset.
    engine::Ref<engine::LineRenderer> LineToDraw;
    /// Points of the curve; the last one stops a step short of the hand.
    int SegmentCount = 100;
    /// 0..1: where between the item and the hand the curve's control point lies.
    float LerpAmount = 0.5f;
    /// Metres the control point is raised in world y.
    float HeightAdjustment = 0.5f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void HighlightItem(Grabber* grabber);
    void UnhighlightItem();
    /// A quadratic curve from p0 through the pull of p1 toward p2, in world space.
    void DrawBezierCurve(engine::LineRenderer* line, const engine::Vector3& p0, const engine::Vector3& p1,
                         const engine::Vector3& p2);

    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnBecomesClosestRemoteGrabbable;
    using GrabbableEvents::OnNoLongerClosestGrabbable;
    using GrabbableEvents::OnNoLongerClosestRemoteGrabbable;
    void OnGrab(Grabber* grabber) override;
    void OnBecomesClosestGrabbable(Grabber* grabber) override;
    void OnNoLongerClosestGrabbable(Grabber* grabber) override;
    void OnBecomesClosestRemoteGrabbable(Grabber* grabber) override;
    void OnNoLongerClosestRemoteGrabbable(Grabber* grabber) override;

    void Start() override;
    void LateUpdate() override;

private:
    // Run-time state
    engine::Ref<Grabber> highlightGrabber;
};

}  // namespace Tovek
