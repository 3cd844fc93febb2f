#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace Tovek {

/// Holds chosen local axes of position, scale and rotation at their start values, late in every
/// frame and in every physics step (a jointed part that must not drift or stretch).
class JointHelper : public engine::Behaviour {
public:
    bool LockXPosition = false;
    bool LockYPosition = false;
    bool LockZPosition = false;
    bool LockXScale = true;
    bool LockYScale = true;
    bool LockZScale = true;
    bool LockXRotation = false;
    bool LockYRotation = false;
    bool LockZRotation = false;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Start() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    void ApplyLocks();

    // Run-time state
    engine::Vector3 initialPosition;
    engine::Vector3 initialRotation;
    engine::Vector3 initialScale;
};

}  // namespace Tovek
