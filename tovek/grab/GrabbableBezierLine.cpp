/*
 * The hooks only choose a hand and switch the line on or off; LateUpdate computes the curve each
 * frame from the current positions of item and hand. The near and remote hooks share one
 * highlightGrabber, so the latest call decides. With no highlighted hand, LateUpdate falls back to
 * the hand pulling the item, and with neither it turns the line off.
 */
#include "tovek/grab/GrabbableBezierLine.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/LineRenderer.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"

namespace Tovek {

using engine::LineRenderer;
using engine::Vector3;

void GrabbableBezierLine::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("HighlightOnGrabbable", HighlightOnGrabbable);
    v.Field("HighlightOnRemoteGrabbable", HighlightOnRemoteGrabbable);
    v.Field("LineToDraw", LineToDraw);
    v.Field("SegmentCount", SegmentCount);
    v.Field("LerpAmount", LerpAmount);
    v.Field("HeightAdjustment", HeightAdjustment);
}

void GrabbableBezierLine::Start() {
    if (!LineToDraw) {
        LineToDraw = GetComponent<LineRenderer>();
    }
    // Hides a line that the scene left enabled, until a hook or a pull asks for it.
    UnhighlightItem();
}

void GrabbableBezierLine::OnGrab(Grabber* grabber) {
    UnhighlightItem();
    GrabbableEvents::OnGrab(grabber);
}

void GrabbableBezierLine::OnBecomesClosestGrabbable(Grabber* grabber) {
    if (HighlightOnGrabbable) {
        HighlightItem(grabber);
    }
    GrabbableEvents::OnBecomesClosestGrabbable(grabber);
}

void GrabbableBezierLine::OnNoLongerClosestGrabbable(Grabber* grabber) {
    // The same switch guards the matching enter hook, so with it off this hook cannot clear a
    // highlight set by the remote pair.
    if (HighlightOnGrabbable) {
        UnhighlightItem();
    }
    GrabbableEvents::OnNoLongerClosestGrabbable(grabber);
}

void GrabbableBezierLine::OnBecomesClosestRemoteGrabbable(Grabber* grabber) {
    if (HighlightOnRemoteGrabbable) {
        HighlightItem(grabber);
    }
    GrabbableEvents::OnBecomesClosestRemoteGrabbable(grabber);
}

void GrabbableBezierLine::OnNoLongerClosestRemoteGrabbable(Grabber* grabber) {
    if (HighlightOnRemoteGrabbable) {
        UnhighlightItem();
    }
    GrabbableEvents::OnNoLongerClosestRemoteGrabbable(grabber);
}

void GrabbableBezierLine::HighlightItem(Grabber* grabber) {
    if (LineRenderer* line = LineToDraw.Get()) {
        line->SetEnabled(true);
        highlightGrabber = grabber;
    }
}

void GrabbableBezierLine::UnhighlightItem() {
    if (LineRenderer* line = LineToDraw.Get()) {
        line->SetEnabled(false);
    }
    // Cleared even without a line, so LateUpdate cannot pick up a stale hand if a line is assigned
    // later.
    highlightGrabber = nullptr;
}

void GrabbableBezierLine::LateUpdate() {
    LineRenderer* line = LineToDraw.Get();
    const Grabbable* item = grab.Get();
    if (line == nullptr || item == nullptr) {
        return;
    }
    const Grabber* target = highlightGrabber.Get();
    // A highlighted hand takes precedence; the pulling hand is looked up only when there is none.
    if (target == nullptr && item->RemoteGrabbing()) {
        target = item->FlyingToGrabber();
        if (target != nullptr) {
            // No hook here announces a pull, and OnGrab or an earlier frame may have disabled the
            // line, so it is enabled again.
            line->SetEnabled(true);
        }
    }
    if (target == nullptr) {
        line->SetEnabled(false);
        return;
    }
    const Vector3 start = item->transform()->position();
    const Vector3 end = target->transform()->position();
    // With the item at (0,1,0), the hand at (0,1,2) and both settings at 0.5, the control point is
    // (0,1.5,1). The curve's middle is then at y = 1.25, half the height adjustment.
    const Vector3 control =
        Vector3::Lerp(start, end, engine::Math::Clamp01(LerpAmount)) + Vector3(0, HeightAdjustment, 0);
    DrawBezierCurve(line, start, control, end);
}

void GrabbableBezierLine::DrawBezierCurve(LineRenderer* line, const Vector3& p0, const Vector3& p1,
                                          const Vector3& p2) {
    if (line == nullptr) {
        return;
    }
    // Zero or a negative count gives an empty line, and the loop that divides by count does not
    // run.
    const int count = SegmentCount > 0 ? SegmentCount : 0;
    line->useWorldSpace = true;
    if (line->positionCount() != count) {
        line->SetPositionCount(count);
    }
    for (int i = 0; i < count; ++i) {
        // A count of 4 gives t = 0, 0.25, 0.5 and 0.75, so the first point lies exactly on the
        // item.
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float u = 1.0f - t;
        line->SetPosition(i, p0 * (u * u) + p1 * (2.0f * t * u) + p2 * (t * t));
    }
}

}  // namespace Tovek
