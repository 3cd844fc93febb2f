#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace Tovek {

/// Sets its renderer's main texture tiling and offset at start.
class ScaleMaterialHelper : public engine::Behaviour {
public:
    engine::Vector2 Tiling{1.0f, 1.0f};
    engine::Vector2 Offset;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Start() override;
};

}  // namespace Tovek
