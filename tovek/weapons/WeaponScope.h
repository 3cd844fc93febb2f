#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "tovek/grab/GrabbableEvents.h"

namespace engine {
class FieldVisitor;
}

namespace Tovek {

/// A scope on a grabbable item: its camera renders (into its target texture) only while the item
/// is held or sits in a holder. While that camera is farther than MaxCameraDistance from the
/// player's camera, the player's camera is off, so only one view renders.
class WeaponScope : public GrabbableEvents {
public:
    /// Renders the scope view; required.
    engine::Ref<engine::Camera> scopeCamera;
    /// Metres between the scope and the player's camera beyond which the player's camera is off.
    float MaxCameraDistance = 10.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;
    void OnSnapZoneEnter() override;
    void OnSnapZoneExit() override;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetScopeCameraEnabled(bool on);
    void RestoreMainCamera();

    // Run-time state
    engine::Ref<engine::Camera> mainCamera;
    bool mainCameraDisabled = false;
};

}  // namespace Tovek
