/*
 * Switches a scope's camera on and off with grab and holder events, and gives up the player's
 * camera while the two are far apart. The events only set the scope camera; Update then compares
 * distances each frame and turns the main camera off or on, remembering in mainCameraDisabled that
 * it was this script that did so.
 */
#include "tovek/weapons/WeaponScope.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Tovek {

void WeaponScope::VisitFields(engine::FieldVisitor& visitor) {
    GrabbableEvents::VisitFields(visitor);
    visitor.Field("scopeCamera", scopeCamera);
    visitor.Field("MaxCameraDistance", MaxCameraDistance);
}

void WeaponScope::Start() {
    if (!scopeCamera) {
        engine::Debug::LogWarning("WeaponScope has no scopeCamera; the scope shows nothing.", this);
    }
    SetScopeCameraEnabled(false);
    // Looked up once; a main camera that changes later is not followed.
    mainCamera = engine::Camera::main();
}

void WeaponScope::OnGrab(Grabber* grabber) {
    SetScopeCameraEnabled(true);
    GrabbableEvents::OnGrab(grabber);
}

// The last event decides, as nothing counts the reasons to stay on. A scope put into a holder
// keeps its picture only if OnSnapZoneEnter arrives after this call.
void WeaponScope::OnRelease() {
    SetScopeCameraEnabled(false);
    GrabbableEvents::OnRelease();
}

void WeaponScope::OnSnapZoneEnter() {
    SetScopeCameraEnabled(true);
    GrabbableEvents::OnSnapZoneEnter();
}

void WeaponScope::OnSnapZoneExit() {
    SetScopeCameraEnabled(false);
    GrabbableEvents::OnSnapZoneExit();
}

void WeaponScope::SetScopeCameraEnabled(bool on) {
    if (engine::Camera* camera = scopeCamera.Get()) {
        camera->SetEnabled(on);
    }
}

void WeaponScope::Update() {
    engine::Camera* scope = scopeCamera.Get();
    engine::Camera* main = mainCamera.Get();
    const bool scopeOn = scope != nullptr && scope->enabled();
    if (!mainCameraDisabled) {
        // With a limit of 10, the main camera goes off at 10.5 metres and returns at 9.5; at
        // exactly 10 neither test passes and the state stays as it is.
        if (scopeOn && main != nullptr &&
            engine::Vector3::Distance(scope->transform()->position(), main->transform()->position()) >
                MaxCameraDistance) {
            main->SetEnabled(false);
            mainCameraDisabled = true;
        }
        return;
    }
    // Back as soon as the two are close again, and also when the scope view goes away: a main
    // camera left off with no scope rendering would leave the player blind.
    if (!scopeOn || main == nullptr ||
        engine::Vector3::Distance(scope->transform()->position(), main->transform()->position()) <
            MaxCameraDistance) {
        RestoreMainCamera();
    }
}

// Update no longer runs on a disabled component, so the main camera has to be given back here.
void WeaponScope::OnDisable() {
    RestoreMainCamera();
}

void WeaponScope::RestoreMainCamera() {
    // Without this test, a main camera turned off by something else would be switched on here.
    if (!mainCameraDisabled) {
        return;
    }
    if (engine::Camera* main = mainCamera.Get()) {
        main->SetEnabled(true);
    }
    mainCameraDisabled = false;
}

}  // namespace Tovek
