/*
 * Start settles which renderer to drive and which materials count as standard; afterwards the
 * candidate hooks and OnGrab switch between the two lists through Apply. No record is kept of
 * which list is showing, so repeated calls just set the same materials again, and the latest hook
 * wins when near and remote events overlap.
 */
#include "tovek/grab/GrabbableHighlightMaterial.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Tovek {

void GrabbableHighlightMaterial::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("HighlightOnGrabbable", HighlightOnGrabbable);
    v.Field("HighlightOnRemoteGrabbable", HighlightOnRemoteGrabbable);
    v.Field("StandardMaterials", StandardMaterials);
    v.Field("HighlightMaterials", HighlightMaterials);
    v.Field("Renderer", Renderer);
}

void GrabbableHighlightMaterial::Start() {
    if (!Renderer) {
        Renderer = GetComponentInChildren<engine::Renderer>();
    }
    // A list filled in by the scene is kept. Otherwise the capture has to come before the first
    // highlight, or the highlight materials would be stored as the standard ones.
    if (engine::Renderer* renderer = Renderer.Get(); renderer != nullptr && StandardMaterials.empty()) {
        // The renderer's own instances, so other components tinting them keep their changes.
        for (engine::Material* material : renderer->materials()) {
            StandardMaterials.emplace_back(material);
        }
    }
}

void GrabbableHighlightMaterial::Apply(const std::vector<engine::Ref<engine::Material>>& materials) {
    engine::Renderer* renderer = Renderer.Get();
    // An empty list stands for an unset one: giving it to the renderer would strip every material.
    if (renderer == nullptr || materials.empty()) {
        return;
    }
    // The scratch vector is a member so its storage can be reused between swaps; without the
    // clear, each swap would append to the previous list.
    applyScratch.clear();
    for (const engine::Ref<engine::Material>& material : materials) {
        // An entry that resolves to null is still pushed, so the later entries keep their slots.
        applyScratch.push_back(material.Get());
    }
    renderer->SetMaterials(applyScratch);
}

void GrabbableHighlightMaterial::HighlightItem() {
    Apply(HighlightMaterials);
}

void GrabbableHighlightMaterial::UnhighlightItem() {
    Apply(StandardMaterials);
}

void GrabbableHighlightMaterial::OnGrab(Grabber* grabber) {
    static_cast<void>(grabber);
    UnhighlightItem();
}

void GrabbableHighlightMaterial::OnBecomesClosestGrabbable(ControllerHand hand) {
    static_cast<void>(hand);
    if (HighlightOnGrabbable) {
        HighlightItem();
    }
}

void GrabbableHighlightMaterial::OnNoLongerClosestGrabbable(ControllerHand hand) {
    static_cast<void>(hand);
    // Uses the same switch as the enter hook, so when it is off this hook leaves the renderer's
    // current materials alone.
    if (HighlightOnGrabbable) {
        UnhighlightItem();
    }
}

void GrabbableHighlightMaterial::OnBecomesClosestRemoteGrabbable(ControllerHand hand) {
    static_cast<void>(hand);
    if (HighlightOnRemoteGrabbable) {
        HighlightItem();
    }
}

void GrabbableHighlightMaterial::OnNoLongerClosestRemoteGrabbable(ControllerHand hand) {
    static_cast<void>(hand);
    if (HighlightOnRemoteGrabbable) {
        UnhighlightItem();
    }
}

}  // namespace Tovek
