/*
 * Casts a ray down from the body each physics step, then decides each frame from the stored hit
 * and distance whether the body rides a platform. A platform that works by position difference
 * hands over its displacement; otherwise the body is parented to the ground it stands on. Stepping
 * off after being parented puts back the parent recorded in Start.
 */
#include "tovek/player/PlayerMovingPlatformSupport.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "tovek/player/MovingPlatform.h"
#include "tovek/player/SmoothLocomotion.h"

namespace Tovek {

using engine::Vector3;

namespace {
constexpr float cGroundRayLength = 20.0f;
// Metres: the body rides a platform it stands closer to than this.
constexpr float cOnPlatformDistance = 0.01f;
constexpr float cNothingBelow = 9999.0f;
}  // namespace

void PlayerMovingPlatformSupport::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("GroundedLayers", GroundedLayers);
    v.Field("DistanceFromGround", DistanceFromGround);
    v.Field("CurrentPlatform", CurrentPlatform);
}

void PlayerMovingPlatformSupport::Start() {
    smoothLocomotion = GetComponentInChildren<SmoothLocomotion>();
    characterController = GetComponentInChildren<engine::CharacterController>();
    parentAtStart = transform()->parent();
}

void PlayerMovingPlatformSupport::FixedUpdate() {
    UpdateDistanceFromGround();
}

void PlayerMovingPlatformSupport::Update() {
    CheckMovingPlatform();
}

void PlayerMovingPlatformSupport::UpdateDistanceFromGround() {
    Vector3 origin;
    Vector3 down;
    float bottom = 0.0f;
    if (const engine::CharacterController* controller = characterController.Get()) {
        origin = controller->transform()->position();
        down = -controller->transform()->up();
        // Height of the controller's lowest point relative to its origin, normally negative. With
        // center.y 0, height 1.8 and skinWidth 0.02 it is -0.92, so a hit 0.92 below the origin
        // gives distance 0.
        bottom = controller->center.y - (controller->height * 0.5f + controller->skinWidth);
    } else {
        origin = transform()->position();
        down = -transform()->up();
    }
    if (!engine::Physics::Raycast(origin, down, groundHit, cGroundRayLength, GroundedLayers,
                                  engine::QueryTriggerInteraction::Ignore)) {
        // Drops the previous step's collider, so CheckMovingPlatform cannot go on riding ground
        // that is no longer below.
        groundHit = engine::RaycastHit{};
        DistanceFromGround = cNothingBelow;
        return;
    }
    // A body sunk slightly into the ground gives a negative distance, which still passes the
    // riding test.
    DistanceFromGround = engine::Math::RoundThousandths(Vector3::Distance(origin, groundHit.point) + bottom);
}

// Needs a collider in groundHit, which the caller has checked. The component lookup runs only when
// the ground object changes, and ground without a platform leaves CurrentPlatform null.
void PlayerMovingPlatformSupport::UpdateCurrentPlatform() {
    engine::GameObject* ground = groundHit.collider()->gameObject();
    if (ground != lastGroundObject.Get()) {
        lastGroundObject = ground;
        CurrentPlatform = ground->GetComponent<MovingPlatform>();
    }
}

void PlayerMovingPlatformSupport::CheckMovingPlatform() {
    engine::CharacterController* controller = characterController.Get();
    if (groundHit.collider() != nullptr && DistanceFromGround < cOnPlatformDistance) {
        UpdateCurrentPlatform();
        if (MovingPlatform* platform = CurrentPlatform.Get()) {
            SmoothLocomotion* locomotion = smoothLocomotion.Get();
            if (platform->MovementMethod == MovingPlatformMethod::PositionDifference) {
                if (platform->PositionDelta != Vector3::zero) {
                    // An existing locomotion decides alone: if its kind is not
                    // CharacterController, nothing moves here, even when a controller was found.
                    if (locomotion != nullptr) {
                        if (locomotion->ControllerType == PlayerControllerType::CharacterController) {
                            locomotion->MoveCharacter(platform->PositionDelta);
                        }
                    } else if (controller != nullptr) {
                        controller->Move(platform->PositionDelta);
                    }
                }
            } else {
                engine::Transform* platformTransform = groundHit.collider()->transform();
                if (controller != nullptr) {
                    controller->transform()->SetParent(platformTransform);
                } else if (locomotion != nullptr &&
                           locomotion->ControllerType == PlayerControllerType::Rigidbody) {
                    transform()->SetParent(platformTransform);
                }
                parentedToPlatform = true;
            }
            onPlatform = true;
            return;
        }
    } else {
        // Both are cleared together. If lastGroundObject stayed set, landing on the same platform
        // again would skip the lookup and leave CurrentPlatform null.
        CurrentPlatform = nullptr;
        lastGroundObject = nullptr;
    }
    // Reached in the air and on plain ground alike; onPlatform limits the reparenting to the first
    // frame off the platform.
    if (onPlatform && parentedToPlatform) {
        engine::Transform* body = controller != nullptr ? controller->transform() : transform();
        body->SetParent(parentAtStart.Get());
    }
    onPlatform = false;
}

}  // namespace Tovek
