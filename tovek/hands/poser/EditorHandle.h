#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace Tovek {

/// Authoring marker on a bone; nothing reads it while the system runs.
class EditorHandle : public engine::Behaviour {
public:
    bool ShowTransformName = false;
    /// Metres.
    float Radius = 0.000875f;
    engine::Color BaseColor{1.0f, 1.0f, 1.0f, 0.1f};

    void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Tovek
