/*
 * Aims a teleport with a simulated arc and moves the player when the control is released. Each
 * LateUpdate draws the line and marker from the previous arc's verdict, then computes a new arc,
 * so a release acts on the last arc computed while aiming. validTeleport carries that verdict
 * between the steps and is cleared once used. The move itself is a coroutine: it waits out the
 * delay, raises the events, places the body and turns the character controller back on at the end
 * of the frame. Teleports requested by other code join at that coroutine and skip the aiming.
 */
#include "tovek/player/PlayerTeleport.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionReference.h"
#include "engine/math/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "tovek/core/ScreenFader.h"
#include "tovek/input/InputBridge.h"
#include "tovek/player/HoldableItem.h"
#include "tovek/player/InvalidTeleportArea.h"
#include "tovek/player/TeleportDestination.h"
#include "tovek/player/TovekPlayerController.h"

namespace Tovek {

using engine::Debug;
using engine::Quaternion;
using engine::Time;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float cEngage = 0.75f;
constexpr float cHold = 0.25f;
// Invalid frames in a row during which the line still shows the valid colour, which hides brief
// misses.
constexpr int cValidColourFrames = 2;
constexpr float cTinyVelocity = 1e-5f;
constexpr float cParallelProduct = 1e-15f;
constexpr float cSlowMotionScale = 0.95f;
// A frame can afford this many rays at the most, and the buffer this many points.
constexpr int cMostSegments = 100000;

// The aiming stick: the left one for the left hand, the right one for the right hand and for none.
ControllerHand StickHand(ControllerHand hand) {
    return hand == ControllerHand::Left ? ControllerHand::Left : ControllerHand::Right;
}

// Tests each axis separately, not the length: (0.6, 0.6) is about 0.85 long but does not engage.
bool PastEngage(const Vector2& v) {
    return std::abs(v.x) >= cEngage || std::abs(v.y) >= cEngage;
}

bool PastHold(const Vector2& v) {
    return std::abs(v.x) > cHold || std::abs(v.y) > cHold;
}

Vector3 NormalizedOrZero(const Vector3& v) {
    const float length = v.magnitude();
    return length > cTinyVelocity ? v / length : Vector3::zero;
}

// Drops pitch and roll. The marker is tilted to the surface it lies on, and the player must stay
// upright when taking over its heading.
Quaternion YawOnly(const Quaternion& rotation) {
    return Quaternion::Euler(0.0f, rotation.eulerAngles().y, 0.0f);
}

}  // namespace

void PlayerTeleport::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("TeleportLine", TeleportLine);
    v.Field("ValidTeleport", ValidTeleport);
    v.Field("InvalidTeleport", InvalidTeleport);
    v.Field("HandSide", HandSide);
    v.Field("TeleportBeginTransform", TeleportBeginTransform);
    v.Field("TeleportBeginTransformAlt", TeleportBeginTransformAlt);
    v.Field("TeleportDestination", TeleportDestination);
    v.Field("DestinationObject", DestinationObject);
    v.Field("TeleportMarker", TeleportMarker);
    v.Field("DirectionIndicator", DirectionIndicator);
    v.Field("MaxRange", MaxRange);
    v.Field("SegmentCount", SegmentCount);
    v.Field("SimulationVelocity", SimulationVelocity);
    v.Field("SegmentScale", SegmentScale);
    v.Field("CollisionLayers", CollisionLayers);
    v.Field("ValidLayers", ValidLayers);
    v.Field("ControlType", ControlType);
    v.Field("InitiateTeleportAction", InitiateTeleportAction);
    v.Field("AllowTeleportRotation", AllowTeleportRotation);
    v.Field("ForceStraightArrow", ForceStraightArrow);
    v.Field("MaxSlope", MaxSlope);
    v.Field("TeleportYOffset", TeleportYOffset);
    v.Field("FadeScreenOnTeleport", FadeScreenOnTeleport);
    v.Field("TeleportFadeSpeed", TeleportFadeSpeed);
    v.Field("TeleportDelay", TeleportDelay);
    v.Field("FrictionMaterial", FrictionMaterial);
}

// Each problem is a bit in `reported`, so a fault met on every frame is logged once per component.
// Two problems sharing a bit would silence each other.
void PlayerTeleport::ReportOnce(Problem problem, const char* text) {
    const auto bit = static_cast<uint32_t>(problem);
    if ((reported & bit) == 0) {
        reported |= bit;
        Debug::LogWarning(text, this);
    }
}

void PlayerTeleport::Start() {
    SetupTeleport();
}

// Runs from Start, or from the teleport coroutine if a teleport is asked for earlier; isSetUp
// tells the coroutine which case it has.
void PlayerTeleport::SetupTeleport() {
    InputBridge* bridge = InputBridge::Instance();
    playerController = GetComponent<TovekPlayerController>();
    playerRigid = GetComponent<engine::Rigidbody>();
    characterController = GetComponentInChildren<engine::CharacterController>();
    if (TovekPlayerController* rig = playerController.Get()) {
        cameraRig = rig->CameraRig;
    } else {
        ReportOnce(Problem::NoPlayerController,
                   "PlayerTeleport has no TovekPlayerController on its object; the landing height and the "
                   "teleport time are not kept.");
    }
    if (Transform* rigTransform = cameraRig.Get()) {
        fader = rigTransform->gameObject()->GetComponentInChildren<ScreenFader>();
    }
    EnsureArcBuffer();
    if (engine::LineRenderer* line = TeleportLine.Get()) {
        // The arc points are world positions, so the line is detached and set at the origin, where
        // the player's movement cannot carry it along.
        line->transform()->SetParent(nullptr);
        line->transform()->SetPositionAndRotation(Vector3::zero, Quaternion::identity);
        lineWidth = line->startWidth;
    }
    // An empty mask would let the arc hit nothing. Mask 1 holds bit 0 alone, the Default layer.
    if (CollisionLayers.value == 0) {
        Debug::Log("Teleport layer not set. Setting Default.", this);
        CollisionLayers = engine::LayerMask(1);
    }
    if (ControlType == TeleportControls::ThumbstickRotate && bridge != nullptr && bridge->IsHTCDevice()) {
        Debug::Log("HTC Device detected, switching Teleport Mode to Thumbstick Down", this);
        ControlType = TeleportControls::ThumbstickDown;
    }
    isSetUp = true;
}

// Also called before each arc, so a SegmentCount changed at run time takes effect. The buffer is
// refilled only when its size changes, and it holds at least one point, which makes writing the
// arc's origin valid.
void PlayerTeleport::EnsureArcBuffer() {
    int wanted = SegmentCount;
    if (wanted < 1) {
        ReportOnce(Problem::BadSegmentCount,
                   "PlayerTeleport's SegmentCount is below 1; the arc keeps one point and never lands.");
        wanted = 1;
    } else if (wanted > cMostSegments) {
        ReportOnce(Problem::BadSegmentCount,
                   "PlayerTeleport's SegmentCount is above 100000; the arc stops there.");
        wanted = cMostSegments;
    }
    if (static_cast<int>(arcPoints.size()) != wanted) {
        arcPoints.assign(static_cast<size_t>(wanted), Vector3::zero);
    }
}

void PlayerTeleport::OnEnable() {
    if (auto* sphere = GetComponent<engine::SphereCollider>(); sphere != nullptr && FrictionMaterial) {
        sphere->SetMaterial(FrictionMaterial.Get());
    }
}

void PlayerTeleport::LateUpdate() {
    aiming = KeyDownForTeleport();
    if (aiming) {
        // Shows the result of the previous frame's arc; the new arc follows below, after the
        // marker has been turned.
        DoCheckTeleport();
    } else if (KeyUpFromTeleport()) {
        TryOrHideTeleport();
    }
    if (aiming) {
        CalculateParabola();
    }
}

Vector2 PlayerTeleport::AimingStick() const {
    const InputBridge* bridge = InputBridge::Instance();
    if (bridge == nullptr) {
        return Vector2();
    }
    return bridge->GetHandControls(StickHand(HandSide)).thumbstickAxis;
}

bool PlayerTeleport::AimingStickClick() const {
    const InputBridge* bridge = InputBridge::Instance();
    if (bridge == nullptr) {
        return false;
    }
    return bridge->GetHandControls(StickHand(HandSide)).thumbstick;
}

bool PlayerTeleport::KeyDownForTeleport() {
    if (!teleportationEnabled) {
        return false;
    }
    // The action is an additional way to aim. When it is below its limits, control falls through
    // to ControlType instead of returning false.
    if (InitiateTeleportAction && InitiateTeleportAction->action() != nullptr) {
        actionValue = InitiateTeleportAction->action()->ReadValue<Vector2>();
        if (PastEngage(actionValue)) {
            engaged = true;
            return true;
        }
        if (engaged && PastHold(actionValue)) {
            return true;
        }
    }
    const InputBridge* bridge = InputBridge::Instance();
    switch (ControlType) {
        case TeleportControls::ThumbstickRotate: {
            const Vector2 stick = AimingStick();
            if (PastEngage(stick)) {
                engaged = true;
                return true;
            }
            return engaged && PastHold(stick);
        }
        case TeleportControls::ThumbstickDown:
            return IsLeftOrRight(HandSide) && AimingStickClick();
        case TeleportControls::BButton:
            return bridge != nullptr && bridge->BButton;
        case TeleportControls::ThumbstickUp: {
            const float y = AimingStick().y;
            if (y >= cEngage) {
                engaged = true;
                return true;
            }
            return y > cHold && engaged;
        }
        case TeleportControls::None:
            return false;
    }
    return false;
}

// Asked only in frames that are not aiming. For the rotating stick it also clears `engaged`, so
// the next aim must pass 0.75 again.
bool PlayerTeleport::KeyUpFromTeleport() {
    const InputBridge* bridge = InputBridge::Instance();
    switch (ControlType) {
        case TeleportControls::BButton:
            return bridge == nullptr || !bridge->BButton;
        case TeleportControls::ThumbstickDown:
            return !AimingStickClick();
        case TeleportControls::ThumbstickRotate: {
            const Vector2 stick = AimingStick();
            if (std::abs(stick.x) <= cHold && std::abs(stick.y) <= cHold) {
                engaged = false;
                return true;
            }
            return false;
        }
        case TeleportControls::None:
        case TeleportControls::ThumbstickUp:
            return true;
    }
    return true;
}

// Called on every aiming frame as well as at the landing, so LastTeleportTime stays current for
// the whole aim.
void PlayerTeleport::StampTeleportTime() {
    if (TovekPlayerController* rig = playerController.Get()) {
        rig->LastTeleportTime = Time::time();
    }
}

void PlayerTeleport::DoCheckTeleport() {
    const engine::Color colour =
        validTeleport || invalidFrames <= cValidColourFrames ? ValidTeleport : InvalidTeleport;
    if (engine::LineRenderer* line = TeleportLine.Get()) {
        line->SetEnabled(true);
        // Opaque at the hand and fully transparent at the far end.
        line->startColor = engine::Color(colour.r, colour.g, colour.b, 1.0f);
        line->endColor = engine::Color(colour.r, colour.g, colour.b, 0.0f);
        line->startWidth = lineWidth;
    }
    StampTeleportTime();
    ShowMarker();
}

void PlayerTeleport::ShowMarker() {
    // The marker turns only while the aim is valid; an invalid aim hides it below.
    if (validTeleport) {
        RotateMarker();
        StampTeleportTime();
    }
    if (engine::GameObject* marker = TeleportMarker.Get();
        marker != nullptr && marker->activeSelf() != validTeleport) {
        marker->SetActive(validTeleport);
    }
}

void PlayerTeleport::RotateMarker() {
    Transform* indicator = DirectionIndicator.Get();
    if (!AllowTeleportRotation) {
        if (indicator != nullptr && indicator->gameObject()->activeSelf()) {
            indicator->gameObject()->SetActive(false);
        }
        return;
    }
    if (indicator != nullptr && !indicator->gameObject()->activeSelf()) {
        indicator->gameObject()->SetActive(true);
    }
    engine::GameObject* markerObject = TeleportMarker.Get();
    if (markerObject == nullptr) {
        return;
    }
    Transform* marker = markerObject->transform();
    const Vector2 stick = AimingStick();
    // The stick is read relative to the body's heading, so pushing it forward points the marker
    // where the body faces.
    const Transform* frame = characterController ? characterController->transform() : transform();
    const Vector3 dir = frame->TransformDirection(Vector3(stick.x, 0.0f, stick.y));
    const Vector3 forward = marker->forward();
    const Vector2 a(dir.x, dir.z);
    const Vector2 b(forward.x, forward.z);
    float angle = 0.0f;
    // Product of the two horizontal lengths. A centred stick makes it 0, which skips the division
    // and leaves the marker's heading as it was.
    const float product = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (product >= cParallelProduct) {
        // Rounding can push the cosine just past 1, for which acos returns NaN.
        const float cosine = std::clamp((a.x * b.x + a.y * b.y) / product, -1.0f, 1.0f);
        angle = std::acos(cosine) * engine::Math::Rad2Deg;
        // acos gives no direction, so the sign comes from the cross product. With an unrotated
        // body, stick right gives dir (1, 0) in x and z; against a marker facing (0, 1) the term
        // is 1 and the angle +90. Stick left gives -1 and -90.
        if (dir.x * forward.z - dir.z * forward.x < 0.0f) {
            angle = -angle;
        }
    }
    if (std::isfinite(angle)) {
        marker->Rotate(Vector3::up, angle, engine::Space::Self);
    }
    // Runs last and so overrides the turn made from the stick.
    if (ForceStraightArrow) {
        marker->SetRotation(transform()->rotation());
    }
}

// Every hand other than the left uses the alternative transform, matching the choice of stick.
Transform* PlayerTeleport::BeginTransform() const {
    return HandSide == ControllerHand::Left ? TeleportBeginTransform.Get() : TeleportBeginTransformAlt.Get();
}

// Walks the arc segment by segment until a ray hits or the buffer is full, then judges the
// landing. All results are reset first, so a failure on the way leaves the aim invalid instead of
// keeping the last frame's hit.
void PlayerTeleport::CalculateParabola() {
    validTeleport = false;
    hitDestination = false;
    hitCollider = nullptr;
    arcPointCountValue = 0;
    EnsureArcBuffer();

    Transform* begin = BeginTransform();
    const Vector3 origin = begin != nullptr ? begin->position() : Vector3::zero;
    const Vector3 aim = begin != nullptr ? begin->forward() : Vector3::zero;
    if (begin == nullptr) {
        ReportOnce(Problem::NoBeginTransform,
                   "PlayerTeleport has no begin transform for its hand; the aim is invalid.");
    } else if (!origin.IsFinite() || !aim.IsFinite()) {
        ReportOnce(Problem::BadBeginPose,
                   "PlayerTeleport's begin transform is not finite; the aim is invalid.");
        // Treated like a missing transform, so that no NaN reaches the raycasts, the line or the
        // marker.
        begin = nullptr;
    }
    if (begin != nullptr) {
        arcPoints[0] = origin;
        const float scale = Time::timeScale();
        // Only time scales strictly between 0 and 0.95 take the unscaled step; a paused game and
        // normal speed use the ordinary one.
        const float step = scale > 0.0f && scale < cSlowMotionScale ? Time::fixedUnscaledDeltaTime()
                                                                    : Time::fixedDeltaTime();
        // The launch speed depends on the physics step: a unit aim with SimulationVelocity 500 and
        // a step of 0.02 starts at 10.
        arcVelocity = aim * SimulationVelocity * step;
        const Vector3 gravity = engine::Physics::gravity();
        const int count = static_cast<int>(arcPoints.size());
        Transform* marker = TeleportMarker ? TeleportMarker->transform() : nullptr;
        // The exit test at the end keeps i + 1 inside the buffer. With 3 points, i = 0 writes
        // point 1, i = 1 writes point 2 and stops because 1 + 2 >= 3. A single point allows no
        // segment, so the loop is skipped.
        for (int i = 0; count > 1; ++i) {
            arcPointCountValue = i + 1;
            const float speed = arcVelocity.magnitude();
            // Time to cover one SegmentScale at the current speed: 0.25 at speed 10 takes 0.025 s.
            // Gravity then bends the velocity for that long before the ray is cast. Zero speed
            // gives zero time, avoiding a division by 0.
            segmentTime = speed > 0.0f ? SegmentScale / speed : 0.0f;
            arcVelocity += gravity * segmentTime;
            if (engine::Physics::Raycast(arcPoints[i], arcVelocity, hit, SegmentScale, CollisionLayers)) {
                hitCollider = hit.collider();
                // Ends the arc at the hit instead of a full segment on, so the line stops at the
                // surface.
                arcPoints[i + 1] = arcPoints[i] + NormalizedOrZero(arcVelocity) * hit.distance;
                hitAngle = Vector3::Angle(transform()->up(), hit.normal);
                landingPoint = arcPoints[i + 1];
                landingNormal = hit.normal;
                if (marker != nullptr) {
                    marker->SetPosition(landingPoint);
                    // Tilts the marker by the shortest turn from its own up to the surface normal.
                    // Applying that on top of its rotation keeps the heading chosen with the
                    // stick.
                    marker->SetRotation(Quaternion::FromToRotation(marker->up(), hit.normal) *
                                        marker->rotation());
                }
                engine::Collider* collider = hitCollider.Get();
                DestinationObject =
                    collider != nullptr ? collider->GetComponent<Tovek::TeleportDestination>() : nullptr;
                // A fixed destination takes over the marker's pose, whatever point of its collider
                // was hit.
                if (DestinationObject) {
                    hitDestination = true;
                    if (marker != nullptr) {
                        const Transform* fixed = DestinationObject->transform();
                        marker->SetPositionAndRotation(fixed->position(), fixed->rotation());
                    }
                }
                break;
            }
            arcPoints[i + 1] = arcPoints[i] + arcVelocity * segmentTime;
            if (i + 2 >= count) {
                break;
            }
        }
    }

    engine::Collider* collider = hitCollider.Get();
    validTeleport = collider != nullptr;
    // A hit on a TeleportDestination skips all the tests below, including slope and free space.
    if (validTeleport && !hitDestination) {
        if (!TeleportDestination) {
            ReportOnce(Problem::NoDestinationTransform,
                       "PlayerTeleport has no TeleportDestination transform; the aim is invalid.");
            validTeleport = false;
        } else if (hitAngle > MaxSlope || collider->GetComponent<HoldableItem>() != nullptr ||
                   collider->GetComponent<InvalidTeleportArea>() != nullptr || !CheckTeleportSpace()) {
            validTeleport = false;
        }
    }
    UpdateLine();
    invalidFrames = validTeleport ? 0 : invalidFrames + 1;
}

void PlayerTeleport::UpdateLine() {
    engine::LineRenderer* line = TeleportLine.Get();
    if (line == nullptr) {
        return;
    }
    // n segments have n + 1 points: a hit on the first segment draws 2. With no segment the line
    // is given an empty span, which clears the old arc.
    const int shown = arcPointCountValue > 0 ? arcPointCountValue + 1 : 0;
    line->SetPositions(std::span<const Vector3>(arcPoints.data(), static_cast<size_t>(shown)));
}

// Asks whether the body fits: no collider within its radius at the destination, and nothing within
// its height along the surface normal. A player without a character controller skips both tests,
// and only the layer of the hit object decides.
bool PlayerTeleport::CheckTeleportSpace() {
    if (!characterController) {
        characterController = GetComponentInChildren<engine::CharacterController>();
    }
    if (const engine::CharacterController* controller = characterController.Get()) {
        if (const Transform* destination = TeleportDestination.Get()) {
            if (engine::Physics::CheckSphere(destination->position(), controller->radius, CollisionLayers,
                                             engine::QueryTriggerInteraction::Ignore)) {
                return false;
            }
        }
        const Transform* marker = TeleportMarker ? TeleportMarker->transform() : nullptr;
        const Vector3 from = marker != nullptr ? marker->position() : landingPoint;
        const Vector3 up = marker != nullptr ? marker->up() : landingNormal;
        if (engine::Physics::Raycast(from, up, controller->height, CollisionLayers,
                                     engine::QueryTriggerInteraction::Ignore)) {
            return false;
        }
    }
    const engine::Collider* collider = hitCollider.Get();
    return collider != nullptr && ValidLayers.Contains(collider->gameObject()->layer());
}

void PlayerTeleport::HideTeleport() {
    if (engine::LineRenderer* line = TeleportLine.Get()) {
        line->SetEnabled(false);
    }
    if (engine::GameObject* marker = TeleportMarker.Get(); marker != nullptr && marker->activeSelf()) {
        marker->SetActive(false);
    }
}

void PlayerTeleport::TryOrHideTeleport() {
    if (validTeleport) {
        TryTeleport();
    } else {
        HideTeleport();
    }
}

void PlayerTeleport::TryTeleport() {
    if (validTeleport) {
        const engine::Collider* collider = hitCollider.Get();
        // Looked up again from the collider that was hit, so the destination matches the arc being
        // acted on.
        DestinationObject =
            collider != nullptr ? collider->GetComponent<Tovek::TeleportDestination>() : nullptr;
        const Transform* landing = TeleportDestination.Get();
        if (landing == nullptr && !DestinationObject) {
            ReportOnce(Problem::NoDestinationTransform,
                       "PlayerTeleport has no TeleportDestination transform; the aim is invalid.");
        } else {
            // The fade starts here, ahead of TeleportDelay, so the screen can darken while the
            // coroutine waits.
            BeforeTeleportFade();
            const Transform* marker = TeleportMarker ? TeleportMarker->transform() : nullptr;
            Vector3 position = landing != nullptr ? landing->position() : Vector3::zero;
            Quaternion rotation = marker != nullptr ? marker->rotation() : transform()->rotation();
            bool rotate = AllowTeleportRotation;
            if (Tovek::TeleportDestination* fixed = DestinationObject.Get()) {
                const Transform* target = fixed->LandingTransform();
                position = target->position();
                // A destination can force its heading even when AllowTeleportRotation is off.
                if (fixed->ForcePlayerRotation) {
                    rotation = target->rotation();
                    rotate = true;
                }
            }
            position.y += TeleportYOffset;
            // The destination goes along as an argument because a new arc may overwrite
            // DestinationObject during the delay.
            StartCoroutine(TeleportPlayerRoutine(position, rotate, rotation, DestinationObject));
        }
    }
    aiming = false;
    // The release branch of LateUpdate can run again on the next frame; a flag left set would
    // start another teleport there.
    validTeleport = false;
    HideTeleport();
}

// Entry for other code. It always applies the heading of `rotation`, adds no TeleportYOffset and
// does not raise OnBeforeTeleportFade. The move is done by a coroutine, so with a delay the player
// has not moved yet when this returns.
void PlayerTeleport::TeleportPlayer(Vector3 position, Quaternion rotation) {
    if (!position.IsFinite() || !std::isfinite(rotation.x) || !std::isfinite(rotation.y) ||
        !std::isfinite(rotation.z) || !std::isfinite(rotation.w)) {
        ReportOnce(Problem::BadPosition,
                   "PlayerTeleport was asked to teleport to a pose that is not finite; "
                   "it is skipped.");
        return;
    }
    StartCoroutine(TeleportPlayerRoutine(position, true, rotation, nullptr));
}

void PlayerTeleport::TeleportPlayerToTransform(Transform* destination) {
    if (destination == nullptr) {
        ReportOnce(Problem::NoTeleportTarget,
                   "PlayerTeleport was asked to teleport to a missing transform; it is "
                   "skipped.");
        return;
    }
    TeleportPlayer(destination->position(), destination->rotation());
}

void PlayerTeleport::BeforeTeleportFade() {
    OnBeforeTeleportFade.Raise();
    if (ScreenFader* screen = fader.Get(); screen != nullptr && FadeScreenOnTeleport) {
        screen->FadeInSpeed = TeleportFadeSpeed;
        screen->DoFadeIn();
    }
}

void PlayerTeleport::AfterTeleportFade() {
    if (ScreenFader* screen = fader.Get(); screen != nullptr && FadeScreenOnTeleport) {
        screen->DoFadeOut();
    }
}

// Starts the fade itself because teleports requested through TeleportPlayer have not passed
// through BeforeTeleportFade.
void PlayerTeleport::BeforeTeleport() {
    if (ScreenFader* screen = fader.Get(); screen != nullptr && FadeScreenOnTeleport) {
        screen->FadeInSpeed = TeleportFadeSpeed;
        screen->DoFadeIn();
    }
    OnBeforeTeleport.Raise();
}

// Depends on landingDestination, which the coroutine sets just before this call and clears just
// after. The general event is raised before the destination's own.
void PlayerTeleport::AfterTeleport() {
    AfterTeleportFade();
    OnAfterTeleport.Raise();
    if (Tovek::TeleportDestination* landed = landingDestination.Get()) {
        landed->OnPlayerTeleported.Invoke();
    }
}

// Parameters are taken by value because the coroutine outlives the call that starts it; references
// to the caller's locals would dangle after the first co_await.
engine::Routine PlayerTeleport::TeleportPlayerRoutine(Vector3 playerDestination, bool rotatePlayer,
                                                      Quaternion playerRotation,
                                                      engine::Ref<Tovek::TeleportDestination> landedOn) {
    if (!isSetUp) {
        SetupTeleport();
    }
    if (TeleportDelay > 0.0f) {
        co_await engine::WaitForSeconds{TeleportDelay};
    }
    BeforeTeleport();

    engine::CharacterController* controller = characterController.Get();
    if (controller != nullptr) {
        // Stays off while the transform is written directly, and until the end of the frame.
        controller->SetEnabled(false);
        float lift = 0.0f;
        if (const Transform* rig = cameraRig.Get()) {
            // With the controller offset at 0, a camera rig at local y -1 gives a lift of 0.
            // Raised by 1.65 to 0.65 for lack of a headset it gives 1.65, and taking off the same
            // 1.65 below brings it back to 0. Without a camera rig the lift stays 0.
            lift = rig->localPosition().y + 1.0f;
            if (const TovekPlayerController* player = playerController.Get()) {
                lift -= player->CharacterControllerYOffset;
                // Without a headset the rig raises the camera rig to standing height; that is no
                // part of the body, and counting it would sink the body that far under the landing.
                const InputBridge* bridge = InputBridge::Instance();
                if (player->ElevateCameraIfNoHMDPresent && (bridge == nullptr || !bridge->HMDActive)) {
                    lift -= player->ElevateCameraHeight;
                }
            }
        }
        Transform* body = controller->transform();
        body->SetPosition(playerDestination);
        const Vector3 local = body->localPosition();
        // The world position has to be written first; the lift is then taken off the resulting
        // local height.
        body->SetLocalPosition(Vector3(local.x, local.y - lift, local.z));
        if (rotatePlayer) {
            body->SetRotation(YawOnly(playerRotation));
        }
    } else {
        transform()->SetPosition(playerDestination);
        if (rotatePlayer) {
            transform()->SetRotation(YawOnly(playerRotation));
        }
    }
    // Speed from before the jump would otherwise carry the body away from the landing point.
    if (engine::Rigidbody* body = playerRigid.Get()) {
        body->SetVelocity(Vector3::zero);
    }
    StampTeleportTime();

    landingDestination = landedOn;
    AfterTeleport();
    landingDestination = nullptr;

    co_await engine::WaitForEndOfFrame{};
    // Fetched again after the wait, since the controller may have been destroyed in the meantime
    // and the earlier pointer would be stale.
    if (engine::CharacterController* after = characterController.Get()) {
        after->SetEnabled(true);
    }
}

void PlayerTeleport::EnableTeleportation() {
    teleportationEnabled = true;
}

// Clearing validTeleport keeps the release that follows from teleporting. A teleport coroutine
// already running is not stopped.
void PlayerTeleport::DisableTeleportation() {
    teleportationEnabled = false;
    aiming = false;
    validTeleport = false;
    HideTeleport();
}

}  // namespace Tovek
