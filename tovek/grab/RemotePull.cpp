/*
 * Carries an item to a distant hand one physics step at a time. Begin records the hand, has the
 * item set up its grab point and measures the starting distance. The linear and velocity steps
 * then work out the target afresh each time, move the item a little, and call Finish once it is
 * within a few millimetres, which snaps it into place and has the hand grab it. A flick instead
 * launches the item once and leaves the flight to physics. remoteGrabbing and flyingToGrabber are
 * the shared state that keeps a pull alive.
 */
#include "tovek/grab/RemotePull.h"

#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbableAngles.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

using engine::CollisionDetectionMode;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Time;
using engine::Vector3;

namespace {

// Metres from the target at which a pull counts as arrived: 2 mm for linear, 2.5 mm for velocity.
constexpr float cRemoteArrivalDistance = 0.002f;
constexpr float cVelocityArrivalDistance = 0.0025f;
// m/s: the most a velocity pull changes the velocity in one step.
constexpr float cVelocityPullStep = 1.0f;
// Seconds that must pass between launches, so a turn of the wrist lasting several steps does not
// relaunch the item on each one.
constexpr float cFlickInterval = 0.1f;

float Now() {
    return Time::time();
}

}  // namespace

Grabber* RemotePull::FlyingToGrabber() const {
    return flyingToGrabber.Get();
}

void RemotePull::Begin(Grabber* grabber) {
    if (grabber == nullptr) {
        return;
    }
    flyingToGrabber = grabber;
    remoteGrabbing = true;
    item_.SetupGrabPoint(grabber);
    item_.LastRemoteGrabTime = Now();
    // Measured to the grab point, as StepLinear measures, because the two distances are divided
    // there to set the turning speed.
    remoteGrabStartDistance =
        Vector3::Distance(item_.transform()->position(),
                          item_.GetGrabberWithGrabPointOffset(grabber, item_.GetClosestGrabPoint(grabber)));
}

void RemotePull::Step() {
    if (!flyingToGrabber) {
        // The hand is gone: nothing will ever arrive and no time-out is left to end the pull.
        engine::Debug::Log("The grabber pulling this item is gone; the pull ends.", &item_);
        item_.CancelRemoteGrab();
        return;
    }
    switch (item_.RemoteGrabMechanic) {
        case RemoteGrabMovement::Linear:
            item_.CheckRemoteGrabLinear();
            break;
        case RemoteGrabMovement::Velocity:
            item_.CheckRemoteGrabVelocity();
            break;
        case RemoteGrabMovement::Flick:
            item_.CheckRemoteGrabFlick();
            break;
    }
}

// The motion is cleared before the grab so the item does not bring the pull's speed into the hand,
// and the grab comes last, when the pose is final.
void RemotePull::Finish(const Vector3& target, const Quaternion& targetRotation) {
    item_.MoveItemTo(target);
    item_.RotateItemTo(targetRotation);
    item_.SetRigidVelocity(Vector3::zero);
    item_.SetRigidAngularVelocity(Vector3::zero);
    if (Grabber* grabber = flyingToGrabber.Get()) {
        grabber->GrabGrabbable(&item_);
    }
}

void RemotePull::StepLinear() {
    Grabber* grabber = flyingToGrabber.Get();
    if (!remoteGrabbing || grabber == nullptr) {
        return;
    }
    // A kinematic body ignores gravity and forces, so the moves below alone decide its path. The
    // test skips bodies that are already kinematic.
    if (Rigidbody* body = item_.rigid(); body != nullptr && !body->isKinematic) {
        body->collisionDetectionMode = CollisionDetectionMode::Discrete;
        body->isKinematic = true;
    }
    // The grab point is chosen again every step, as the hand turns.
    const Vector3 target = item_.GetGrabberWithGrabPointOffset(grabber, item_.GetClosestGrabPoint(grabber));
    const Quaternion targetRotation = item_.GetGrabTransformRotation();
    const float distance = Vector3::Distance(item_.transform()->position(), target);
    // This value is a divisor below. A pull that began at zero distance takes the current
    // distance, giving a ratio of 1; if that is zero too, the arrival branch runs and nothing is
    // divided.
    if (remoteGrabStartDistance <= 0.0f) {
        remoteGrabStartDistance = distance;
    }
    if (distance > cRemoteArrivalDistance) {
        const float step = Time::fixedDeltaTime();
        // With GrabSpeed 5 and a step of 0.02 s the item moves at most 0.1 m. At half the starting
        // distance, turn is 5 * 360 * 0.5 * 0.02 = 18.
        item_.MoveItemTo(Vector3::MoveTowards(item_.transform()->position(), target, step * item_.GrabSpeed));
        // Turns fastest at the start, slowing in proportion to the distance left.
        const float turn = item_.GrabSpeed * 360.0f * (distance / remoteGrabStartDistance) * step;
        item_.RotateItemTo(TurnToward(item_.transform()->rotation(), targetRotation, turn));
    } else {
        Finish(target, targetRotation);
    }
}

void RemotePull::StepVelocity() {
    Grabber* grabber = flyingToGrabber.Get();
    Rigidbody* body = item_.rigid();
    if (!remoteGrabbing || grabber == nullptr) {
        return;
    }
    if (body == nullptr) {
        engine::Debug::LogWarning("A velocity pull needs a body; the pull ends.", &item_);
        item_.CancelRemoteGrab();
        return;
    }
    // Gravity would keep pulling the item off the line to the hand; Cancel puts the saved setting
    // back.
    body->useGravity = false;
    const Vector3 target = item_.GetGrabberWithGrabPointOffset(grabber, item_.GetClosestGrabPoint(grabber));
    const Quaternion targetRotation = item_.GetGrabTransformRotation();
    if (Vector3::Distance(item_.transform()->position(), target) > cVelocityArrivalDistance) {
        const float step = Time::fixedDeltaTime();
        // The wanted speed shrinks with the distance, so the item slows as it nears. At 2 m, with
        // a MoveVelocityForce of 500 and a 0.02 s step, it is 20 m/s, but an item at rest gets
        // only 1 m/s from the first step.
        const Vector3 desired = (target - item_.transform()->position()) * item_.MoveVelocityForce * step;
        item_.SetRigidVelocity(Vector3::MoveTowards(body->velocity(), desired, cVelocityPullStep));
        item_.RotateItemTo(
            TurnToward(item_.transform()->rotation(), targetRotation, step * item_.GrabSpeed * 90.0f));
        item_.SetRigidAngularVelocity(Vector3::zero);
    } else {
        Finish(target, targetRotation);
    }
}

void RemotePull::StepFlick() {
    if (!remoteGrabbing) {
        flicking = false;
        return;
    }
    Grabber* grabber = flyingToGrabber.Get();
    InputBridge* bridge = item_.input.Get();
    if (flicking || grabber == nullptr || bridge == nullptr) {
        return;
    }
    const Vector3 spin = bridge->GetControllerAngularVelocity(grabber->HandSide);
    if (spin.magnitude() >= flickAngularSpeed && Now() - item_.lastFlickTime >= cFlickInterval) {
        item_.InitiateFlick();
    }
}

void RemotePull::Flick() {
    Grabber* grabber = flyingToGrabber.Get();
    if (grabber == nullptr) {
        return;
    }
    flicking = true;
    item_.lastFlickTime = Now();
    const Vector3 hand = grabber->transform()->position();
    const float distance = Vector3::Distance(item_.transform()->position(), hand);
    float time = flickTime;
    // Flight time by distance: about 0.17 s under 0.5 m, about 0.33 s under 1 m, otherwise
    // flickTime. A longer time over a short distance would make a higher, slower arc.
    if (distance < 0.5f) {
        time = 0.5f / 3.0f;
    } else if (distance < 1.0f) {
        time = 0.5f / 1.5f;
    }
    // 10 % more gravity in the aim than in the flight: the item arrives slightly high.
    item_.SetRigidVelocity(VelocityToHitTargetByTime(item_.transform()->position(), hand,
                                                     engine::Physics::gravity() * 1.1f, time));
    flicking = false;
}

Vector3 RemotePull::VelocityToHitTargetByTime(const Vector3& start, const Vector3& target,
                                              const Vector3& gravity, float time) {
    // The negated comparison also catches a time that is not a number, which a plain "time <= 0"
    // would let through to the divisions.
    if (!(time > 0.0f)) {
        return Vector3::zero;
    }
    const Vector3 toTarget = target - start;
    if (gravity.sqrMagnitude() < std::numeric_limits<float>::min()) {
        // Without gravity the straight line is the arc.
        return toTarget / time;
    }
    // Splits the offset into a part across gravity and a part along it; the double cross product
    // gives the axis at right angles to gravity, in the plane that holds the target.
    const Vector3 horizontal =
        Vector3::Project(toTarget, Vector3::Cross(gravity, Vector3::Cross(toTarget, gravity)));
    const Vector3 vertical = Vector3::Project(toTarget, gravity);
    // Positive when the target lies against gravity, that is above the start, and negative when it
    // lies below.
    const float sign = -Vector3::Dot(gravity, vertical) >= 0.0f ? 1.0f : -1.0f;
    // Solves height = speed * time - gravity * time² / 2 for the speed. With gravity 10 and time
    // 0.5, a target 1 m up needs (1.25 + 1) / 0.5 = 4.5 m/s, and one 1 m down needs (1.25 - 1) /
    // 0.5 = 0.5 m/s.
    const float upSpeed = (time * time * gravity.magnitude() * 0.5f + vertical.magnitude() * sign) / time;
    const float sideSpeed = horizontal.magnitude() / time;
    return horizontal.normalized() * sideSpeed - gravity.normalized() * upSpeed;
}

void RemotePull::Clear() {
    flyingToGrabber = nullptr;
    remoteGrabbing = false;
}

void RemotePull::Cancel() {
    // Without this return, a call when no pull is running would reset the item's grab state and
    // overwrite its body settings.
    if (!remoteGrabbing) {
        return;
    }
    item_.ResetGrabbing();
    // A cancelled pull must not leave the item hanging without gravity or on discrete detection.
    if (Rigidbody* body = item_.rigid()) {
        body->useGravity = item_.usedGravity;
        body->collisionDetectionMode = static_cast<CollisionDetectionMode>(item_.initialCollisionDetection);
    }
}

}  // namespace Tovek
