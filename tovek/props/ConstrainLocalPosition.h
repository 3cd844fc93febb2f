#pragma once

#include "engine/core/Behaviour.h"

namespace Tovek {

/// Keeps chosen axes of the local position within bounds, every frame.
class ConstrainLocalPosition : public engine::Behaviour {
public:
    bool ConstrainLocalX = false;
    float LocalXMin = -1.0f;
    float LocalXMax = 1.0f;
    bool ConstrainLocalY = false;
    float LocalYMin = -1.0f;
    float LocalYMax = 1.0f;
    bool ConstrainLocalZ = false;
    float LocalZMin = -1.0f;
    float LocalZMax = 1.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Update() override;
};

}  // namespace Tovek
