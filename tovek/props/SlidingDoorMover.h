#pragma once

#include "engine/core/Behaviour.h"

namespace Tovek {

/// A sliding door eased along its local X toward a target set by a value (0 closed, 1 open).
class SlidingDoorMover : public engine::Behaviour {
public:
    /// Per second.
    float DoorSpeed = 5.0f;
    /// Local X of the fully open door.
    float OpenXValue = -1.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// 0..1 of the way open (a slider's or lever's value fed through a scene event).
    void SetTargetPosition(float value);

    void Update() override;

private:
    // Run-time state
    float targetXPosition = 0.0f;
    float currentXPosition = 0.0f;
};

}  // namespace Tovek
