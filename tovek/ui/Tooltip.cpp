/*
 * Each Update turns the tooltip to the camera, attaches it to its target at the offset, then shows
 * or hides the label by distance. Start finds the camera, the label and the line that these steps
 * use.
 */
#include "tovek/ui/Tooltip.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tovek/core/LineToTransform.h"

namespace Tovek {

void Tooltip::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("TipOffset", TipOffset);
    v.Field("UseWorldYAxis", UseWorldYAxis);
    v.Field("MaxViewDistance", MaxViewDistance);
    v.Field("DrawLineTo", DrawLineTo);
}

void Tooltip::Start() {
    if (const engine::Camera* eye = engine::Camera::main()) {
        lookAt = eye->transform();
    }
    lineTo = GetComponentInChildren<LineToTransform>();
    if (transform()->childCount() > 0) {
        childTransform = transform()->GetChild(0);
    }
    if (DrawLineTo && lineTo) {
        lineTo->ConnectTo = DrawLineTo;
    }
}

void Tooltip::Update() {
    UpdateTooltipPosition();
}

void Tooltip::UpdateTooltipPosition() {
    // The turn uses last frame's position: it runs before the move below.
    if (const engine::Transform* eye = lookAt.Get()) {
        transform()->LookAt(*eye);
    } else if (const engine::Camera* main = engine::Camera::main()) {
        // A camera that appears after Start is picked up here; the turning begins on the next
        // frame.
        lookAt = main->transform();
    } else {
        return;
    }
    if (engine::Transform* target = DrawLineTo.Get()) {
        // Parenting makes TipOffset count in the target's frame, and doing it each frame follows a
        // change of DrawLineTo.
        transform()->SetParent(target);
        transform()->SetLocalPosition(TipOffset);
        // Drops the local height and adds it along world up, so a tilted target does not swing the
        // height part of the offset sideways.
        if (UseWorldYAxis) {
            const engine::Vector3 local = transform()->localPosition();
            transform()->SetLocalPosition({local.x, 0.0f, local.z});
            transform()->SetPosition(transform()->position() + engine::Vector3(0.0f, TipOffset.y, 0.0f));
        }
    }
    if (engine::Transform* label = childTransform.Get()) {
        const engine::Camera* main = engine::Camera::main();
        if (main != nullptr) {
            const float distance =
                engine::Vector3::Distance(transform()->position(), main->transform()->position());
            // Only the child is switched off; this object stays active, so Update can show the
            // label again.
            label->gameObject()->SetActive(distance <= MaxViewDistance);
        }
    }
}

}  // namespace Tovek
