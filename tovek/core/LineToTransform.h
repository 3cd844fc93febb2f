#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace Tovek {

/// Draws its object's line from itself to another object (a tooltip's pointer line).
class LineToTransform : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> ConnectTo;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void UpdateLine();

    void LateUpdate() override;

private:
    // Run-time state
    engine::Ref<engine::LineRenderer> line;
    bool lineTaken = false;
};

}  // namespace Tovek
