#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "tovek/input/ControllerHand.h"

namespace engine {
class CharacterController;
class Collider;
class GameObject;
class InputActionReference;
class LineRenderer;
class PhysicsMaterial;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Tovek {

class InputBridge;
class ScreenFader;
class TeleportDestination;
class TovekPlayerController;

/// Which control aims the teleport.
enum class TeleportControls {
    ThumbstickRotate = 0,
    ThumbstickDown = 1,
    BButton = 2,
    None = 3,
    ThumbstickUp = 4
};
ENGINE_ENUM_VALUES(TeleportControls, 0, 1, 2, 3, 4)

/// Lets the player aim a ballistic arc from a hand, shows it as a coloured line with a landing
/// marker, decides whether the landing spot is valid, and on release moves the body there behind a
/// screen fade, optionally turned to a yaw chosen with the stick. Lives on the rig's object.
class PlayerTeleport : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> TeleportLine;
    engine::Color ValidTeleport{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color InvalidTeleport{1.0f, 0.0f, 0.0f, 1.0f};
    /// Aiming hand.
    ControllerHand HandSide = ControllerHand::Left;
    /// Arc origin and direction for the left hand.
    engine::Ref<engine::Transform> TeleportBeginTransform;
    /// Arc origin and direction for any other hand.
    engine::Ref<engine::Transform> TeleportBeginTransformAlt;
    /// Landing reference: its world position is the landing position and the centre of the
    /// free-space test. The teleport never moves it (scenes put it under the marker).
    engine::Ref<engine::Transform> TeleportDestination;
    /// The fixed landing point under the aim, written while aiming.
    engine::Ref<Tovek::TeleportDestination> DestinationObject;
    /// Shown while the aim is valid.
    engine::Ref<engine::GameObject> TeleportMarker;
    /// Shown on the marker while rotation is allowed.
    engine::Ref<engine::Transform> DirectionIndicator;
    /// Carried for scene data; the reach is SegmentCount x SegmentScale.
    float MaxRange = 20.0f;
    /// Size of the arc's point buffer.
    int SegmentCount = 1000;
    /// Launch speed factor.
    float SimulationVelocity = 500.0f;
    /// Metres per arc segment.
    float SegmentScale = 0.01f;
    /// Layers the arc and the free-space test collide with.
    engine::LayerMask CollisionLayers;
    /// Layers that may be landed on.
    engine::LayerMask ValidLayers;
    TeleportControls ControlType = TeleportControls::ThumbstickRotate;
    /// 2D action that also aims.
    engine::Ref<engine::InputActionReference> InitiateTeleportAction;
    /// The stick chooses the landing yaw.
    bool AllowTeleportRotation = true;
    /// The marker keeps the rig's own rotation.
    bool ForceStraightArrow = false;
    /// Degrees from the component's up: the steepest landing surface.
    float MaxSlope = 60.0f;
    /// Metres added to the landing height.
    float TeleportYOffset = 0.0f;
    bool FadeScreenOnTeleport = true;
    /// Fade-in speed given to the screen fader.
    float TeleportFadeSpeed = 10.0f;
    /// Seconds between the first fade and the move.
    float TeleportDelay = 0.2f;
    /// Put on the own sphere collider when enabled.
    engine::Ref<engine::PhysicsMaterial> FrictionMaterial;

    /// Raised around a teleport, in this order; held items and physical hands stay with the player.
    inline static engine::StaticEvent OnBeforeTeleportFade;
    inline static engine::StaticEvent OnBeforeTeleport;
    inline static engine::StaticEvent OnAfterTeleport;

    void VisitFields(engine::FieldVisitor& v) override;

    /// Whether the body fits at the landing point and the surface is on a valid layer.
    virtual bool CheckTeleportSpace();
    virtual bool KeyDownForTeleport();
    /// Fades back, raises OnAfterTeleport and the landed-on destination's event.
    virtual void AfterTeleport();
    virtual bool KeyUpFromTeleport();
    /// Raises OnBeforeTeleportFade and starts the fade (the seat uses it too).
    virtual void BeforeTeleportFade();
    virtual void HideTeleport();
    /// Ends that fade.
    virtual void AfterTeleportFade();
    /// Commits a valid aim.
    virtual void TryTeleport();
    virtual void ShowMarker();
    /// Steps the arc and decides whether the aim is valid.
    virtual void CalculateParabola();
    /// Fades again and raises OnBeforeTeleport.
    virtual void BeforeTeleport();
    /// Turns the marker to the aiming stick's direction.
    virtual void RotateMarker();

    void EnableTeleportation();
    void DisableTeleportation();
    void TryOrHideTeleport();
    void DoCheckTeleport();
    /// Teleports to `position` turned to the yaw of `rotation`, after TeleportDelay, without the
    /// first fade event.
    void TeleportPlayer(engine::Vector3 position, engine::Quaternion rotation);
    /// The same with the transform's world pose; a missing transform is logged and skipped.
    void TeleportPlayerToTransform(engine::Transform* destination);
    bool AimingTeleport() const { return aiming; }

    /// The arc's points of the last aim (the line shows the same points).
    int arcPointCount() const { return arcPointCountValue; }
    bool validTeleportAim() const { return validTeleport; }
    bool teleportationEnabledNow() const { return teleportationEnabled; }

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    enum class Problem : uint32_t {
        NoBeginTransform = 1,
        NoDestinationTransform = 2,
        NoPlayerController = 4,
        BadBeginPose = 8,
        NoTeleportTarget = 16,
        BadSegmentCount = 32,
        BadPosition = 64,
    };
    void ReportOnce(Problem problem, const char* text);
    void SetupTeleport();
    engine::Vector2 AimingStick() const;
    bool AimingStickClick() const;
    engine::Transform* BeginTransform() const;
    void StampTeleportTime();
    // The arc reads gravity and the physics step; its buffer holds at least one point.
    void EnsureArcBuffer();
    void UpdateLine();
    engine::Routine TeleportPlayerRoutine(engine::Vector3 playerDestination, bool rotatePlayer,
                                          engine::Quaternion playerRotation,
                                          engine::Ref<Tovek::TeleportDestination> landedOn);

    // Run-time state
    bool engaged = false;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<TovekPlayerController> playerController;
    engine::Ref<engine::Rigidbody> playerRigid;
    engine::Ref<engine::Transform> cameraRig;
    engine::Ref<ScreenFader> fader;
    bool aiming = false;
    bool validTeleport = false;
    bool teleportationEnabled = true;
    int invalidFrames = 0;
    float lineWidth = 0.0f;
    bool isSetUp = false;
    engine::Ref<engine::Collider> hitCollider;
    float hitAngle = 0.0f;
    engine::RaycastHit hit;
    std::vector<engine::Vector3> arcPoints;
    engine::Vector3 arcVelocity;
    float segmentTime = 0.0f;
    int arcPointCountValue = 0;
    bool hitDestination = false;
    engine::Vector2 actionValue;
    // Where the arc landed and the surface normal there, for the space test without a marker.
    engine::Vector3 landingPoint;
    engine::Vector3 landingNormal = engine::Vector3::up;
    // The destination of the teleport being finished, read by AfterTeleport.
    engine::Ref<Tovek::TeleportDestination> landingDestination;
    uint32_t reported = 0;
};

}  // namespace Tovek
