#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {
class CapsuleCollider;
class CharacterController;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Tovek {

class PlayerClimbingState;
class PlayerTeleport;
class SmoothLocomotion;

/// The player rig root. Keeps the body (a character controller, or a physics body with a capsule)
/// under the tracked headset: sizes it to the head's height, keeps the camera rig at its floor,
/// slides it under the head and turns it with the head's yaw; measures the distance to the ground,
/// returns an out-of-bounds body to its start, and can hold the player on a seat. Locomotion,
/// teleport, climbing and held items read and write its public state.
class TovekPlayerController : public engine::Behaviour {
public:
    // Following the head
    /// Slide the body horizontally under the head each frame.
    bool MoveCharacterWithCamera = true;
    /// Turn the body's yaw to the head's yaw each frame.
    bool RotateCharacterWithCamera = true;
    /// Size the body to the head's height each frame.
    bool ResizeCharacterHeightWithCamera = true;

    // Rig hierarchy (scene references)
    engine::Ref<engine::Transform> TrackingSpace;
    /// Floor origin of the tracked devices; kept at the bottom of the body.
    engine::Ref<engine::Transform> CameraRig;
    /// The headset pose.
    engine::Ref<engine::Transform> CenterEyeAnchor;

    // Ground
    /// Layers that count as ground and block the rigid-body capsule move.
    engine::LayerMask GroundedLayers;
    /// Output, metres from the body's bottom to the ground below, written every physics step;
    /// the greatest finite float when no ground is within 20 m.
    float DistanceFromGround = 0.0f;
    /// Metres subtracted from the measured distance.
    float DistanceFromGroundOffset = 0.0f;

    // Body size
    /// Metres; raised to 1 while no headset is active.
    float MinimumCapsuleHeight = 0.4f;
    /// Metres.
    float MaximumCapsuleHeight = 3.0f;

    /// Output, game seconds of the last teleport aim or teleport.
    float LastTeleportTime = 0.0f;
    /// Metres added to the camera rig height and to the body height.
    float CharacterControllerYOffset = -0.025f;
    /// Output, metres of the headset above the tracked floor, written every frame.
    float CameraHeight = 0.0f;

    // No headset
    /// While no headset is active, lift the camera rig by ElevateCameraHeight.
    bool ElevateCameraIfNoHMDPresent = true;
    /// Metres.
    float ElevateCameraHeight = 1.65f;

    // Out of bounds (both 0: no check)
    /// World y, metres.
    float MinElevation = -6000.0f;
    float MaxElevation = 6000.0f;

    /// Output, game seconds of the last per-frame stick-move evaluation.
    float LastPlayerMoveTime = 0.0f;
    /// Metres; the rigid-body capsule sits on a foot sphere of this radius.
    float SphereColliderRadius = 0.08f;

    void VisitFields(engine::FieldVisitor& v) override;

    /// Steps of the per-frame and per-physics-step work; a derived rig may replace any of them.
    virtual void OnClimbingChange();
    /// Moves a rigid-body rig to `targetPosition` (world) unless the way up from there is blocked.
    virtual void CheckRigidbodyCapsuleMove(engine::Vector3 targetPosition);
    virtual void UpdateCameraRigPosition();
    virtual void UpdateCharacterHeight();
    virtual void CheckPlayerElevationRespawn();
    virtual void RotateTrackingSpaceToCamera();
    virtual void CheckCharacterCollisionMove();
    virtual void UpdateDistanceFromGround();
    virtual void UpdateCameraHeight();
    /// The controller reports grounded, or DistanceFromGround is 0.007 or less.
    virtual bool IsGrounded();

    /// Parents the rig to `seat` and switches stick movement, teleport and the body collider off.
    void AttachPlayerToSeat(engine::Transform* seat);
    /// Puts the rig at `exitPoint` (its pose) and switches back on what the seat switched off.
    void DetachPlayerFromSeat(engine::Transform* exitPoint);
    void MovePlayerWithSeat();

    /// Looks the body up again; locomotion calls it after building a body on this object.
    void FindBodyComponents();

    bool IsSeated() const { return isSeated; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    enum class Problem : uint32_t {
        NoCameraRig = 1,
        NoCenterEye = 2,
        NoTrackingSpace = 4,
        BadHeadPose = 8,
        NoSeat = 16,
        NoExitPoint = 32,
    };
    void ReportOnce(Problem problem, const char* text);
    bool HeadsetActive() const;
    // The headset's world position, or false (logged once) when the anchor is missing or not finite.
    bool EyePosition(engine::Vector3& eye);

    // Run-time state
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::Rigidbody> playerRigid;
    engine::Ref<engine::CapsuleCollider> playerCapsule;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    engine::Ref<PlayerTeleport> playerTeleport;
    engine::Ref<PlayerClimbingState> playerClimbing;
    bool isClimbing = false;
    bool wasClimbing = false;
    engine::RaycastHit groundHit;
    engine::RaycastHit capsuleHit;
    engine::Ref<engine::Transform> mainCamera;
    engine::Vector3 initialPosition;
    engine::Vector3 lastRigidbodyTarget;
    bool isSeated = false;
    engine::Ref<engine::Transform> seatTransform;
    bool locomotionWasEnabled = false;
    bool teleportWasEnabled = false;
    engine::Ref<engine::Transform> parentBeforeSeat;
    uint32_t reported = 0;
};

}  // namespace Tovek
