#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class CanvasScaler;
class Text;
}  // namespace engine

namespace Tovek {

class GrabbablesInTrigger;
class SnapZone;

/// On a canvas at a SnapZone: shows whether an item let go now would snap in.
class SnapZoneRingHelper : public engine::Behaviour {
public:
    engine::Ref<SnapZone> Snap;
    engine::Color RestingColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color ValidSnapColor = engine::Color::white;
    /// Canvas scaler dynamic pixels per unit at rest and while an item would snap.
    float RestingScale = 1000.0f;
    float ValidSnapScale = 800.0f;
    /// Easing rate of the size, per second.
    float ScaleSpeed = 50.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Start() override;
    void Update() override;

private:
    // Run-time state
    engine::Ref<engine::CanvasScaler> scaler;
    engine::Ref<engine::Text> text;
    engine::Ref<GrabbablesInTrigger> detector;
    bool validSnap = false;
};

}  // namespace Tovek
