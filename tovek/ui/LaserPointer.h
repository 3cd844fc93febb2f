#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"

namespace Tovek {

/// A physics laser apart from the UI: late in each frame it casts along its forward axis and
/// draws a line to the hit, with an end marker on the surface.
class LaserPointer : public engine::Behaviour {
public:
    /// Metres.
    float MaxRange = 25.0f;
    engine::LayerMask ValidLayers;
    /// Placed on the hit and turned onto its normal; hidden on a miss.
    engine::Ref<engine::Transform> LaserEnd;
    bool UseLineRenderer = true;
    bool Active = true;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void LateUpdate() override;

private:
    // Run-time state
    engine::Ref<engine::LineRenderer> line;
};

}  // namespace Tovek
