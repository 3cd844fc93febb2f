/*
 * Sets the line's two end points again each LateUpdate, or whenever UpdateLine is called directly.
 */
#include "tovek/core/LineToTransform.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Tovek {

void LineToTransform::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("ConnectTo", ConnectTo);
}

void LineToTransform::LateUpdate() {
    UpdateLine();
}

void LineToTransform::UpdateLine() {
    // Set even when no renderer is found, so the lookup runs once and a renderer added later is
    // not noticed.
    if (!lineTaken) {
        lineTaken = true;
        line = GetComponent<engine::LineRenderer>();
        if (line) {
            line->useWorldSpace = false;
        }
    }
    engine::LineRenderer* renderer = line.Get();
    engine::Transform* target = ConnectTo.Get();
    if (renderer == nullptr || target == nullptr) {
        return;
    }
    // Both points are in this object's space, matching useWorldSpace being false.
    renderer->SetPosition(0, engine::Vector3::zero);
    renderer->SetPosition(1, transform()->InverseTransformPoint(target->position()));
}

}  // namespace Tovek
