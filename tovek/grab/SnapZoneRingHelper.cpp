/*
 * Turns the zone's state into the size and colour of a text ring. Start caches the canvas parts
 * and the zone's detector; Update reads HeldItem and ClosestGrabbable, which SnapZone refreshes in
 * its own Update.
 */
#include "tovek/grab/SnapZoneRingHelper.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/SnapZone.h"

namespace Tovek {

void SnapZoneRingHelper::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("Snap", Snap);
    v.Field("RestingColor", RestingColor);
    v.Field("ValidSnapColor", ValidSnapColor);
    v.Field("RestingScale", RestingScale);
    v.Field("ValidSnapScale", ValidSnapScale);
    v.Field("ScaleSpeed", ScaleSpeed);
}

void SnapZoneRingHelper::Start() {
    scaler = GetComponent<engine::CanvasScaler>();
    text = GetComponent<engine::Text>();
    if (const SnapZone* zone = Snap.Get()) {
        detector = zone->GetComponent<GrabbablesInTrigger>();
    }
}

void SnapZoneRingHelper::Update() {
    const SnapZone* zone = Snap.Get();
    // The zone goes on reporting a candidate while it is full, so HeldItem has to be empty too.
    validSnap = detector && zone != nullptr && !zone->HeldItem && zone->ClosestGrabbable;
    if (engine::CanvasScaler* scale = scaler.Get()) {
        // Size eases while colour switches at once: from 1000 towards 800 with 0.01 s frames at
        // speed 50, each frame halves the gap, giving 900, then 850.
        scale->dynamicPixelsPerUnit =
            engine::Math::Lerp(scale->dynamicPixelsPerUnit, validSnap ? ValidSnapScale : RestingScale,
                               engine::Time::deltaTime() * ScaleSpeed);
    }
    if (engine::Text* label = text.Get()) {
        label->color = validSnap ? ValidSnapColor : RestingColor;
    }
}

}  // namespace Tovek
