#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Tovek {

class LineToTransform;

/// Keeps a label (the first child) floating at an offset from its target, facing the main
/// camera, with a line to the target; the label hides beyond a viewing distance.
class Tooltip : public engine::Behaviour {
public:
    /// Metres, in the target's frame (the height along world up with UseWorldYAxis).
    engine::Vector3 TipOffset{1.5f, 0.2f, 0.0f};
    bool UseWorldYAxis = true;
    /// Metres from the main camera.
    float MaxViewDistance = 10.0f;
    /// The target the tooltip belongs to.
    engine::Ref<engine::Transform> DrawLineTo;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void Update() override;

    virtual void UpdateTooltipPosition();

private:
    // Run-time state
    engine::Ref<engine::Transform> childTransform;
    engine::Ref<LineToTransform> lineTo;
    engine::Ref<engine::Transform> lookAt;
};

}  // namespace Tovek
