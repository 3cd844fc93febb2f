#pragma once

#include "engine/core/Behaviour.h"

namespace Tovek {

/// Destroys its object a number of game seconds after start.
class DestroyObjectWithDelay : public engine::Behaviour {
public:
    /// Game seconds; 0 removes it at the end of the start frame.
    float DestroySeconds = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Start() override;
};

}  // namespace Tovek
