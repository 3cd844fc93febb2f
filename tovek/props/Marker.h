#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "tovek/grab/GrabbableEvents.h"

namespace Tovek {

/// A held pen: while it is held, each physics step its tip ray looks for a drawing surface and adds
/// points to line renderers under one "MarkerLineHolder" object. Pressing harder draws wider; a
/// width change or a full renderer starts a new one, and finished lines stay in the scene.
class Marker : public GrabbableEvents {
public:
    engine::Ref<engine::Material> DrawMaterial;
    engine::Color DrawColor{1.0f, 0.0f, 0.0f, 1.0f};
    /// Metres: the full line width, drawn with the tip on the surface.
    float LineWidth = 0.02f;
    /// The tip; its ray runs along its up direction.
    engine::Ref<engine::Transform> RaycastStart;
    engine::LayerMask DrawingLayers;
    /// Metres: reach of the tip.
    float RaycastLength = 0.01f;
    /// Metres: a new point is added only farther than this from the last one.
    float MinDrawDistance = 0.02f;
    /// Metres: a width change larger than this starts a new line renderer.
    float ReuseTolerance = 0.001f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;

    /// Adds a point: the first after a lift starts a new stroke there.
    void DrawPoint(const engine::Vector3& position, const engine::Quaternion& rotation, float width,
                   const engine::Color& color);
    /// Appends `end` to the current line (or starts one from `start`) and returns `end`.
    engine::Vector3 DrawLineSegment(const engine::Vector3& start, const engine::Vector3& end, float width,
                                    const engine::Color& color, const engine::Quaternion& rotation);

    /// The line being drawn now, or none.
    engine::LineRenderer* CurrentLine() const { return renderer.Get(); }
    /// The object that collects every line, or none before the first.
    engine::Transform* LineHolder() const { return lineHolder.Get(); }

private:
    engine::Routine WriteRoutine();

    // Run-time state
    bool lifted = true;
    engine::Vector3 lastPoint;
    engine::Ref<engine::LineRenderer> renderer;
    engine::Ref<engine::Transform> lineHolder;
    engine::Coroutine routine;
    float lastLineWidth = 0.0f;
    int renderLifeTime = 0;
    bool reportedNoTip = false;
};

}  // namespace Tovek
