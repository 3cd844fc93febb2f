#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {
class CharacterController;
class Rigidbody;
class Text;
}  // namespace engine

namespace Tovek {

class SmoothLocomotion;

/// The player body's own gravity: a character-controller body falls through
/// SmoothLocomotion::MoveCharacter late in every frame, a rigid body gets a force every physics
/// step. Climbing, the grapple and the hand jet suspend and restore it.
class PlayerGravity : public engine::Behaviour {
public:
    /// Gravity acts on the body.
    bool GravityEnabled = true;
    /// m/s^2; the simulation's gravity when the component is made. A character-controller body
    /// feels only its y.
    engine::Vector3 Gravity = engine::Physics::gravity();
    /// When set, shows the current gravity every late update.
    engine::Ref<engine::Text> LabelToUpdate;

    void VisitFields(engine::FieldVisitor& v) override;

    /// Off keeps the gravity in force aside and sets zero; on restores what was kept aside.
    void ToggleGravity(bool gravityOn);
    /// `value` 0..100 (a UI slider): gravity (0, -value / 10, 0), on when value is above 0.
    void SetGravityFromZeroToHundred(float value);

    void Start() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    // Run-time state
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    engine::Ref<engine::Rigidbody> playerRigid;
    float fallSpeed = 0.0f;
    engine::Vector3 savedGravity;
    bool hasRigidbody = false;
};

}  // namespace Tovek
