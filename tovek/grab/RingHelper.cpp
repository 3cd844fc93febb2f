/*
 * Draws the ring indicator as a letter "o" in a UI text, supplying the drawing steps for
 * RingIndicatorBase. Start looks up the text, canvas and scaler on this object. Only the text is
 * required: without it CanDraw is false and no grabbers are assigned.
 */
#include "tovek/grab/RingHelper.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Tovek {

void RingHelper::VisitFields(engine::FieldVisitor& v) {
    RingIndicatorBase::VisitFields(v);
    v.Field("ringSizeInRange", ringSizeInRange);
    v.Field("ringSizeGrabbable", ringSizeGrabbable);
}

void RingHelper::Start() {
    StartRing();
    canvas = GetComponent<engine::Canvas>();
    scaler = GetComponent<engine::CanvasScaler>();
    text = GetComponent<engine::Text>();
    if (!text) {
        engine::Debug::LogWarning("No Text Component Found on RingHelper", this);
        return;
    }
    // Read before ShowRing replaces the whole colour, alpha included.
    fullAlpha = text->color.a;
    currentAlpha = fullAlpha;
    AssignGrabbers();
}

bool RingHelper::CanDraw() const {
    return static_cast<bool>(text);
}

void RingHelper::SetDrawn(bool drawn) {
    if (engine::Canvas* shown = canvas.Get()) {
        shown->SetEnabled(drawn);
    }
}

void RingHelper::ShowRing(bool grabbableNow, const engine::Color& color) {
    // Neither this nor ApplyAlpha tests for a missing text, so CanDraw must be true before either
    // is called.
    engine::Text* label = text.Get();
    label->text = "o";
    label->color = color;
    if (engine::CanvasScaler* scale = scaler.Get()) {
        scale->dynamicPixelsPerUnit = grabbableNow ? ringSizeGrabbable : ringSizeInRange;
    }
}

void RingHelper::ApplyAlpha(float alpha) {
    text->color.a = alpha;
}

}  // namespace Tovek
