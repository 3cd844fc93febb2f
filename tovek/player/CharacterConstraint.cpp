/*
 * Keeps the character controller under the player's head as they walk around physically. Each
 * Update moves the controller by the horizontal gap to the eye anchor and then puts the camera rig
 * back at its earlier world position.
 */
#include "tovek/player/CharacterConstraint.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "tovek/player/TovekPlayerController.h"

namespace Tovek {

using engine::Transform;
using engine::Vector3;

void CharacterConstraint::Awake() {
    character = GetComponent<engine::CharacterController>();
    playerController = GetComponentInParent<TovekPlayerController>();
}

void CharacterConstraint::Update() {
    CheckCharacterCollisionMove();
}

void CharacterConstraint::CheckCharacterCollisionMove() {
    engine::CharacterController* controller = character.Get();
    TovekPlayerController* rig = playerController.Get();
    Transform* cameraRig = rig != nullptr ? rig->CameraRig.Get() : nullptr;
    Transform* eyeAnchor = rig != nullptr ? rig->CenterEyeAnchor.Get() : nullptr;
    if (controller == nullptr || cameraRig == nullptr || eyeAnchor == nullptr) {
        // Warned once per component, since this check runs every frame.
        if (!reportedMissing) {
            reportedMissing = true;
            engine::Debug::LogWarning(
                "CharacterConstraint needs a character controller and a player rig with CameraRig and "
                "CenterEyeAnchor; it does nothing.",
                this);
        }
        return;
    }
    const Vector3 rigPosition = cameraRig->position();
    const Vector3 eye = eyeAnchor->position();
    const Vector3 own = transform()->position();
    // Height is left out, so crouching or standing up does not move the body.
    const Vector3 delta(eye.x - own.x, 0.0f, eye.z - own.z);
    if (!delta.IsFinite()) {
        if (!reportedBadPose) {
            reportedBadPose = true;
            engine::Debug::LogWarning(
                "CharacterConstraint read a headset pose that is not finite; it is skipped.", this);
        }
        return;
    }
    if (!(delta.magnitude() > 0.0f)) {
        return;
    }
    // Collisions may shorten the move: with a gap of 0.2 m and only 0.05 m free, 0.15 m remains
    // and is tried again next frame.
    controller->Move(delta);
    // A rig parented below this object is carried along by Move; restoring the position read
    // beforehand keeps the view in place and lets the gap close.
    cameraRig->SetPosition(rigPosition);
}

}  // namespace Tovek
