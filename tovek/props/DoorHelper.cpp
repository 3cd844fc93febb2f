/*
 * Derives the state of a door from its local yaw on each frame and drives sounds, latch and lock
 * from it. Update measures speed and opening angle first, then handles the sounds and the stop,
 * then reads the handle turn, which both the latch position and the handle lock depend on. The
 * lock decision comes last because it needs the results of all the earlier steps. Without a
 * Rigidbody, sounds and latch still work, and only the stop and the lock drop out.
 */
#include "tovek/props/DoorHelper.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "tovek/core/VRUtils.h"

namespace Tovek {

namespace {
constexpr float cClosedYaw = 180.0f;
constexpr float cOpenSoundDegrees = 10.0f;
constexpr float cCloseArmDegrees = 30.0f;
constexpr float cClosedDegrees = 2.0f;
constexpr float cStopDegrees = 1.0f;
constexpr float cLockDegrees = 0.02f;
constexpr float cHandleRestYaw = 270.0f;
}  // namespace

void DoorHelper::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("DoorOpenSound", DoorOpenSound);
    v.Field("DoorCloseSound", DoorCloseSound);
    v.Field("RequireHandleTurnToOpen", RequireHandleTurnToOpen);
    v.Field("HandleFollower", HandleFollower);
    v.Field("DegreesTurned", DegreesTurned);
    v.Field("DegreesTurnToOpen", DegreesTurnToOpen);
    v.Field("DoorLockTransform", DoorLockTransform);
    v.Field("AngularVelocitySnapDoor", AngularVelocitySnapDoor);
    v.Field("angle", angle);
    v.Field("AngularVelocity", AngularVelocity);
    v.Field("DoorIsLocked", DoorIsLocked);
    v.Field("lockPos", lockPos);
}

void DoorHelper::Start() {
    rigid = GetComponent<engine::Rigidbody>();
    if (!rigid) {
        engine::Debug::LogWarning("DoorHelper has no Rigidbody on its door; it neither stops nor locks it.",
                                  this);
    }
    // The latch's X at start is taken as its fully extended position, and all later latch movement
    // is measured from it.
    if (engine::Transform* latch = DoorLockTransform.Get()) {
        lockStartX = latch->localPosition().x;
    }
}

// Stays silent without a clip or a VRUtils instance. The callers update their flags regardless, so
// a skipped sound is not retried on the next frame.
void DoorHelper::PlayAtDoor(engine::AudioClip* clip) {
    if (clip == nullptr) {
        return;
    }
    if (VRUtils* utils = VRUtils::Instance()) {
        utils->PlaySpatialClipAt(clip, transform()->position(), 1.0f, 1.0f, 0.0f);
    }
}

void DoorHelper::Update() {
    engine::Rigidbody* body = rigid.Get();
    AngularVelocity = body != nullptr ? body->angularVelocity().magnitude() : 0.0f;

    const float yaw = transform()->localEulerAngles().y;
    const float a = engine::Math::Floor(yaw);
    // Distance from closed in either direction: yaw 170.5 floors to 170 and yaw 190.5 to 190, and
    // both give 10.
    angle = a < cClosedYaw ? cClosedYaw - a : a - cClosedYaw;
    // The floored angle reads a door resting at 179.9° as 1° open, so the stop and the lock use the
    // exact one.
    const float exactAngle = engine::Math::Abs(yaw - cClosedYaw);

    // The flag holds until the angle falls below 2, so a door swinging back and forth around 10
    // degrees sounds only once.
    if (angle > cOpenSoundDegrees && !playedOpenSound) {
        PlayAtDoor(DoorOpenSound.Get());
        playedOpenSound = true;
    }
    // A door opened to just 20 degrees never arms the close sound and shuts silently.
    if (angle > cCloseArmDegrees) {
        readyToPlayCloseSound = true;
    }
    if (angle < cClosedDegrees && playedOpenSound) {
        playedOpenSound = false;
    }
    if (body != nullptr && exactAngle < cStopDegrees && AngularVelocity <= AngularVelocitySnapDoor &&
        !body->isKinematic) {
        body->SetAngularVelocity(engine::Vector3::zero);
    }
    if (readyToPlayCloseSound && angle < cClosedDegrees) {
        PlayAtDoor(DoorCloseSound.Get());
        readyToPlayCloseSound = false;
    }

    // Without a follower, DegreesTurned keeps the value it already has. With one, a yaw of 285
    // reads as 15 degrees of turn.
    if (engine::Transform* follower = HandleFollower.Get()) {
        DegreesTurned = engine::Math::Abs(follower->localEulerAngles().y - cHandleRestYaw);
    }
    if (engine::Transform* latch = DoorLockTransform.Get()) {
        // Fully out with no turn, fully in from half of rotateDegreesToOpen on (the ratio is +inf at the full
        // turn).
        const float ratio =
            DegreesTurned < 0.0f
                ? 1.0f
                : rotateDegreesToOpen /
                      (rotateDegreesToOpen - engine::Math::Min(DegreesTurned, rotateDegreesToOpen));
        // A turn of 11 degrees gives a ratio of 55 / 44 = 1.25, which moves the bolt in by a
        // quarter of moveLockAmount, 0.00625. The clamp limits travel to moveLockAmount and
        // absorbs the infinite ratio.
        lockPos = engine::Math::Clamp(lockStartX - moveLockAmount * ratio + moveLockAmount,
                                      lockStartX - moveLockAmount, lockStartX);
        engine::Vector3 local = latch->localPosition();
        local.x = lockPos;
        latch->SetLocalPosition(local);
    }
    if (RequireHandleTurnToOpen) {
        handleLocked = DegreesTurned < DegreesTurnToOpen;
    }

    if (body == nullptr) {
        return;
    }
    // The lock takes hold only in the almost exactly closed pose, so a door locked while open
    // stays movable until it gets there. This choice is made every frame and overwrites
    // isKinematic set elsewhere.
    if (exactAngle < cLockDegrees && (handleLocked || DoorIsLocked)) {
        // The collision mode is changed before isKinematic in both branches. Modes other than the
        // three named here pass through untouched.
        if (body->collisionDetectionMode == engine::CollisionDetectionMode::Continuous ||
            body->collisionDetectionMode == engine::CollisionDetectionMode::ContinuousDynamic) {
            body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousSpeculative;
        }
        body->isKinematic = true;
    } else {
        if (body->collisionDetectionMode == engine::CollisionDetectionMode::ContinuousSpeculative) {
            body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousDynamic;
        }
        body->isKinematic = false;
    }
}

}  // namespace Tovek
