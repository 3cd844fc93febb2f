/*
 * Turns sticks, buttons and input actions into movement of the player's body, which is either a
 * character controller moved in Update or a rigid body driven in FixedUpdate. Each Update first
 * makes sure that the chosen body exists, then reads the input into moveX, moveY and moveZ; both
 * paths turn these into a world direction through InputDirection. Collision callbacks count ground
 * contacts for the rigid body, and IsGrounded accepts either those or the rig's own answer.
 * Grounding in turn decides whether the stick has full effect and whether a jump may start.
 */
#include "tovek/player/SmoothLocomotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionReference.h"
#include "engine/math/Math.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/xr/Application.h"
#include "tovek/input/InputBridge.h"
#include "tovek/player/TovekPlayerController.h"

namespace Tovek {

using engine::Math;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

namespace {

// Compared with squared lengths, so a vector shorter than 0.00001 counts as zero.
constexpr float cZeroSquared = 1e-10f;
// Seconds that must pass between two rigid body jumps.
constexpr float cJumpInterval = 0.2f;
// Seconds after a jump during which the rigid body ignores movement input, on the ground or in the
// air.
constexpr float cJustJumped = 0.1f;
constexpr float cIdleDirection = 0.001f;
// Largest change of horizontal velocity per axis that one physics step may apply on the ground.
constexpr float cMaxVelocityChange = 10.0f;
constexpr float cMinSurfaceHeight = 0.0001f;

bool IsZero(const Vector2& v) {
    return v.sqrMagnitude() < cZeroSquared;
}

// Takes `candidate` over `best` when best is zero, or when candidate is non-zero and longer.
void TakeLonger(Vector2& best, const Vector2& candidate) {
    if (IsZero(best) || (!IsZero(candidate) && candidate.sqrMagnitude() > best.sqrMagnitude())) {
        best = candidate;
    }
}

}  // namespace

void SmoothLocomotion::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("ControllerType", ControllerType);
    v.Field("MovementSpeed", MovementSpeed);
    v.Field("MovementForce", MovementForce);
    v.Field("MaxHorizontalVelocity", MaxHorizontalVelocity);
    v.Field("MaxVerticalVelocity", MaxVerticalVelocity);
    v.Field("StepHeight", StepHeight);
    v.Field("MaxSlopeAngle", MaxSlopeAngle);
    v.Field("MovementMaterial", MovementMaterial);
    v.Field("FrictionMaterial", FrictionMaterial);
    v.Field("MovementDrag", MovementDrag);
    v.Field("StaticDrag", StaticDrag);
    v.Field("AirDrag", AirDrag);
    v.Field("ForwardDirection", ForwardDirection);
    v.Field("AllowInput", AllowInput);
    v.Field("UpdateMovement", UpdateMovement);
    v.Field("inputAxis", inputAxis);
    v.Field("MoveAction", MoveAction);
    v.Field("RequireAppFocus", RequireAppFocus);
    v.Field("SprintSpeed", SprintSpeed);
    v.Field("SprintInput", SprintInput);
    v.Field("SprintAction", SprintAction);
    v.Field("StrafeSpeed", StrafeSpeed);
    v.Field("StrafeSprintSpeed", StrafeSprintSpeed);
    v.Field("JumpForce", JumpForce);
    v.Field("JumpInput", JumpInput);
    v.Field("JumpAction", JumpAction);
    v.Field("AirControl", AirControl);
    v.Field("AirControlSpeed", AirControlSpeed);
}

void SmoothLocomotion::Update() {
    CheckControllerReferences();
    UpdateInputs();
    if (UpdateMovement) {
        MoveCharacter();
    }
}

// MoveRigidCharacter has to run before the counter is cleared, because it asks IsGrounded, which
// reads the contacts gathered since the previous step.
void SmoothLocomotion::FixedUpdate() {
    if (UpdateMovement && ControllerType == PlayerControllerType::Rigidbody) {
        MoveRigidCharacter();
    }
    // Cleared every step, moving or not, so a body held still (climbing) does not stay grounded
    // on contacts gathered long ago.
    GroundContacts = 0;
}

// UpdateMovement gates the per-frame and per-step movement, but not MoveCharacter(Vector3), so
// other code can still push the character while movement is disabled.
void SmoothLocomotion::EnableMovement() {
    UpdateMovement = true;
}

void SmoothLocomotion::DisableMovement() {
    UpdateMovement = false;
}

void SmoothLocomotion::CheckControllerReferences() {
    // Comes before the setupComplete test, so the rig is searched for again on each call until one
    // is found.
    if (!playerController) {
        playerController = GetComponentInParent<TovekPlayerController>();
    }
    if (setupComplete) {
        return;
    }
    if (ControllerType == PlayerControllerType::CharacterController && !characterController) {
        SetupCharacterController();
        setupComplete = true;
    } else if (ControllerType == PlayerControllerType::Rigidbody && !playerRigid) {
        // A Rigidbody already on the object is used with its own settings. The full setup, which
        // adds colliders and removes a character controller, runs only when there is none.
        playerRigid = GetComponent<engine::Rigidbody>();
        playerSphere = GetComponent<engine::SphereCollider>();
        if (!playerRigid) {
            SetupRigidbodyPlayer();
        }
    }
}

void SmoothLocomotion::SetupCharacterController() {
    playerRigid = GetComponent<engine::Rigidbody>();
    if (auto* rig = GetComponent<TovekPlayerController>()) {
        rig->DistanceFromGroundOffset = 0.0f;
    }
    characterController = GetComponent<engine::CharacterController>();
    // An existing controller keeps its dimensions; the values below apply only to one created
    // here. With centre -0.25 and height 1.5, the new one reaches from 1.0 below the object's
    // origin to 0.5 above it.
    if (!characterController) {
        auto* controller = gameObject()->AddComponent<engine::CharacterController>();
        if (controller != nullptr) {
            controller->skinWidth = 0.001f;
            controller->center = Vector3(0.0f, -0.25f, 0.0f);
            controller->radius = 0.1f;
            controller->height = 1.5f;
        }
        characterController = controller;
        TellRigAboutBody();
    }
    setupComplete = true;
}

void SmoothLocomotion::SetupRigidbodyPlayer() {
    auto* body = gameObject()->AddComponent<engine::Rigidbody>();
    if (body != nullptr) {
        body->mass = 50.0f;
        body->drag = 1.0f;
        body->angularDrag = 0.05f;
        // With rotation frozen, collisions cannot tip the player over.
        body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    }
    playerRigid = body;
    if (auto* controller = GetComponent<engine::CharacterController>()) {
        engine::Destroy(controller);
    }
    if (auto* rig = GetComponent<TovekPlayerController>()) {
        rig->DistanceFromGroundOffset = -0.087f;
    }
    // The capsule spans 0.785 ± 0.625, so its lower end is at 0.16. The foot sphere below covers
    // -0.001 to 0.159, which leaves the sphere as the part that touches flat ground. That is why
    // MoveRigidCharacter changes friction on the sphere alone.
    if (auto* capsule = gameObject()->AddComponent<engine::CapsuleCollider>()) {
        capsule->radius = 0.1f;
        capsule->center = Vector3(0.0f, 0.785f, 0.0f);
        capsule->height = 1.25f;
    }
    auto* foot = gameObject()->AddComponent<engine::SphereCollider>();
    if (foot != nullptr) {
        foot->center = Vector3(0.0f, 0.079f, 0.0f);
        foot->radius = 0.08f;
    }
    playerSphere = foot;
    TellRigAboutBody();
    setupComplete = true;
}

void SmoothLocomotion::TellRigAboutBody() {
    // The rig looked for its body at its start, before this one was built.
    if (auto* rig = GetComponent<TovekPlayerController>()) {
        rig->FindBodyComponents();
    }
}

// The longest input wins and inputs are not added, so two sticks pushed together give no extra
// speed. The focus requirement applies to MoveAction only, not to the axes read from the bridge.
Vector2 SmoothLocomotion::GetMovementAxis() {
    Vector2 best;
    if (const InputBridge* bridge = InputBridge::Instance()) {
        for (InputAxis axis : inputAxis) {
            TakeLonger(best, bridge->GetInputAxisValue(axis));
        }
    }
    if (MoveAction && MoveAction->action() != nullptr &&
        (!RequireAppFocus || engine::Application::isFocused())) {
        TakeLonger(best, MoveAction->action()->ReadValue<Vector2>());
    }
    return best;
}

// The ground test comes first, so there is no jumping in mid-air.
bool SmoothLocomotion::CheckJump() {
    if (!IsGrounded()) {
        return false;
    }
    if (const InputBridge* bridge = InputBridge::Instance()) {
        for (ControllerBinding binding : JumpInput) {
            if (bridge->GetControllerBindingValue(binding)) {
                return true;
            }
        }
    }
    return JumpAction && JumpAction->action() != nullptr && JumpAction->action()->ReadValue<float>() > 0.0f;
}

bool SmoothLocomotion::CheckSprint() {
    if (const InputBridge* bridge = InputBridge::Instance()) {
        for (ControllerBinding binding : SprintInput) {
            if (bridge->GetControllerBindingValue(binding)) {
                return true;
            }
        }
    }
    // The action must read exactly 1, so a trigger pressed to 0.6 does not sprint, whereas any
    // value above 0 is enough for a jump.
    return SprintAction && SprintAction->action() != nullptr &&
           SprintAction->action()->ReadValue<float>() == 1.0f;
}

// The values are reset first, so without input permission, or in the air without AirControl, the
// stick contributes nothing. The sprint or walking factors come last and scale only the horizontal
// parts: a stick at 0.5 forward with MovementSpeed 2 gives moveZ 1.
void SmoothLocomotion::UpdateInputs() {
    moveX = 0.0f;
    moveY = 0.0f;
    moveZ = 0.0f;
    if (!AllowInput) {
        return;
    }
    const Vector2 axis = GetMovementAxis();
    if (IsGrounded()) {
        moveX = axis.x;
        moveZ = axis.y;
    } else if (AirControl) {
        moveX = axis.x * AirControlSpeed;
        moveZ = axis.y * AirControlSpeed;
    }
    if (CheckJump()) {
        if (ControllerType == PlayerControllerType::Rigidbody) {
            DoRigidBodyJump();
        } else {
            moveY += JumpForce;
        }
    }
    if (CheckSprint()) {
        moveX *= StrafeSprintSpeed;
        moveZ *= SprintSpeed;
    } else {
        moveX *= StrafeSpeed;
        moveZ *= MovementSpeed;
    }
}

void SmoothLocomotion::DoRigidBodyJump() {
    engine::Rigidbody* body = playerRigid.Get();
    // CheckJump can answer true on several frames in a row before the body has left the ground;
    // the interval keeps these from stacking into one larger jump.
    if (body == nullptr || !(Time::time() - lastJumpTime > cJumpInterval)) {
        return;
    }
    // A velocity change adds to the velocity, so only the vertical part is given: passing the
    // current horizontal velocity again would double it with every jump.
    body->AddForce(Vector3(0.0f, JumpForce, 0.0f), engine::ForceMode::VelocityChange);
    lastJumpTime = Time::time();
}

Vector3 SmoothLocomotion::InputDirection() const {
    const engine::Transform* frame = ForwardDirection ? ForwardDirection.Get() : transform();
    return frame->TransformDirection(Vector3(moveX, moveY, moveZ));
}

// Converts the current input to a displacement for this frame. The vertical part comes from
// verticalSpeed, not from the direction, and is reset only while the rig reports ground;
// GroundContacts plays no part in that.
void SmoothLocomotion::MoveCharacter() {
    if (!UpdateMovement) {
        return;
    }
    const Vector3 direction = InputDirection();
    TovekPlayerController* rig = playerController.Get();
    if (rig != nullptr && rig->IsGrounded()) {
        verticalSpeed = 0.0f;
        if (CheckJump()) {
            verticalSpeed = JumpForce;
        }
    }
    if (rig != nullptr) {
        rig->LastPlayerMoveTime = Time::time();
    }
    const Vector3 velocity(direction.x, verticalSpeed, direction.z);
    if (velocity.sqrMagnitude() < cZeroSquared) {
        return;
    }
    // Speed becomes metres for this frame here; the overload takes a displacement and does not
    // apply the frame time again.
    MoveCharacter(velocity * Time::deltaTime());
}

void SmoothLocomotion::MoveCharacter(Vector3 motion) {
    if (motion.sqrMagnitude() < cZeroSquared) {
        return;
    }
    // NaN makes the length comparison above false, so such a motion gets this far and must be
    // stopped before it reaches the controller. The warning is given once per component.
    if (!motion.IsFinite()) {
        if (!reportedBadMotion) {
            reportedBadMotion = true;
            engine::Debug::LogWarning(
                "SmoothLocomotion was given a motion that is not finite; it is ignored.", this);
        }
        return;
    }
    // Rounding decides whether the move is announced: a motion of 0.0004 still moves the
    // controller, but gives Magnitude 0 and raises neither event.
    Magnitude = Math::RoundThousandths(motion.magnitude());
    // This overload can be called from outside before the first Update, when the body may not have
    // been looked up yet.
    CheckControllerReferences();
    // Kept in a local so that the two events stay paired even if a listener causes Magnitude to
    // change.
    const bool raised = Magnitude > 0.0f;
    if (raised) {
        OnBeforeMove.Raise();
    }
    engine::CharacterController* controller = characterController.Get();
    // With a rigid body nothing is moved here; FixedUpdate does that, while Magnitude and the
    // events still follow the input.
    if (ControllerType == PlayerControllerType::CharacterController && controller != nullptr &&
        controller->enabled()) {
        controller->Move(motion);
    }
    if (raised) {
        OnAfterMove.Raise();
    }
}

void SmoothLocomotion::MoveRigidCharacter() {
    engine::Rigidbody* body = playerRigid.Get();
    if (body == nullptr) {
        return;
    }
    Vector3 direction = InputDirection();
    direction.y = 0.0f;
    Vector3 velocity = body->velocity();
    // The ground branch below cancels vertical velocity while walking. Without this pause a jump
    // would be wiped out in the next step, since the contacts may still count as ground.
    const bool justJumped = Time::time() - lastJumpTime < cJustJumped;
    const bool grounded = IsGrounded();
    const float dt = Time::fixedDeltaTime();

    // The step's change goes into the velocity before the caps, so the caps hold: a change left
    // for the solver would land on top of the capped velocity.
    if (!grounded) {
        body->drag = AirDrag;
        if (!justJumped && AirControl) {
            // In the air the input only adds to the velocity, in proportion to the step time, so
            // the player keeps momentum when the stick is released.
            const float push = MovementForce * AirControlSpeed * dt;
            velocity += Vector3(direction.x * push, 0.0f, direction.z * push);
        }
    } else if (!justJumped) {
        engine::SphereCollider* foot = playerSphere.Get();
        // With no input the velocity is left alone, and the friction material and StaticDrag bring
        // the body to rest.
        if (direction.magnitude() <= cIdleDirection) {
            if (foot != nullptr) {
                foot->SetMaterial(FrictionMaterial.Get());
            }
            body->drag = StaticDrag;
        } else {
            if (foot != nullptr) {
                foot->SetMaterial(MovementMaterial.Get());
            }
            body->drag = MovementDrag;
            // Adds the difference between wanted and current velocity, so the body reaches the
            // wanted speed at once unless the gap exceeds the limit: from rest, a wanted 12 gives
            // 10 in this step and 12 in the next, before drag and the caps. As direction.y is 0,
            // the vertical term simply removes the present vertical speed.
            velocity += Vector3(Math::Clamp(direction.x * MovementForce - velocity.x, -cMaxVelocityChange,
                                            cMaxVelocityChange),
                                direction.y * MovementForce - velocity.y,
                                Math::Clamp(direction.z * MovementForce - velocity.z, -cMaxVelocityChange,
                                            cMaxVelocityChange));
        }
    }

    // Both horizontal parts are scaled together so the heading is kept: (6, 8) has length 10, and
    // a limit of 5 turns it into (3, 4). Vertical speed is capped separately, so falling does not
    // slow walking.
    const float horizontal = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    if (horizontal > MaxHorizontalVelocity) {
        const float scale = MaxHorizontalVelocity / horizontal;
        velocity.x *= scale;
        velocity.z *= scale;
    }
    if (std::abs(velocity.y) > MaxVerticalVelocity) {
        velocity.y = velocity.y > 0.0f ? MaxVerticalVelocity : -MaxVerticalVelocity;
    }
    if (velocity != body->velocity()) {
        body->SetVelocity(velocity);
    }
}

bool SmoothLocomotion::IsGrounded() {
    TovekPlayerController* rig = playerController.Get();
    return (rig != nullptr && rig->IsGrounded()) || GroundContacts > 0;
}

// Counts the contacts that can serve as ground. SurfaceAngle and SurfaceHeight are overwritten for
// each contact and end up describing the last one.
void SmoothLocomotion::OnCollisionStay(const engine::Collision& collision) {
    if (ControllerType != PlayerControllerType::Rigidbody) {
        return;
    }
    const Vector3 up = transform()->up();
    const float ownY = transform()->position().y;
    for (const engine::ContactPoint& contact : collision.contacts()) {
        // An angle to a zero-length vector has no meaning, so such a contact is treated as flat
        // and passes any slope limit of 0 or more.
        const bool degenerate =
            contact.normal.sqrMagnitude() < cZeroSquared || up.sqrMagnitude() < cZeroSquared;
        SurfaceAngle = degenerate ? 0.0f : Vector3::Angle(contact.normal, up);
        SurfaceHeight = std::abs(contact.point.y - ownY);
        if (SurfaceHeight < cMinSurfaceHeight) {
            SurfaceHeight = 0.0f;
        }
        // Either test is enough. With StepHeight 0.1 and MaxSlopeAngle 45, a contact 0.05 from the
        // object's height counts at any angle, one at 0.3 counts on a 30 degree surface, and one
        // at 0.3 on a 60 degree surface does not.
        if (SurfaceHeight <= StepHeight || SurfaceAngle <= MaxSlopeAngle) {
            ++GroundContacts;
        }
    }
}

}  // namespace Tovek
