/*
 * Keeps two flags, pressed and hovered, from pointer events and picks the renderer's shared
 * material from them. Each event handler changes its flags and then calls UpdateMaterial, which
 * has no effect until Start has stored the renderer and its original material.
 */
#include "tovek/game/DemoCube.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Tovek {

void DemoCube::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("HighlightMaterial", HighlightMaterial);
    visitor.Field("ActiveMaterial", ActiveMaterial);
}

void DemoCube::Start() {
    renderer = GetComponent<engine::MeshRenderer>();
    if (const engine::MeshRenderer* own = renderer.Get()) {
        defaultMaterial = own->sharedMaterial();
    } else {
        engine::Debug::LogWarning("DemoCube has no MeshRenderer; it cannot show the pointer.", this);
    }
    // Must be set before the call below, because UpdateMaterial returns early while it is false.
    started = true;
    if (active || hovering) {
        UpdateMaterial();
    }
}

void DemoCube::SetActive(engine::PointerEventData*) {
    active = true;
    UpdateMaterial();
}

void DemoCube::SetInactive(engine::PointerEventData*) {
    active = false;
    UpdateMaterial();
}

void DemoCube::SetHovering(engine::PointerEventData*) {
    hovering = true;
    UpdateMaterial();
}

void DemoCube::ResetHovering(engine::PointerEventData*) {
    active = false;
    hovering = false;
    UpdateMaterial();
}

void DemoCube::UpdateMaterial() {
    // Events before start only set the state; start shows it.
    engine::MeshRenderer* own = renderer.Get();
    if (!started || own == nullptr) {
        return;
    }
    // Press wins over hover: with both flags set the cube shows ActiveMaterial, and SetInactive
    // then takes it back to HighlightMaterial, not to the default.
    if (active) {
        own->SetSharedMaterial(ActiveMaterial.Get());
    } else if (hovering) {
        own->SetSharedMaterial(HighlightMaterial.Get());
    } else {
        own->SetSharedMaterial(defaultMaterial.Get());
    }
}

}  // namespace Tovek
