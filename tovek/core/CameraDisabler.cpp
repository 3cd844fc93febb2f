/*
 * Decides each frame whether the target camera is enabled: it starts as visible, and either
 * enabled check can turn that off.
 */
#include "tovek/core/CameraDisabler.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace Tovek {

void CameraDisabler::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("TargetCamera", TargetCamera);
    v.Field("MeshRenderCheck", MeshRenderCheck);
    v.Field("RenderCheck", RenderCheck);
    v.Field("DistanceCheck", DistanceCheck);
    v.Field("MaxDistance", MaxDistance);
}

void CameraDisabler::Awake() {
    mainCamera = engine::Camera::main();
}

void CameraDisabler::Update() {
    engine::Camera* target = TargetCamera.Get();
    if (target == nullptr) {
        return;
    }
    bool visible = true;
    // With the check on but no renderer assigned, the camera counts as visible.
    if (MeshRenderCheck && RenderCheck) {
        visible = RenderCheck->isVisible();
    }
    if (DistanceCheck) {
        // Looked up again while the reference is empty, as when no main camera existed at Awake.
        // Without one the distance check is skipped.
        if (!mainCamera) {
            mainCamera = engine::Camera::main();
        }
        if (mainCamera && engine::Vector3::Distance(transform()->position(),
                                                    mainCamera->transform()->position()) > MaxDistance) {
            visible = false;
        }
    }
    target->SetEnabled(visible);
}

}  // namespace Tovek
