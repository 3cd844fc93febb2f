#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace Tovek {

/// Spins its object about its own axes.
class RotateObject : public engine::Behaviour {
public:
    /// Euler axis weights, applied in the object's own frame.
    engine::Vector3 RotationAxis{0.0f, 1.0f, 0.0f};
    /// Degrees per second of game time; 0 stops.
    float RotateSpeed = 10.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Update() override;
};

}  // namespace Tovek
