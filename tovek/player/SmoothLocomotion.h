#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tovek/input/ControllerBinding.h"
#include "tovek/input/InputAxis.h"
#include "tovek/player/PlayerControllerType.h"

namespace engine {
class CharacterController;
class InputActionReference;
class PhysicsMaterial;
class Rigidbody;
class SphereCollider;
class Transform;
}  // namespace engine

namespace Tovek {

class TovekPlayerController;

/// Moves the player's body by stick input (walk, strafe, sprint, jump, air control), and owns the
/// one entry, MoveCharacter(motion), through which every continuous displacement of a
/// character-controller body passes. Drives a rigid-body player with velocity changes in the
/// physics step. Builds a character controller, or a rigid body with its colliders, on its own
/// object when the scene gives none.
class SmoothLocomotion : public engine::Behaviour {
public:
    /// Kind of body driven.
    PlayerControllerType ControllerType = PlayerControllerType::CharacterController;
    /// Forward and backward factor, m/s per unit of stick.
    float MovementSpeed = 1.25f;

    // Rigid body
    /// Factor from input to target velocity.
    float MovementForce = 500.0f;
    /// m/s.
    float MaxHorizontalVelocity = 5.0f;
    /// m/s.
    float MaxVerticalVelocity = 10.0f;
    /// Metres: contacts at most this far (vertically) from the body's origin count as ground.
    float StepHeight = 0.1f;
    /// Degrees: contacts whose normal is within this of up count as ground.
    float MaxSlopeAngle = 45.0f;
    /// Foot-sphere material while moving.
    engine::Ref<engine::PhysicsMaterial> MovementMaterial;
    /// Foot-sphere material while standing.
    engine::Ref<engine::PhysicsMaterial> FrictionMaterial;
    /// 1/s, moving on the ground.
    float MovementDrag = 1.0f;
    /// 1/s, standing on the ground.
    float StaticDrag = 5.0f;
    /// 1/s, in the air.
    float AirDrag = 1.0f;

    // Input
    /// Frame in which input is expressed; the own transform when unset.
    engine::Ref<engine::Transform> ForwardDirection;
    /// Read input at all.
    bool AllowInput = true;
    /// Apply the stick move and the rigid-body physics move.
    bool UpdateMovement = true;
    /// Stick axes that move the body; the longest one wins.
    std::vector<InputAxis> inputAxis{InputAxis::LeftThumbStickAxis};
    /// 2D action that moves the body.
    engine::Ref<engine::InputActionReference> MoveAction;
    /// Read MoveAction only while the application has focus.
    bool RequireAppFocus = true;

    // Sprint and strafe
    /// Forward factor while sprinting.
    float SprintSpeed = 1.5f;
    /// Bindings that sprint while held.
    std::vector<ControllerBinding> SprintInput{ControllerBinding::None};
    /// Sprints while its value is exactly 1.
    engine::Ref<engine::InputActionReference> SprintAction;
    /// Sideways factor.
    float StrafeSpeed = 1.0f;
    /// Sideways factor while sprinting.
    float StrafeSprintSpeed = 1.25f;

    // Jump and air
    /// m/s upward for a character controller; the vertical velocity change for a rigid body.
    float JumpForce = 3.0f;
    /// Bindings that jump.
    std::vector<ControllerBinding> JumpInput{ControllerBinding::None};
    /// Jumps while its value is above 0.
    engine::Ref<engine::InputActionReference> JumpAction;
    /// Allow input while not grounded.
    bool AirControl = true;
    /// Input factor while not grounded.
    float AirControlSpeed = 1.0f;

    /// Raised before and after every move whose motion, rounded to 0.001 m, is above 0. Held items and
    /// physical hands listen to stay with the player.
    inline static engine::StaticEvent OnBeforeMove;
    inline static engine::StaticEvent OnAfterMove;

    // Public state
    /// Metres: the length of the last non-zero motion given to MoveCharacter, rounded to 0.001.
    float Magnitude = 0.0f;
    /// Rigid body: ground contacts reported since the previous physics step.
    int GroundContacts = 0;
    /// Degrees and metres, of the last contact examined.
    float SurfaceAngle = 0.0f;
    float SurfaceHeight = 0.0f;

    void VisitFields(engine::FieldVisitor& v) override;

    virtual bool CheckJump();
    /// Switches the stick move and the rigid-body physics move on.
    virtual void EnableMovement();
    virtual bool CheckSprint();
    virtual void DoRigidBodyJump();
    /// Finds the rig and, once, the body (building one when the scene has none).
    virtual void CheckControllerReferences();
    virtual void SetupRigidbodyPlayer();
    /// This frame's sideways, vertical and forward input.
    virtual void UpdateInputs();
    /// The longest non-zero of the stick axes and MoveAction.
    virtual engine::Vector2 GetMovementAxis();
    virtual void SetupCharacterController();
    virtual void DisableMovement();
    void Update() override;
    void FixedUpdate() override;
    /// The per-frame stick move.
    virtual void MoveCharacter();
    /// The central move: `motion` is a world displacement in metres, already scaled by time.
    /// Raises OnBeforeMove and OnAfterMove around it when it rounds to at least 0.001 m.
    virtual void MoveCharacter(engine::Vector3 motion);
    /// The physics-step move of a rigid-body player.
    virtual void MoveRigidCharacter();
    /// The rig reports grounded, or ground contacts were reported.
    virtual bool IsGrounded();

    void OnCollisionStay(const engine::Collision& collision) override;

private:
    // The input direction in world space; flattened for the rigid body, whose vertical speed is
    // not driven by input.
    engine::Vector3 InputDirection() const;
    void TellRigAboutBody();

    // Run-time state
    engine::Ref<TovekPlayerController> playerController;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::Rigidbody> playerRigid;
    engine::Ref<engine::SphereCollider> playerSphere;
    float moveX = 0.0f;
    float moveY = 0.0f;
    float moveZ = 0.0f;
    float verticalSpeed = 0.0f;
    bool setupComplete = false;
    float lastJumpTime = 0.0f;
    bool reportedBadMotion = false;
};

}  // namespace Tovek
