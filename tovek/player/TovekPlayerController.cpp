/*
 * Fits a player's body, either a character controller or a rigid body with a capsule, to a tracked
 * headset. Start looks up the parts and stores the respawn position. Update then sizes the body,
 * places the camera rig from that size, reads the head height, slides the body under the head and
 * turns it. FixedUpdate measures the ground distance that IsGrounded reads and brings back a body
 * outside the height limits. Both loops end by pinning a seated rig to its seat, until it is
 * detached.
 */
#include "tovek/player/TovekPlayerController.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tovek/input/InputBridge.h"
#include "tovek/player/PlayerClimbingState.h"
#include "tovek/player/PlayerTeleport.h"
#include "tovek/player/SmoothLocomotion.h"

namespace Tovek {

using engine::Debug;
using engine::GameObject;
using engine::Math;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Metres, counted from the body's origin and not from its feet: an origin 0.93 above the feet
// leaves 19.07 of reach below them.
constexpr float cGroundRayLength = 20.0f;
// Metres of gap still taken as standing: 0.006 passes, 0.008 does not.
constexpr float cGroundedDistance = 0.007f;
// Without a body the rig's own origin stands this far above its feet.
constexpr float cTransformOnlyFootOffset = 0.0875f;
constexpr float cCapsuleCastRadius = 0.2f;
constexpr const char* cOutOfBounds = "Player out of bounds; Returning to initial position.";

}  // namespace

void TovekPlayerController::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("MoveCharacterWithCamera", MoveCharacterWithCamera);
    v.Field("RotateCharacterWithCamera", RotateCharacterWithCamera);
    v.Field("ResizeCharacterHeightWithCamera", ResizeCharacterHeightWithCamera);
    v.Field("TrackingSpace", TrackingSpace);
    v.Field("CameraRig", CameraRig);
    v.Field("CenterEyeAnchor", CenterEyeAnchor);
    v.Field("GroundedLayers", GroundedLayers);
    v.Field("DistanceFromGround", DistanceFromGround);
    v.Field("DistanceFromGroundOffset", DistanceFromGroundOffset);
    v.Field("MinimumCapsuleHeight", MinimumCapsuleHeight);
    v.Field("MaximumCapsuleHeight", MaximumCapsuleHeight);
    v.Field("LastTeleportTime", LastTeleportTime);
    v.Field("CharacterControllerYOffset", CharacterControllerYOffset);
    v.Field("CameraHeight", CameraHeight);
    v.Field("ElevateCameraIfNoHMDPresent", ElevateCameraIfNoHMDPresent);
    v.Field("ElevateCameraHeight", ElevateCameraHeight);
    v.Field("MinElevation", MinElevation);
    v.Field("MaxElevation", MaxElevation);
    v.Field("LastPlayerMoveTime", LastPlayerMoveTime);
    v.Field("SphereColliderRadius", SphereColliderRadius);
}

// Each Problem is one bit of `reported`, so the enum values must stay distinct powers of two.
// After NoCameraRig (1) and NoTrackingSpace (4) the mask is 5, and another call with either is
// silent.
void TovekPlayerController::ReportOnce(Problem problem, const char* text) {
    const auto bit = static_cast<uint32_t>(problem);
    if ((reported & bit) == 0) {
        reported |= bit;
        Debug::LogWarning(text, this);
    }
}

// Without an InputBridge the answer is false, so the rig takes its no-headset path: a higher
// minimum body height and, if enabled, a lifted camera.
bool TovekPlayerController::HeadsetActive() const {
    const InputBridge* bridge = InputBridge::Instance();
    return bridge != nullptr && bridge->HMDActive;
}

// When the pose is not finite, `eye` has already been overwritten with it, so a caller must not
// use `eye` after a false result.
bool TovekPlayerController::EyePosition(Vector3& eye) {
    Transform* anchor = CenterEyeAnchor.Get();
    if (anchor == nullptr) {
        ReportOnce(Problem::NoCenterEye,
                   "TovekPlayerController has no CenterEyeAnchor; the body does not follow the head.");
        return false;
    }
    eye = anchor->position();
    if (!eye.IsFinite()) {
        ReportOnce(Problem::BadHeadPose,
                   "TovekPlayerController read a headset pose that is not finite; it is skipped.");
        return false;
    }
    return true;
}

// The controller may sit on a child, but the rigid body and capsule are looked for on this object
// alone. Every call replaces all three references.
void TovekPlayerController::FindBodyComponents() {
    characterController = GetComponentInChildren<engine::CharacterController>();
    playerRigid = GetComponent<engine::Rigidbody>();
    playerCapsule = GetComponent<engine::CapsuleCollider>();
}

void TovekPlayerController::Start() {
    FindBodyComponents();
    smoothLocomotion = GetComponentInChildren<SmoothLocomotion>();
    playerTeleport = GetComponentInChildren<PlayerTeleport>();
    if (GameObject* camera = GameObject::FindWithTag("MainCamera")) {
        mainCamera = camera->transform();
    }
    // The respawn point comes from the object that is later moved back, so this must follow the
    // lookup above. A body found by a later FindBodyComponents call does not change it.
    if (characterController) {
        initialPosition = characterController->transform()->position();
    } else if (playerRigid) {
        initialPosition = playerRigid->position();
    } else {
        initialPosition = transform()->position();
    }
    playerClimbing = GetComponentInChildren<PlayerClimbingState>();
}

void TovekPlayerController::Update() {
    if (!mainCamera) {
        if (engine::Camera* camera = engine::Camera::main()) {
            mainCamera = camera->transform();
        }
    }

    // Comparing with the previous frame makes OnClimbingChange run only when a grip starts or
    // ends, not while it lasts.
    isClimbing = playerClimbing && playerClimbing->GrippingAtLeastOneClimbable();
    if (isClimbing != wasClimbing) {
        OnClimbingChange();
    }
    wasClimbing = isClimbing;

    // Works with the CameraHeight stored by the previous frame, because UpdateCameraHeight runs
    // further down. The rig position must come after it, since it is derived from the new height.
    if (ResizeCharacterHeightWithCamera) {
        UpdateCharacterHeight();
    }
    UpdateCameraRigPosition();

    // Replaces the head-sized height for as long as a grip lasts. Placed before
    // UpdateCharacterHeight, it would be overwritten in the same frame.
    if (playerClimbing && playerClimbing->GrippingAtLeastOneClimbable()) {
        if (characterController) {
            characterController->height = playerClimbing->ClimbingCapsuleHeight;
        }
        if (playerRigid && playerCapsule) {
            playerCapsule->height = playerClimbing->ClimbingCapsuleHeight;
        }
    }
    if (isSeated && playerCapsule && playerClimbing) {
        playerCapsule->height = playerClimbing->ClimbingCapsuleHeight;
    }

    UpdateCameraHeight();
    CheckCharacterCollisionMove();
    if (RotateCharacterWithCamera) {
        RotateTrackingSpaceToCamera();
    }
    // Comes last so that a seated rig is put back on its seat after the head-follow move above.
    MovePlayerWithSeat();
}

void TovekPlayerController::FixedUpdate() {
    UpdateDistanceFromGround();
    CheckPlayerElevationRespawn();
    MovePlayerWithSeat();
}

void TovekPlayerController::OnClimbingChange() {
    if (playerClimbing) {
        isClimbing = playerClimbing->GrippingAtLeastOneClimbable();
    }
}

void TovekPlayerController::UpdateCharacterHeight() {
    float minimum = MinimumCapsuleHeight;
    // With no headset and CameraHeight 0, the default -0.025 offset would clamp to 0.4; this makes
    // it 1.0. A configured minimum of 1.2 is left alone.
    if (!HeadsetActive() && minimum < 1.0f) {
        minimum = 1.0f;
    }
    if (engine::CharacterController* controller = characterController.Get()) {
        // The skin is taken off because it lies outside the height: head 1.7, offset -0.025 and
        // skin 0.03 give 1.645.
        controller->height = Math::Clamp(CharacterControllerYOffset + CameraHeight - controller->skinWidth,
                                         minimum, MaximumCapsuleHeight);
        if (playerClimbing && playerClimbing->GrippingAtLeastOneClimbable()) {
            if (playerCapsule) {
                playerCapsule->height = playerClimbing->ClimbingCapsuleHeight;
                playerCapsule->center = Vector3(0.0f, 2.0f * playerClimbing->ClimbingCapsuleCenter, 0.0f);
            }
        } else if (playerClimbing) {
            // Kept as the rig has always done it, though it reads inverted: the climbing centre
            // applies while not gripping.
            controller->center = Vector3(0.0f, playerClimbing->ClimbingCapsuleCenter, 0.0f);
        }
    } else if (playerRigid && playerCapsule) {
        const float height =
            Math::Clamp(CameraHeight + CharacterControllerYOffset, minimum, MaximumCapsuleHeight);
        playerCapsule->height = height;
        // Keeps the capsule's bottom two foot-sphere radii above the origin at any height. Height
        // 1.675 and radius 0.08 put the centre at 0.9975 and so the bottom at 0.16.
        playerCapsule->center = Vector3(0.0f, height * 0.5f + SphereColliderRadius * 2.0f, 0.0f);
    }
}

void TovekPlayerController::UpdateCameraRigPosition() {
    Transform* rig = CameraRig.Get();
    if (rig == nullptr) {
        ReportOnce(Problem::NoCameraRig,
                   "TovekPlayerController has no CameraRig; the camera rig is not placed.");
        return;
    }
    // The body's bottom is its centre minus half its height. Centre 0, height 1.6 and offset
    // -0.025 place the rig at -0.825, or at 0.825 once the 1.65 lift is added.
    float y = CharacterControllerYOffset;
    if (const engine::CharacterController* controller = characterController.Get()) {
        y += controller->center.y - controller->height * 0.5f;
    } else if (playerRigid && playerCapsule) {
        y += playerCapsule->center.y - playerCapsule->height * 0.5f;
    }
    if (!HeadsetActive() && ElevateCameraIfNoHMDPresent) {
        y += ElevateCameraHeight;
    }
    // Local x and z are kept because they hold the sideways offset that builds up as the body
    // slides under the head.
    const Vector3 local = rig->localPosition();
    rig->SetLocalPosition(Vector3(local.x, y, local.z));
}

void TovekPlayerController::UpdateCameraHeight() {
    if (const Transform* anchor = CenterEyeAnchor.Get()) {
        // The local height leaves the rig's own world height out of the body size. A non-finite
        // reading keeps the last good CameraHeight.
        const float height = anchor->localPosition().y;
        if (std::isfinite(height)) {
            CameraHeight = height;
        } else {
            ReportOnce(Problem::BadHeadPose,
                       "TovekPlayerController read a headset pose that is not finite; it is skipped.");
        }
    }
}

void TovekPlayerController::CheckCharacterCollisionMove() {
    if (!MoveCharacterWithCamera) {
        return;
    }
    Vector3 eye;
    if (!EyePosition(eye)) {
        return;
    }
    // Taken before the body moves, because a rig parented under the body is carried along with it.
    Transform* rig = CameraRig.Get();
    const Vector3 rigPosition = rig != nullptr ? rig->position() : Vector3::zero;
    const Vector3 own = transform()->position();
    // An eye at x 2.3 over a body at 2.0 gives a step of 0.3. The y part stays 0, so crouching
    // does not push the body down.
    const Vector3 delta(eye.x - own.x, 0.0f, eye.z - own.z);
    // The negated test also returns on a NaN length, which `<= 0` would let through.
    if (!(delta.magnitude() > 0.0f)) {
        return;
    }

    SmoothLocomotion* locomotion = smoothLocomotion.Get();
    if (locomotion != nullptr && locomotion->ControllerType == PlayerControllerType::CharacterController) {
        locomotion->MoveCharacter(delta);
    } else if (locomotion != nullptr && locomotion->ControllerType == PlayerControllerType::Rigidbody) {
        CheckRigidbodyCapsuleMove(Vector3(eye.x, own.y, eye.z));
    } else if (engine::CharacterController* controller = characterController.Get()) {
        controller->Move(delta);
    }
    // The body slid under the head; the head itself stays where the headset is.
    if (rig != nullptr) {
        rig->SetPosition(rigPosition);
    }
}

void TovekPlayerController::CheckRigidbodyCapsuleMove(Vector3 targetPosition) {
    lastRigidbodyTarget = targetPosition;
    const float reach = playerCapsule ? playerCapsule->height * 0.5f : 0.0f;
    if (!engine::Physics::SphereCast(targetPosition, cCapsuleCastRadius, transform()->up(), capsuleHit, reach,
                                     GroundedLayers, engine::QueryTriggerInteraction::Ignore)) {
        transform()->SetPosition(targetPosition);
    }
}

void TovekPlayerController::RotateTrackingSpaceToCamera() {
    Transform* space = TrackingSpace.Get();
    if (space == nullptr) {
        ReportOnce(Problem::NoTrackingSpace,
                   "TovekPlayerController has no TrackingSpace; the body does not turn with the head.");
        return;
    }
    Transform* body = nullptr;
    if (characterController) {
        body = characterController->transform();
    } else if (playerRigid) {
        body = playerRigid->transform();
    }
    if (body == nullptr) {
        return;
    }
    const Transform* anchor = CenterEyeAnchor.Get();
    if (anchor == nullptr) {
        ReportOnce(Problem::NoCenterEye,
                   "TovekPlayerController has no CenterEyeAnchor; the body does not follow the head.");
        return;
    }
    const Quaternion head = anchor->rotation();
    const float yaw = head.eulerAngles().y;
    if (!std::isfinite(yaw)) {
        ReportOnce(Problem::BadHeadPose,
                   "TovekPlayerController read a headset pose that is not finite; it is skipped.");
        return;
    }
    // Saved in world space and put back below. A tracking space parented under the body would
    // otherwise turn with it, changing the very head yaw that was just read and feeding the turn
    // into the next frame.
    const Vector3 spacePosition = space->position();
    const Quaternion spaceRotation = space->rotation();
    // Only yaw is used, so nodding or tilting the head leaves the body upright.
    body->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    space->SetPositionAndRotation(spacePosition, spaceRotation);
}

void TovekPlayerController::UpdateDistanceFromGround() {
    Vector3 origin;
    Vector3 down;
    // Height of the feet relative to the origin, negative when they are below it; adding it to the
    // hit distance leaves the gap under the feet.
    float bottom = 0.0f;
    if (const engine::CharacterController* controller = characterController.Get()) {
        origin = controller->transform()->position();
        down = -controller->transform()->up();
        // The skin counts as body here: centre 0, height 1.8 and skin 0.03 put the feet at -0.93,
        // so ground 0.93 below the origin measures 0.
        bottom = controller->center.y - (controller->height * 0.5f + controller->skinWidth);
    } else if (playerRigid && playerCapsule) {
        origin = playerCapsule->transform()->position();
        down = -playerCapsule->transform()->up();
        bottom = playerCapsule->center.y - playerCapsule->height * 0.5f;
    } else {
        origin = transform()->position();
        down = -transform()->up();
        bottom = -cTransformOnlyFootOffset;
    }
    if (!engine::Physics::Raycast(origin, down, groundHit, cGroundRayLength, GroundedLayers,
                                  engine::QueryTriggerInteraction::Ignore)) {
        // Replaces the last measurement, so IsGrounded does not pass on an old distance once the
        // ground is gone.
        DistanceFromGround = Math::MaxValue;
        return;
    }
    const float measured = Vector3::Distance(origin, groundHit.point) + bottom;
    // Rounding comes before the offset, so the subtraction can leave a tiny remainder; the next
    // step turns it into exactly 0. Larger negative results stay and mean the feet are below the
    // surface hit.
    float distance = Math::RoundThousandths(measured) - DistanceFromGroundOffset;
    if (distance > -0.001f && distance < 0.001f) {
        distance = 0.0f;
    }
    DistanceFromGround = distance;
}

void TovekPlayerController::CheckPlayerElevationRespawn() {
    // Only both limits at 0 switch the check off; a single 0 still works as a limit.
    if (MinElevation == 0.0f && MaxElevation == 0.0f) {
        return;
    }
    auto outOfBounds = [this](float y) { return y < MinElevation || y > MaxElevation; };
    if (engine::CharacterController* controller = characterController.Get()) {
        if (outOfBounds(controller->transform()->position().y)) {
            Debug::Log(cOutOfBounds, this);
            controller->transform()->SetPosition(initialPosition);
        }
    }
    // Not an alternative to the controller check: a rig that has both bodies gets each one tested
    // by its own height.
    if (engine::Rigidbody* body = playerRigid.Get()) {
        if (outOfBounds(body->transform()->position().y)) {
            Debug::Log(cOutOfBounds, this);
            body->transform()->SetPosition(initialPosition);
            // Returned at rest: a body keeping its fall speed would plunge straight out again.
            body->SetVelocity(Vector3::zero);
            body->SetAngularVelocity(Vector3::zero);
        }
    }
}

bool TovekPlayerController::IsGrounded() {
    if (characterController && characterController->isGrounded()) {
        return true;
    }
    // Negative distances pass too. For a rig without a character controller this is the only test.
    return DistanceFromGround <= cGroundedDistance;
}

void TovekPlayerController::AttachPlayerToSeat(Transform* seat) {
    // Refusing a second seat also protects the remembered state, which would otherwise record
    // locomotion as off and the first seat as the parent to return to.
    if (isSeated) {
        Debug::Log("Already attached to another seat.", this);
        return;
    }
    if (seat == nullptr) {
        ReportOnce(Problem::NoSeat,
                   "TovekPlayerController was asked to sit on a missing seat; it stays where it is.");
        return;
    }
    isSeated = true;
    seatTransform = seat;
    if (SmoothLocomotion* locomotion = smoothLocomotion.Get()) {
        // Remembered so that leaving the seat does not switch on locomotion that was already off
        // when the player sat down.
        locomotionWasEnabled = locomotion->enabled();
        locomotion->SetEnabled(false);
    }
    if (characterController) {
        characterController->SetEnabled(false);
    }
    // Must be read before SetParent, or the seat itself would be stored.
    parentBeforeSeat = transform()->parent();
    transform()->SetParent(seat);
    // Zeroed after parenting, when local values are relative to the seat and so put the rig on the
    // seat's own pose.
    transform()->SetLocalPosition(Vector3::zero);
    transform()->SetLocalEulerAngles(Vector3::zero);
    if (PlayerTeleport* teleport = playerTeleport.Get()) {
        teleportWasEnabled = teleport->enabled();
        teleport->BeforeTeleportFade();
        teleport->AfterTeleportFade();
        teleport->SetEnabled(false);
    }
}

void TovekPlayerController::DetachPlayerFromSeat(Transform* exitPoint) {
    if (!isSeated) {
        return;
    }
    // From here on MovePlayerWithSeat returns early, even though seatTransform still refers to the
    // old seat.
    isSeated = false;
    if (exitPoint != nullptr) {
        transform()->SetPositionAndRotation(exitPoint->position(), exitPoint->rotation());
    } else {
        ReportOnce(Problem::NoExitPoint,
                   "TovekPlayerController left its seat without an exit point; it stays in place.");
    }
    transform()->SetParent(parentBeforeSeat.Get());
    if (SmoothLocomotion* locomotion = smoothLocomotion.Get();
        locomotion != nullptr && locomotionWasEnabled) {
        locomotion->SetEnabled(true);
    }
    if (PlayerTeleport* teleport = playerTeleport.Get(); teleport != nullptr && teleportWasEnabled) {
        teleport->SetEnabled(true);
    }
    if (characterController) {
        characterController->SetEnabled(true);
    }
}

void TovekPlayerController::MovePlayerWithSeat() {
    Transform* seat = seatTransform.Get();
    if (!isSeated || seat == nullptr) {
        return;
    }
    // A rigid-body rig has its position copied from the seat on every call; other rigs are
    // parented again, which restores the link if the parent was changed in between.
    if (engine::Rigidbody* body = playerRigid.Get()) {
        body->transform()->SetPosition(seat->position());
    } else {
        transform()->SetParent(seat);
        transform()->SetLocalPosition(Vector3::zero);
    }
}

}  // namespace Tovek
