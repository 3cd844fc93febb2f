/*
 * Turns contact between a held tip and a surface into line renderers. A grab starts a coroutine
 * that casts a ray in each physics step, and a release stops it. A hit goes to DrawPoint, which
 * drops points too close to the last one, and then to DrawLineSegment, which extends the current
 * renderer or creates another. The `lifted` flag links them: a miss sets it, so the next hit opens
 * a separate stroke instead of joining the old one.
 */
#include "tovek/props/Marker.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "tovek/grab/Grabber.h"
#include "tovek/props/WarnOnce.h"

namespace Tovek {

namespace {
// Metres the drawn point sits off the surface, toward the marker.
constexpr float cSurfaceOffset = 0.0005f;
// Segments appended to one renderer before a new one is started (100 points in all).
constexpr int cSegmentsPerLine = 98;
constexpr int cCapVertices = 5;
}  // namespace

void Marker::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("DrawMaterial", DrawMaterial);
    v.Field("DrawColor", DrawColor);
    v.Field("LineWidth", LineWidth);
    v.Field("RaycastStart", RaycastStart);
    v.Field("DrawingLayers", DrawingLayers);
    v.Field("RaycastLength", RaycastLength);
    v.Field("MinDrawDistance", MinDrawDistance);
    v.Field("ReuseTolerance", ReuseTolerance);
}

void Marker::OnGrab(Grabber* grabber) {
    // A grab while the coroutine is running must not start another, or every physics step would
    // cast and draw twice.
    if (!routine.IsRunning()) {
        routine = StartCoroutine(WriteRoutine());
    }
    thisGrabber = grabber;
}

void Marker::OnRelease() {
    if (routine.IsRunning()) {
        StopCoroutine(routine);
    }
    routine = {};
    GrabbableEvents::OnRelease();
}

engine::Routine Marker::WriteRoutine() {
    while (true) {
        engine::Transform* tip = RaycastStart.Get();
        engine::RaycastHit hit;
        if (tip == nullptr) {
            WarnOnce(reportedNoTip, "Marker has no RaycastStart; it does not draw.", this);
        } else if (RaycastLength > 0.0f &&
                   engine::Physics::Raycast(tip->position(), tip->up(), hit, RaycastLength,
                                            DrawingLayers.value, engine::QueryTriggerInteraction::Ignore)) {
            // RaycastLength is above 0 here, so the division is defined. With LineWidth 0.02 and
            // RaycastLength 0.01, a hit 0.0025 m away gives a fraction of 0.25 and a width of
            // 0.015.
            const float fraction = engine::Vector3::Distance(tip->position(), hit.point) / RaycastLength;
            const float width = (1.0f - fraction) * LineWidth;
            const engine::Vector3 point = hit.point - tip->up() * cSurfaceOffset;
            const engine::Quaternion facing =
                engine::Quaternion::FromToRotation(engine::Vector3::back, hit.normal);
            DrawPoint(point, facing, width, DrawColor);
        } else {
            lifted = true;
        }
        // Reached on every pass, hit or miss; a path around it would loop without ever giving
        // control back.
        co_await engine::WaitForFixedUpdate{};
    }
}

void Marker::DrawPoint(const engine::Vector3& position, const engine::Quaternion& rotation, float width,
                       const engine::Color& color) {
    if (lifted) {
        lastPoint = position;
        // `lifted` must still be true during this call, because it makes DrawLineSegment create a
        // renderer. Start and end coincide, so the stroke begins as a dot.
        DrawLineSegment(position, position, width, color, rotation);
        lifted = false;
    } else if (engine::Vector3::Distance(lastPoint, position) > MinDrawDistance) {
        lastPoint = DrawLineSegment(lastPoint, position, width, DrawColor, rotation);
    }
}

engine::Vector3 Marker::DrawLineSegment(const engine::Vector3& start, const engine::Vector3& end, float width,
                                        const engine::Color& color, const engine::Quaternion& rotation) {
    // Compares with the previous segment's width, not the one the renderer was created with. After
    // a reset, a renderer opens with two points at count 0 and gains one per call up to count 98,
    // which makes 100. The next call opens another from `start`, so the stroke stays joined.
    if (engine::Math::Abs(lastLineWidth - width) > ReuseTolerance || renderLifeTime >= cSegmentsPerLine) {
        // The finished line stays in the scene as it is.
        renderer = nullptr;
        renderLifeTime = 0;
    } else {
        renderLifeTime += 1;
    }
    lastLineWidth = width;

    engine::LineRenderer* line = renderer.Get();
    if (lifted || line == nullptr) {
        engine::GameObject* lineObject = engine::GameObject::Create("DrawLine");
        if (!lineHolder) {
            lineHolder = engine::GameObject::Create("MarkerLineHolder")->transform();
        }
        lineObject->transform()->SetParent(lineHolder.Get());
        lineObject->transform()->SetPositionAndRotation(end, rotation);
        line = lineObject->AddComponent<engine::LineRenderer>();
        line->startColor = color;
        line->endColor = color;
        line->startWidth = width;
        line->endWidth = width;
        line->widthCurve = engine::AnimationCurve::Constant(width);
        if (engine::Material* material = DrawMaterial.Get()) {
            line->SetSharedMaterial(material);
        }
        line->numCapVertices = cCapVertices;
        line->alignment = engine::LineAlignment::TransformZ;
        line->useWorldSpace = true;
        const engine::Vector3 points[] = {start, end};
        line->SetPositions(points);
        renderer = line;
    } else {
        // Colour and rotation are not applied here; an extended line keeps those it was created
        // with.
        line->widthMultiplier = 1.0f;
        const int count = line->positionCount();
        line->SetPositionCount(count + 1);
        line->SetPosition(count, end);
    }
    return end;
}

}  // namespace Tovek
