#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Tovek {

/// Switches a camera off while its display is out of sight or far from the main camera.
class CameraDisabler : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> TargetCamera;
    /// Keep the camera on only while RenderCheck is seen by some camera.
    bool MeshRenderCheck = false;
    engine::Ref<engine::Renderer> RenderCheck;
    bool DistanceCheck = true;
    /// Metres from the main camera beyond which the camera is off.
    float MaxDistance = 20.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void Update() override;

private:
    // Run-time state
    engine::Ref<engine::Camera> mainCamera;
};

}  // namespace Tovek
