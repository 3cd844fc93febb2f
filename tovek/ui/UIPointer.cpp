/*
 * Draws a controller's UI pointer, a line and an optional cursor, from the hit the shared UI
 * system holds. Awake gathers the parts, OnEnable registers this hand with the system, and Update
 * either poses the pointer at the hit or falls back to HidePointer. Without a UI system it takes
 * that fallback every frame.
 */
#include "tovek/ui/UIPointer.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/data/Instantiate.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/GraphicRaycaster.h"
#include "tovek/ui/PointerEvents.h"
#include "tovek/ui/VRUISystem.h"

namespace Tovek {

namespace {

// The cursor sits this far short of the hit, so it is drawn over the surface.
constexpr float cCursorSurfaceGap = 0.0001f;

}  // namespace

void UIPointer::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("ControllerSide", ControllerSide);
    v.Field("AutoUpdateUITransforms", AutoUpdateUITransforms);
    v.Field("cursor", cursor);
    v.Field("HidePointerIfNoObjectsFound", HidePointerIfNoObjectsFound);
    v.Field("FixedPointerLength", FixedPointerLength);
    v.Field("CursorMinScale", CursorMinScale);
    v.Field("CursorMaxScale", CursorMaxScale);
    v.Field("LineDistanceModifier", LineDistanceModifier);
    v.Field("lineRenderer", lineRenderer);
}

void UIPointer::Awake() {
    if (engine::GameObject* original = cursor.Get()) {
        if (engine::GameObject* made = engine::Instantiate(original)) {
            made->transform()->SetParent(transform(), true);
            cursorInstance = made;
            // The base size comes from the pointer's own scale, not from the cursor object.
            cursorBaseScale = transform()->localScale();
        }
    }
    // A line renderer assigned in the scene takes precedence over one on this object.
    if (!lineRenderer) {
        lineRenderer = GetComponent<engine::LineRenderer>();
    }
    uiSystem = VRUISystem::Instance();
}

void UIPointer::OnEnable() {
    RegisterWithUISystem();
}

void UIPointer::RegisterWithUISystem() {
    VRUISystem* system = uiSystem.Get();
    if (system == nullptr) {
        return;
    }
    if (AutoUpdateUITransforms && ControllerSide == ControllerHand::Left) {
        system->LeftPointerTransform = transform();
    } else if (AutoUpdateUITransforms && ControllerSide == ControllerHand::Right) {
        system->RightPointerTransform = transform();
    }
    // Runs whether or not the transforms are updated automatically.
    system->UpdateControllerHand(ControllerSide);
}

void UIPointer::Update() {
    UpdatePointer();
}

bool UIPointer::CarriesCaster() const {
    const VRUISystem* system = uiSystem.Get();
    const engine::Camera* caster = system != nullptr ? system->CameraCaster() : nullptr;
    // Only a direct child counts: a caster placed deeper under this pointer is not seen as its
    // own.
    return caster != nullptr && caster->transform()->parent() == transform();
}

void UIPointer::UpdatePointer() {
    const VRUISystem* system = uiSystem.Get();
    const engine::PointerEventData* data = system != nullptr ? system->EventData() : nullptr;
    // The module's one hit belongs to the pointer carrying the caster; the others would draw to it.
    if (data == nullptr || !data->pointerCurrentRaycast.gameObject || !CarriesCaster()) {
        HidePointer();
        return;
    }
    const engine::RaycastResult& hit = data->pointerCurrentRaycast;
    // Measured from this transform and used to place the cursor and the line; the range and
    // visibility tests use the raycaster's own hit.distance.
    const float d = engine::Vector3::Distance(transform()->position(), hit.worldPosition);

    if (engine::GameObject* cursorObject = cursorInstance.Get()) {
        PointerEvents* events = hit.gameObject->GetComponent<PointerEvents>();
        if (events != nullptr && hit.distance > events->MaxDistance) {
            HidePointer();
            return;
        }
        // An object without PointerEvents gets a cursor only if a graphic raycaster found it,
        // which leaves out plain physics hits.
        if (events == nullptr && dynamic_cast<const engine::GraphicRaycaster*>(hit.module.Get()) == nullptr) {
            HidePointer();
            return;
        }
        engine::Transform* cursorPose = cursorObject->transform();
        // A hit 2 m away puts the cursor at local Z 1.9999.
        cursorPose->SetLocalPosition({0.0f, 0.0f, d - cCursorSurfaceGap});
        cursorPose->SetRotation(
            engine::Quaternion::FromToRotation(engine::Vector3::forward, hit.worldNormal));
        // Without a main camera the cursor keeps its base size.
        float scale = 1.0f;
        if (const engine::Camera* eye = engine::Camera::main()) {
            // The scale equals the distance in metres from the eye, within the limits, so the
            // cursor looks about the same size near and far. It needs the position set above.
            scale = engine::Math::Clamp(
                engine::Vector3::Distance(eye->transform()->position(), cursorPose->position()),
                CursorMinScale, CursorMaxScale);
        }
        cursorPose->SetLocalScale(cursorBaseScale * scale);
        cursorObject->SetActive(hit.distance > 0.0f);
    }
    // The modifier sets how much of the way the line covers: a distance of 2 with 0.8 draws 1.6. A
    // hit distance of 0 hides the line, as it does the cursor.
    DrawLine(d * LineDistanceModifier, hit.distance > 0.0f);
}

// The cursor goes in either case; the line is disabled or, when it should stay visible, drawn at
// its fixed length.
void UIPointer::HidePointer() {
    if (engine::GameObject* cursorObject = cursorInstance.Get()) {
        cursorObject->SetActive(false);
    }
    if (HidePointerIfNoObjectsFound) {
        if (engine::LineRenderer* line = lineRenderer.Get()) {
            line->SetEnabled(false);
        }
        return;
    }
    DrawLine(FixedPointerLength * LineDistanceModifier, true);
}

void UIPointer::DrawLine(float length, bool enabled) {
    engine::LineRenderer* line = lineRenderer.Get();
    if (line == nullptr) {
        return;
    }
    // In local space the second point lies straight ahead, so the line turns with the controller.
    line->useWorldSpace = false;
    line->SetPosition(0, engine::Vector3::zero);
    line->SetPosition(1, {0.0f, 0.0f, length});
    line->SetEnabled(enabled);
}

}  // namespace Tovek
