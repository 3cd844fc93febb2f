#pragma once

#include "engine/core/Ref.h"
#include "tovek/grab/RingIndicatorBase.h"

namespace engine {
class Canvas;
class CanvasScaler;
class Text;
}  // namespace engine

namespace Tovek {

/// A grab ring drawn as the text "o" on a world-space canvas on a child of the item; it fades in
/// and out at RingFadeSpeed up to the text's alpha at start.
class RingHelper : public RingIndicatorBase {
public:
    /// Canvas scaler dynamic pixels per unit while in range (a larger value draws a smaller ring).
    float ringSizeInRange = 1500.0f;
    /// The same while a hand can grab the item.
    float ringSizeGrabbable = 1100.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Start() override;

protected:
    bool CanDraw() const override;
    void SetDrawn(bool drawn) override;
    void ShowRing(bool grabbableNow, const engine::Color& color) override;
    void ApplyAlpha(float alpha) override;

private:
    // Run-time state
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasScaler> scaler;
    engine::Ref<engine::Text> text;
};

}  // namespace Tovek
