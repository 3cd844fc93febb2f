#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine

namespace Tovek {

/// Walks the character controller forward by the speed of swinging arms, moving it directly
/// (without move events).
class ArmSwingLocomotion : public engine::Behaviour {
public:
    /// Moved body; found among the children at start when unset.
    engine::Ref<engine::CharacterController> characterController;
    /// Metres per metre-per-second of summed hand speed.
    float SpeedModifier = 5.0f;
    /// Walking direction, vertical part included; the own transform when unset at start.
    engine::Ref<engine::Transform> ForwardDirection;
    /// Summed hand speed (m/s) that must be exceeded to move.
    float MinInput = 0.1f;
    bool MustBeHoldingLeftTrigger = true;
    bool MustBeHoldingRightTrigger = true;
    bool MustBeHoldingLeftGrip = false;
    bool MustBeHoldingRightGrip = false;

    float VelocitySum() const { return leftSpeed + rightSpeed; }

    void VisitFields(engine::FieldVisitor& v) override;

    virtual bool RightInputReady();
    virtual void UpdateMovement();
    virtual bool LeftInputReady();

    void Start() override;
    void Update() override;

private:
    // Run-time state
    float leftSpeed = 0.0f;
    float rightSpeed = 0.0f;
};

}  // namespace Tovek
