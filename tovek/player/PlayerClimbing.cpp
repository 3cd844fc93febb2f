/*
 * Moves the player by the hands that grip climbables. Grabbers enter and leave a shared list
 * through AddClimber and RemoveClimber, and each leaves a marker parented to the climbable as its
 * grip point. Late in the frame UpdateClimbing refreshes the gripping state, switches stick
 * movement and gravity on a change, moves the body by the driving hand, and then records the grip
 * points. LateUpdate samples the controllers last, so the next frame measures motion from where
 * this one ended.
 */
#include "tovek/player/PlayerClimbing.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"
#include "tovek/player/Climbable.h"
#include "tovek/player/PlayerGravity.h"
#include "tovek/player/SmoothLocomotion.h"

namespace Tovek {

using engine::Transform;
using engine::Vector3;

namespace {
// m/s: the most a rigid-body climb changes the body's velocity per frame.
constexpr float cMaxVelocityChange = 1.0f;
}  // namespace

void PlayerClimbing::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("LeftControllerTransform", LeftControllerTransform);
    v.Field("RightControllerTransform", RightControllerTransform);
    // This and the next field are declared in PlayerClimbingState, which has no VisitFields of its
    // own, so they are visited here.
    v.Field("ClimbingCapsuleHeight", ClimbingCapsuleHeight);
    v.Field("ClimbingCapsuleCenter", ClimbingCapsuleCenter);
    v.Field("ApplyHapticsOnGrab", ApplyHapticsOnGrab);
    v.Field("VibrateFrequency", VibrateFrequency);
    v.Field("VibrateAmplitude", VibrateAmplitude);
    v.Field("VibrateDuration", VibrateDuration);
    v.Field("GrippingClimbable", GrippingClimbable);
    v.Field("ClimbingVelocity", ClimbingVelocity);
}

void PlayerClimbing::Start() {
    climbers.clear();
    characterController = GetComponentInChildren<engine::CharacterController>();
    smoothLocomotion = GetComponentInChildren<SmoothLocomotion>();
    playerGravity = GetComponentInChildren<PlayerGravity>();
    playerRigid = GetComponent<engine::Rigidbody>();
}

// The answer is worked out once and kept, so call it only after Start has looked up the
// locomotion; later changes of ControllerType are not seen. Without a locomotion it is false.
bool PlayerClimbing::IsRigidbodyPlayer() {
    if (!rigidbodyPlayerKnown) {
        const SmoothLocomotion* locomotion = smoothLocomotion.Get();
        rigidbodyPlayer =
            locomotion != nullptr && locomotion->ControllerType == PlayerControllerType::Rigidbody;
        rigidbodyPlayerKnown = true;
    }
    return rigidbodyPlayer;
}

void PlayerClimbing::AddClimber(Climbable* climbable, Grabber* grabber) {
    if (climbable == nullptr || grabber == nullptr) {
        return;
    }
    // A second registration of the same hand would raise the list size that DrivingClimber
    // compares against.
    if (std::find(climbers.begin(), climbers.end(), grabber) != climbers.end()) {
        return;
    }
    Transform* dummy = grabber->DummyTransform.Get();
    if (dummy == nullptr) {
        dummy = engine::GameObject::Create("DummyTransform")->transform();
        dummy->SetParent(grabber->transform(), false);
        dummy->SetLocalPosition(Vector3::zero);
        dummy->SetLocalRotation(engine::Quaternion::identity);
        grabber->DummyTransform = dummy;
    }
    // Hung on the climbable, the marker follows it when it moves, which lets a moving climbable
    // carry the body.
    dummy->SetParent(climbable->transform(), true);
    // Starts the history at the marker, so the first climbing frame sees no jump from an older
    // grip.
    grabber->PreviousPosition = dummy->position();
    if (ApplyHapticsOnGrab) {
        if (InputBridge* bridge = InputBridge::Instance()) {
            bridge->VibrateController(VibrateFrequency, VibrateAmplitude, VibrateDuration, grabber->HandSide);
        }
    }
    climbers.emplace_back(grabber);
}

void PlayerClimbing::RemoveClimber(Grabber* grabber) {
    const auto registered = std::find(climbers.begin(), climbers.end(), grabber);
    if (grabber == nullptr || registered == climbers.end()) {
        return;
    }
    // Brings the marker back to the hand's origin, where the next AddClimber expects to pick it
    // up.
    if (Transform* dummy = grabber->DummyTransform.Get()) {
        dummy->SetParent(grabber->transform(), true);
        dummy->SetLocalPosition(Vector3::zero);
    }
    climbers.erase(registered);
}

// More than a query: when no hand holds anything it empties the list. While one hand still holds,
// the registrations of the others stay.
bool PlayerClimbing::GrippingAtLeastOneClimbable() {
    for (const engine::Ref<Grabber>& climber : climbers) {
        if (climber && climber->HoldingItem()) {
            return true;
        }
    }
    // Forget registrations of hands that hold nothing any more.
    climbers.clear();
    return false;
}

void PlayerClimbing::LateUpdate() {
    // Runs before the sampling below: it needs last frame's controller positions, and sampling
    // after the body has moved keeps a controller carried by the rig from counting that move as
    // hand motion.
    UpdateClimbing();
    if (const Transform* left = LeftControllerTransform.Get()) {
        previousLeftControllerPosition = left->position();
    }
    if (const Transform* right = RightControllerTransform.Get()) {
        previousRightControllerPosition = right->position();
    }
}

Grabber* PlayerClimbing::DrivingClimber() const {
    // Counting only hands that hold something, the one counted as the list's last entry drives;
    // so a registered hand that holds nothing stops the body until it is removed.
    size_t holding = 0;
    for (const engine::Ref<Grabber>& climber : climbers) {
        Grabber* grabber = climber.Get();
        if (grabber == nullptr || !grabber->HoldingItem()) {
            continue;
        }
        // With two hands both holding, the first sees 0 against 1 and is passed over, the second
        // sees 1 and drives. If the first is empty, the second sees 0 and nobody drives. An empty
        // list never gets here, so the unsigned subtraction cannot wrap.
        if (holding == climbers.size() - 1) {
            return grabber;
        }
        ++holding;
    }
    return nullptr;
}

Transform* PlayerClimbing::ControllerTransformOf(const Grabber& grabber) const {
    return grabber.HandSide == ControllerHand::Left ? LeftControllerTransform.Get()
                                                    : RightControllerTransform.Get();
}

void PlayerClimbing::UpdateClimbing() {
    GrippingClimbable = GrippingAtLeastOneClimbable();
    if (GrippingClimbable && !wasGripping) {
        OnGrabbedClimbable();
    } else if (wasGripping && !GrippingClimbable) {
        OnReleasedClimbable();
    }

    if (GrippingClimbable) {
        // Stays zero when no hand drives, so the body does not repeat the last frame's move.
        climbMove = Vector3::zero;
        if (Grabber* driver = DrivingClimber()) {
            controllerMoveAmount = Vector3::zero;
            if (const Transform* controller = ControllerTransformOf(*driver)) {
                const Vector3 previous = driver->HandSide == ControllerHand::Left
                                             ? previousLeftControllerPosition
                                             : previousRightControllerPosition;
                // Previous minus current, so the body goes opposite to the hand: a controller
                // pulled from 1.5 m down to 1.4 m lifts the body by 0.1 m.
                controllerMoveAmount = previous - controller->position();
            }
            const Transform* dummy = driver->DummyTransform.Get();
            const Vector3 gripPoint = dummy != nullptr ? dummy->position() : driver->transform()->position();
            // Adds the grip point's own motion: if the climbable moved 0.05 m along x, the bracket
            // is -0.05 and the body gains 0.05 m.
            climbMove = controllerMoveAmount - (driver->PreviousPosition - gripPoint);
        }
        if (SmoothLocomotion* locomotion = smoothLocomotion.Get()) {
            if (locomotion->ControllerType == PlayerControllerType::CharacterController) {
                locomotion->MoveCharacter(climbMove);
            } else {
                // Works from the hand's distance to its grip point and does not use climbMove.
                ApplyRigidbodyClimbing();
            }
        } else if (engine::CharacterController* controller = characterController.Get()) {
            controller->Move(climbMove);
        }
    }

    // Recorded only after the move above has used the old values. Every holding hand is updated,
    // not just the driver, so a hand that takes over driving starts from a current position.
    for (const engine::Ref<Grabber>& climber : climbers) {
        Grabber* grabber = climber.Get();
        if (grabber != nullptr && grabber->HoldingItem()) {
            const Transform* dummy = grabber->DummyTransform.Get();
            grabber->PreviousPosition =
                dummy != nullptr ? dummy->position() : grabber->transform()->position();
        }
    }
    wasGripping = GrippingClimbable;
}

// Called only on the frame gripping begins; OnReleasedClimbable is its counterpart and undoes both
// switches.
void PlayerClimbing::OnGrabbedClimbable() {
    if (SmoothLocomotion* locomotion = smoothLocomotion.Get()) {
        locomotion->DisableMovement();
    }
    if (PlayerGravity* gravity = playerGravity.Get()) {
        gravity->ToggleGravity(false);
    }
}

void PlayerClimbing::OnReleasedClimbable() {
    if (SmoothLocomotion* locomotion = smoothLocomotion.Get()) {
        locomotion->EnableMovement();
    }
    if (PlayerGravity* gravity = playerGravity.Get()) {
        gravity->ToggleGravity(true);
    }
}

void PlayerClimbing::ApplyRigidbodyClimbing() {
    engine::Rigidbody* body = playerRigid.Get();
    const Grabber* driver = DrivingClimber();
    if (body == nullptr || driver == nullptr) {
        return;
    }
    // PreviousPosition is the marker's last recorded place, so this is how far the hand has
    // strayed from its grip, not its motion in one frame.
    const Vector3 offset = driver->transform()->position() - driver->PreviousPosition;
    if (offset.sqrMagnitude() == 0.0f) {
        return;
    }
    // The body is driven against the offset. A hand 0.01 m below its grip, with a gain of 2000 and
    // a 0.02 s step, asks for 0.4 m/s upward. At 0.1 m the target is 4 m/s, which a body at rest
    // approaches by at most 1 m/s per call.
    const Vector3 target = -offset * ClimbingVelocity * engine::Time::fixedDeltaTime();
    body->SetVelocity(Vector3::MoveTowards(body->velocity(), target, cMaxVelocityChange));
}

}  // namespace Tovek
