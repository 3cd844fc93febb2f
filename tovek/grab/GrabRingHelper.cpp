/*
 * Switches a mesh renderer on and off, scales it and tints it for the ring logic in
 * RingIndicatorBase, which is started first and then has its fade alpha zeroed.
 */
#include "tovek/grab/GrabRingHelper.h"

#include "engine/core/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Tovek {

void GrabRingHelper::VisitFields(engine::FieldVisitor& v) {
    RingIndicatorBase::VisitFields(v);
    v.Field("ringScaleInRange", ringScaleInRange);
    v.Field("ringScaleGrabbable", ringScaleGrabbable);
    v.Field("meshRenderer", meshRenderer);
}

void GrabRingHelper::Start() {
    StartRing();
    // Nothing to fade: a ring that is not shown is off at once.
    fullAlpha = 0.0f;
    currentAlpha = fullAlpha;
    AssignGrabbers();
}

bool GrabRingHelper::CanDraw() const {
    // SetDrawn and ShowRing dereference meshRenderer unchecked, so they need this to be true
    // first.
    return static_cast<bool>(meshRenderer);
}

void GrabRingHelper::SetDrawn(bool drawn) {
    meshRenderer->SetEnabled(drawn);
}

void GrabRingHelper::ShowRing(bool grabbableNow, const engine::Color& color) {
    transform()->SetLocalScale(grabbableNow ? ringScaleGrabbable : ringScaleInRange);
    meshRenderer->material()->SetColor("_Color", color);
}

}  // namespace Tovek
