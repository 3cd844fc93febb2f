#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "tovek/grab/RingIndicatorBase.h"

namespace engine {
class MeshRenderer;
}

namespace Tovek {

/// A grab ring drawn as a mesh on a child of the item. It does not fade: the renderer switches off
/// as soon as the ring is not shown, and the colour's own alpha is drawn.
class GrabRingHelper : public RingIndicatorBase {
public:
    /// Local scale while in range and while a hand can grab the item.
    engine::Vector3 ringScaleInRange = engine::Vector3::one;
    engine::Vector3 ringScaleGrabbable{1.1f, 1.1f, 1.1f};
    engine::Ref<engine::MeshRenderer> meshRenderer;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Start() override;

protected:
    bool CanDraw() const override;
    void SetDrawn(bool drawn) override;
    void ShowRing(bool grabbableNow, const engine::Color& color) override;
    void ApplyAlpha(float alpha) override { static_cast<void>(alpha); }
};

}  // namespace Tovek
