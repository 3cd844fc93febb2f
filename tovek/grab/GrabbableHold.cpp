/*
 * Moves a held item after its hand by one of four means: the grabber's configurable joint, a fixed
 * joint, kinematic moves, or velocities written to the body. Settings and contact times are read
 * from the item; only the connected joint and the current spring are kept here between steps. The
 * follows get their targets from the averaged hand position and rotation, where a second hand is
 * blended in, or from the item's grab transform. SetupPhysicsJointGrab has to store the joint
 * first, since the drive setters and UpdatePhysicsJoints do nothing without it.
 */
#include "tovek/grab/GrabbableHold.h"

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/Application.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"

namespace Tovek {

using engine::CollisionDetectionMode;
using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Time;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float cFirmSpring = 99999.0f;
constexpr float cFirmSlerpSpring = 9999.0f;
// About a fifth of the firm slerp spring, so the joint resists less while the look-at turns the
// hand.
constexpr float cLookAtSlerpSpring = 2000.0f;
// Used both as the projection distance and as the projection angle.
constexpr float cSoftProjection = 0.1f;
constexpr float cVelocityHoldSlerpSpring = 5.0f;
constexpr float cVelocityHoldDamper = 0.5f;
constexpr float cCorrectiveSnapDistance = 0.002f;
// Largest change of velocity in one call: from rest towards a speed of 5, successive calls give 1,
// 2, 3 and so on.
constexpr float cCorrectiveVelocityStep = 1.0f;
constexpr float cAngularApplyThreshold = 0.05f;
constexpr float cAngularSnapDegrees = 1.0f;
constexpr float cInstantRotationQuietSeconds = 0.5f;
constexpr float cParentToHandQuietSeconds = 0.2f;
// Multiplied by the frame time to give a Lerp fraction: at 0.02 s, 10 turns the item a fifth of
// the remaining way and 20 two fifths.
constexpr float cKinematicParentedRotationRate = 10.0f;
constexpr float cKinematicRotationRate = 20.0f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-ups

void GrabbableHold::SetupPhysicsJointGrab(Grabber* grabber, Tovek::GrabMechanic mechanic) {
    engine::ConfigurableJoint* joint = grabber->grabberJoint();
    Rigidbody* body = item_.rigidBody.Get();
    if (joint == nullptr || body == nullptr) {
        engine::Debug::LogWarning("Joint hold needs a grabber joint and an item body; the item is not moved.",
                                  &item_);
        return;
    }
    // Stored only after both checks, so a refused set-up leaves the earlier reference as it was.
    connectedJoint = joint;
    if (mechanic == Tovek::GrabMechanic::Snap) {
        // The item is turned to its target just for the connection and then turned back.
        // MoveRotation afterwards brings the body there through physics, so the item does not jump
        // on the spot.
        const Quaternion remembered = item_.transform()->rotation();
        item_.transform()->SetRotation(item_.grabTransform()->rotation());
        // Automatic anchoring is off so that the anchor set below is the one that stays.
        joint->SetAutoConfigureConnectedAnchor(false);
        // Connecting while the item has its target rotation makes that the joint's rest rotation.
        joint->SetConnectedBody(body);
        // The joint pulls the item's grab offset onto the joint's own origin.
        joint->SetAnchor(Vector3::zero);
        joint->SetConnectedAnchor(item_.GrabPositionOffset());
        item_.transform()->SetRotation(remembered);
        body->MoveRotation(item_.grabTransform()->rotation());
    } else {
        // Without snapping the connected anchor is derived from the present poses, so the item
        // keeps its place relative to the hand.
        joint->SetConnectedBody(body);
        joint->SetAutoConfigureConnectedAnchor(true);
    }
}

void GrabbableHold::SetupKinematicGrab(Grabber* grabber, Tovek::GrabMechanic) {
    if (item_.ParentToHands) {
        item_.transform()->SetParent(grabber->transform());
    }
    if (Rigidbody* body = item_.rigidBody.Get()) {
        // Swapped before the body turns kinematic. Discrete and speculative bodies keep their
        // mode.
        if (body->collisionDetectionMode == CollisionDetectionMode::Continuous ||
            body->collisionDetectionMode == CollisionDetectionMode::ContinuousDynamic) {
            body->collisionDetectionMode = CollisionDetectionMode::ContinuousSpeculative;
        }
        body->isKinematic = true;
    }
}

// Adds a new joint component to the grabber on each call. It is not stored in connectedJoint, so
// ReleaseJoint does not touch it.
void GrabbableHold::SetupFixedJointGrab(Grabber* grabber, Tovek::GrabMechanic mechanic) {
    Rigidbody* body = item_.rigidBody.Get();
    if (body == nullptr) {
        engine::Debug::LogWarning("Fixed-joint hold needs an item body; the item is not moved.", &item_);
        return;
    }
    auto* joint = grabber->gameObject()->AddComponent<engine::FixedJoint>();
    if (joint == nullptr) {
        return;
    }
    if (mechanic == Tovek::GrabMechanic::Snap) {
        joint->SetAutoConfigureConnectedAnchor(false);
        joint->SetConnectedBody(body);
        joint->SetAnchor(Vector3::zero);
        joint->SetConnectedAnchor(item_.GrabPositionOffset());
    } else {
        joint->SetAutoConfigureConnectedAnchor(true);
        joint->SetConnectedBody(body);
    }
}

void GrabbableHold::SetupVelocityGrab(Grabber*, Tovek::GrabMechanic) {
    if (Rigidbody* body = item_.rigidBody.Get()) {
        // Gravity would pull against the velocity written in each follow step. No method of this
        // class turns it on again.
        body->useGravity = false;
    }
}

// ---------------------------------------------------------------------------------------------
// The grabber joint

void GrabbableHold::ReleaseJoint() {
    if (engine::ConfigurableJoint* joint = connectedJoint.Get()) {
        joint->SetAnchor(Vector3::zero);
        joint->SetConnectedBody(nullptr);
    }
}

// Writes to the joint's own drives through pointers. The force limit is the largest float, so only
// spring and damper shape the pull.
void GrabbableHold::SetPositionDrives(float spring, float damper) {
    engine::ConfigurableJoint* joint = connectedJoint.Get();
    if (joint == nullptr) {
        return;
    }
    for (engine::JointDrive* drive : {&joint->xDrive, &joint->yDrive, &joint->zDrive}) {
        drive->positionSpring = spring;
        drive->positionDamper = damper;
        drive->maximumForce = std::numeric_limits<float>::max();
    }
}

// Rotational counterpart of SetPositionDrives. It relies on the Slerp rotation drive mode that
// UpdatePhysicsJoints sets.
void GrabbableHold::SetSlerpDrive(float spring, float damper) {
    engine::ConfigurableJoint* joint = connectedJoint.Get();
    if (joint == nullptr) {
        return;
    }
    joint->slerpDrive.positionSpring = spring;
    joint->slerpDrive.positionDamper = damper;
    joint->slerpDrive.maximumForce = std::numeric_limits<float>::max();
}

// ---------------------------------------------------------------------------------------------
// Follows

void GrabbableHold::UpdatePhysicsJoints() {
    engine::ConfigurableJoint* joint = connectedJoint.Get();
    Rigidbody* body = item_.rigidBody.Get();
    if (joint == nullptr || body == nullptr) {
        return;
    }
    // Chosen again in each step because the body may have become kinematic, or stopped being so,
    // since the last one.
    body->collisionDetectionMode =
        body->isKinematic ? CollisionDetectionMode::Discrete : CollisionDetectionMode::ContinuousDynamic;
    // Rewritten while held, so a changed grab offset takes effect without a new grab.
    if (item_.GrabMechanic == Tovek::GrabMechanic::Snap) {
        joint->SetAnchor(Vector3::zero);
        joint->SetConnectedAnchor(item_.GrabPositionOffset());
    }
    const float now = Time::time();
    const bool twoHands = item_.BeingHeldWithTwoHands();
    // The hold is firm when the last contact is long enough ago, when the grab is still fresh, or
    // when two hands hold the item. Until _requestSpringTime has passed it is soft whatever the
    // other conditions say.
    const bool firm = now >= item_._requestSpringTime &&
                      (item_._lastNoCollisionSeconds >= Grabbable::cRecentContactSeconds ||
                       now - item_.LastGrabTime <= Grabbable::cRecentContactSeconds || twoHands);
    joint->rotationDriveMode = engine::RotationDriveMode::Slerp;
    joint->xMotion = item_.CollisionLinearMotionX;
    joint->yMotion = item_.CollisionLinearMotionY;
    joint->zMotion = item_.CollisionLinearMotionZ;
    joint->angularXMotion = item_.CollisionAngularMotionX;
    joint->angularYMotion = item_.CollisionAngularMotionY;
    joint->angularZMotion = item_.CollisionAngularMotionZ;
    joint->projectionMode = engine::JointProjectionMode::PositionAndRotation;
    if (firm) {
        // Recorded so that a later soft phase starts from the firm value.
        currentSpring = cFirmSpring;
        joint->projectionDistance = 0.0f;
        joint->projectionAngle = 0.0f;
        SetPositionDrives(cFirmSpring, 1.0f);
        SetSlerpDrive(cFirmSlerpSpring, 1.0f);
        // The velocity correction joins the joint only in the firm state; a soft hold is left to
        // the springs, so the item can yield to what it touches.
        if (item_.ApplyCorrectiveForce) {
            ApplyCorrectiveVelocity();
        }
    } else {
        joint->projectionDistance = cSoftProjection;
        joint->projectionAngle = cSoftProjection;
        // The fraction is clamped to 1, so a step of 1 ms or longer reaches CollisionSpring at
        // once: 0.02 s gives 20, clamped to 1. Only shorter steps leave the spring in between.
        currentSpring +=
            (item_.CollisionSpring - currentSpring) * engine::Math::Clamp01(Time::deltaTime() * 1000.0f);
        SetPositionDrives(currentSpring, 1.0f);
        SetSlerpDrive(currentSpring, 1.0f);
    }
    // Has to come after the firm and soft branches, because it replaces the slerp drive and
    // angular limits they and the lines above have just set.
    if (twoHands && item_.SecondaryLookAtTransform) {
        joint->angularXMotion = engine::ConfigurableJointMotion::Free;
        SetSlerpDrive(cLookAtSlerpSpring, 1.0f);
        joint->angularYMotion = engine::ConfigurableJointMotion::Limited;
        joint->angularZMotion = engine::ConfigurableJointMotion::Limited;
        if (item_.TwoHandedRotation == TwoHandedRotationType::LookAtSecondary) {
            UpdateSecondaryLookAt();
        }
    }
}

void GrabbableHold::UpdateFixedJoints() {
    if (Rigidbody* body = item_.rigidBody.Get()) {
        body->collisionDetectionMode =
            body->isKinematic ? CollisionDetectionMode::Discrete : CollisionDetectionMode::ContinuousDynamic;
    }
    // The fixed joint carries the item by itself; the velocity is an optional extra pull towards
    // the averaged hand position.
    if (item_.ApplyCorrectiveForce) {
        ApplyCorrectiveVelocity();
    }
}

void GrabbableHold::UpdateKinematicPhysics() {
    Grabber* primary = item_.GetPrimaryGrabber();
    Vector3 target = GetGrabbersAveragedPosition();
    Transform* grabTarget = item_.grabTransform();
    // In the editor the grab transform replaces the averaged hand position, and the hand's local
    // rotation is refreshed first so that the transform is read in its new pose.
    if (engine::Application::isEditor()) {
        target = grabTarget->position();
        item_.ApplyGrabberLocalRotation(primary, item_.GrabRotationOffset(), false);
    }
    const Quaternion targetRotation = grabTarget->rotation();
    // A precise grab has no slide: the item goes straight to the grab transform in each step.
    if (item_.GrabMechanic == Tovek::GrabMechanic::Precise) {
        item_.MoveItemTo(grabTarget->position());
        item_.RotateItemTo(grabTarget->rotation());
        return;
    }
    if (primary == nullptr) {
        item_.MoveItemTo(target);
        item_.transform()->SetLocalRotation(grabTarget->localRotation());
        return;
    }
    // Share of the journey done since the grab, from 0 to 1. With GrabSpeed 10 and a journey of 2,
    // 0.1 s after the grab gives 0.5. A journey of zero counts as finished, which also avoids the
    // division. As the Lerps below start from the current position, 0.5 covers half of what is
    // left, not half of the whole way.
    const float slide = item_.journeyLength == 0.0f
                            ? 1.0f
                            : engine::Math::Clamp01((Time::time() - item_.LastGrabTime) * item_.GrabSpeed /
                                                    item_.journeyLength);
    // A parented item moves in the hand's local space, where the negated grab offset is its
    // resting place. Hand movement is then already carried by the parent.
    if (item_.ParentToHands) {
        item_.transform()->SetLocalPosition(
            Vector3::Lerp(item_.transform()->localPosition(), -item_.GrabPositionOffset(), slide));
        item_.transform()->SetLocalRotation(
            Quaternion::Lerp(item_.transform()->localRotation(), grabTarget->localRotation(),
                             Time::deltaTime() * cKinematicParentedRotationRate));
    } else {
        item_.MoveItemTo(Vector3::Lerp(item_.transform()->position(), target, slide));
        item_.RotateItemTo(Quaternion::Lerp(item_.transform()->rotation(), targetRotation,
                                            Time::deltaTime() * cKinematicRotationRate));
    }
}

void GrabbableHold::UpdateVelocityPhysics() {
    if (engine::ConfigurableJoint* joint = connectedJoint.Get()) {
        // The joint may still be connected here, so all its axes are freed; otherwise it would
        // work against the velocities. Its linear drives only damp, and a weak slerp spring
        // remains for rotation.
        joint->xMotion = joint->yMotion = joint->zMotion = engine::ConfigurableJointMotion::Free;
        joint->angularXMotion = joint->angularYMotion = joint->angularZMotion =
            engine::ConfigurableJointMotion::Free;
        SetPositionDrives(0.0f, cVelocityHoldDamper);
        SetSlerpDrive(cVelocityHoldSlerpSpring, cVelocityHoldDamper);
    }
    if (Rigidbody* body = item_.rigidBody.Get()) {
        body->collisionDetectionMode =
            body->isKinematic ? CollisionDetectionMode::Discrete : CollisionDetectionMode::ContinuousDynamic;
    }
    ApplyCorrectiveVelocity();
    ApplyAngularVelocity();
    if (item_.ParentToHands) {
        Grabber* primary = item_.GetPrimaryGrabber();
        // The item is parented only after 0.2 s without contact. On a fresh contact it is
        // detached, so the hand's transform cannot drag it through what it touches.
        if (item_._lastNoCollisionSeconds >= cParentToHandQuietSeconds) {
            if (primary != nullptr) {
                item_.transform()->SetParent(primary->transform());
            }
        } else {
            item_.transform()->SetParent(nullptr);
        }
    }
}

// Steers the body towards the averaged hand position by velocity rather than by placement, so
// collisions still act on it. Also used by the firm joint and the fixed joint.
void GrabbableHold::ApplyCorrectiveVelocity() {
    Rigidbody* body = item_.rigidBody.Get();
    if (body == nullptr) {
        return;
    }
    const Vector3 target = GetGrabbersAveragedPosition();
    const Vector3 position = item_.transform()->position();
    if (Vector3::Distance(position, target) > cCorrectiveSnapDistance) {
        // Speed grows with distance. With an offset of 0.1, a force of 3000 and a step of 0.02 s
        // the desired speed is 6, but a body at rest gets only 1 in this call because of the step
        // limit.
        const Vector3 desired = (target - position) * item_.MoveVelocityForce * Time::fixedDeltaTime();
        item_.SetRigidVelocity(Vector3::MoveTowards(body->velocity(), desired, cCorrectiveVelocityStep));
    } else {
        // Within 0.002 the body is placed exactly and stopped, so it does not swing around the
        // target.
        body->MovePosition(target);
        item_.SetRigidVelocity(Vector3::zero);
    }
}

void GrabbableHold::ApplyAngularVelocity() {
    Rigidbody* body = item_.rigidBody.Get();
    if (body == nullptr) {
        return;
    }
    const Quaternion target = GetGrabbersAveragedRotation();
    // After half a second without contact the body is turned directly; nearer to a contact the
    // velocity path below is used, which lets the obstacle resist.
    if (item_.InstantMovement && item_._lastNoCollisionSeconds >= cInstantRotationQuietSeconds) {
        body->MoveRotation(Quaternion::Slerp(item_.transform()->rotation(), target,
                                             Time::fixedDeltaTime() * item_.SecondHandLookSpeed));
        return;
    }
    // The turn that takes the present rotation to the target, expressed in world axes.
    const Quaternion delta = target * Quaternion::Inverse(item_.transform()->rotation());
    float angle = 0.0f;
    Vector3 axis;
    delta.ToAngleAxis(angle, axis);
    // Takes the short way round: 350 degrees becomes -10.
    if (angle > 180.0f) {
        angle -= 360.0f;
    }
    // With no angle left the axis has no useful direction.
    if (angle == 0.0f) {
        return;
    }
    // An angle of 10, a force of 90 and a step of 0.02 s give an aim of length 18. The force is
    // also the largest change per call, so a body at rest reaches 18 at once.
    const Vector3 aim = axis * (angle * item_.MoveAngularVelocityForce * Time::fixedDeltaTime());
    const Vector3 applied =
        Vector3::MoveTowards(body->angularVelocity(), aim, item_.MoveAngularVelocityForce);
    if (applied.magnitude() > cAngularApplyThreshold) {
        item_.SetRigidAngularVelocity(applied);
    }
    // Comes last so that the exact placement and the zero spin replace whatever was applied above.
    if (std::fabs(angle) < cAngularSnapDegrees) {
        body->MoveRotation(target);
        item_.SetRigidAngularVelocity(Vector3::zero);
    }
}

// ---------------------------------------------------------------------------------------------
// Two hands

Vector3 GrabbableHold::GetGrabbersAveragedPosition() {
    const Vector3 primary = item_.GetGrabberVector3(item_.GetPrimaryGrabber(), false);
    // The second hand counts only for a dual grab with Lerp positioning; otherwise the primary
    // hand's target is the answer.
    if (item_.SecondaryGrabBehavior != OtherGrabBehavior::DualGrab ||
        item_.TwoHandedPosition != TwoHandedPositionType::Lerp) {
        return primary;
    }
    Vector3 other;
    // A held linked item goes before a second grabber on this item, so its hand is used even when
    // both exist.
    if (item_.SecondaryGrabbable && item_.SecondaryGrabbable->BeingHeld) {
        other =
            item_.SecondaryGrabbable->GetGrabberVector3(item_.SecondaryGrabbable->GetPrimaryGrabber(), false);
    } else if (item_.heldByGrabbers.size() >= 2) {
        other = item_.GetGrabberVector3(item_.heldByGrabbers[1].Get(), true);
    } else {
        return primary;
    }
    // Amount 0 stays at the primary hand, 0.5 is the midpoint and 1 is the second hand. Clamping
    // keeps the result between the two.
    return primary + (other - primary) * engine::Math::Clamp01(item_.TwoHandedPostionLerpAmount);
}

// Tries the blend first, then the look-at, and falls back to the primary hand's rotation whenever
// a second hand or a matching setting is absent.
Quaternion GrabbableHold::GetGrabbersAveragedRotation() {
    Grabber* primaryGrabber = item_.GetPrimaryGrabber();
    const Quaternion primary = item_.GetGrabberQuaternion(primaryGrabber, false);
    // Slerp blends for every second-hand behaviour, Lerp only for DualGrab.
    const bool blend = (item_.SecondaryGrabBehavior == OtherGrabBehavior::DualGrab &&
                        item_.TwoHandedRotation == TwoHandedRotationType::Lerp) ||
                       item_.TwoHandedRotation == TwoHandedRotationType::Slerp;
    Grabbable* linked = item_.SecondaryGrabbable.Get();
    const bool linkedHeld = linked != nullptr && linked->BeingHeld;
    if (blend) {
        Quaternion other;
        if (linkedHeld) {
            other = linked->GetGrabberQuaternion(linked->GetPrimaryGrabber(), false);
        } else if (item_.heldByGrabbers.size() >= 2) {
            other = item_.GetGrabberQuaternion(item_.heldByGrabbers[1].Get(), true);
        } else {
            return primary;
        }
        const float amount = engine::Math::Clamp01(item_.TwoHandedRotationLerpAmount);
        return item_.TwoHandedRotation == TwoHandedRotationType::Slerp
                   ? Quaternion::Slerp(primary, other, amount)
                   : Quaternion::Lerp(primary, other, amount);
    }
    // Looking at the second hand needs a held linked item; a second grabber on this same item is
    // not enough.
    if (item_.SecondaryGrabBehavior != OtherGrabBehavior::DualGrab ||
        item_.TwoHandedRotation != TwoHandedRotationType::LookAtSecondary || !linkedHeld ||
        primaryGrabber == nullptr) {
        return primary;
    }
    // Both targets are this item's, so with Snap placement this is the way from one hand to the other.
    const Vector3 direction = item_.GetGrabberVector3(linked->GetPrimaryGrabber(), false) -
                              item_.GetGrabberVector3(primaryGrabber, false);
    const Transform* hand = primaryGrabber->transform();
    // The three fixed turns swap axes: the item's up axis ends opposite to `direction`, while its
    // right stays close to the hand's right.
    if (item_.TwoHandedLookVector == TwoHandedLookDirection::Vertical) {
        return Quaternion::LookRotation(direction, -hand->right()) *
               Quaternion::AngleAxis(90.0f, Vector3::right) *
               Quaternion::AngleAxis(180.0f, Vector3::forward) * Quaternion::AngleAxis(-90.0f, Vector3::up);
    }
    // The two half turns together equal one about the local x axis, so the item's forward ends
    // opposite to `direction` and its up stays close to the hand's up.
    return Quaternion::LookRotation(direction, -hand->up()) * Quaternion::AngleAxis(180.0f, Vector3::up) *
           Quaternion::AngleAxis(180.0f, Vector3::forward);
}

// Creates the look-at target when needed, drops it when the linked item is let go, then turns the
// primary hand. It rotates the hand's transform, not the item.
void GrabbableHold::UpdateSecondaryLookAt() {
    Grabbable* linked = item_.SecondaryGrabbable.Get();
    Grabber* primary = item_.GetPrimaryGrabber();
    if (item_.BeingHeldWithTwoHands() && linked != nullptr && linked->BeingHeld &&
        !item_.SecondaryLookAtTransform) {
        Grabber* linkedGrabber = linked->GetPrimaryGrabber();
        if (primary != nullptr && linkedGrabber != nullptr) {
            Transform* lookAt = GameObject::Create("LookAtTransformTemp")->transform();
            lookAt->SetPosition(linked->GrabMechanic == Tovek::GrabMechanic::Snap
                                    ? linked->transform()->position()
                                    : linkedGrabber->transform()->position());
            // Straight ahead of the primary hand at the second hand's distance, then carried by the second
            // hand.
            lookAt->SetParent(primary->transform());
            lookAt->SetLocalEulerAngles(Vector3::zero);
            // Only the distance ahead is kept: a local position of (0.1, -0.05, 0.4) becomes (0,
            // 0, 0.4). This must happen while the primary hand is the parent, since z is measured
            // in its space.
            lookAt->SetLocalPosition({0.0f, 0.0f, lookAt->localPosition().z});
            lookAt->SetParent(linkedGrabber->transform());
            item_.SecondaryLookAtTransform = lookAt;
        }
    }
    // Runs before the turning below, so a released second hand stops steering in the same call.
    if (linked != nullptr && !linked->BeingHeld && item_.SecondaryLookAtTransform) {
        ClearSecondaryLookAt();
    }
    if (primary == nullptr) {
        return;
    }
    Transform* lookAt = item_.SecondaryLookAtTransform.Get();
    if (lookAt == nullptr) {
        item_.ApplyGrabberLocalRotation(primary, item_.GrabRotationOffset(), false);
        return;
    }
    Transform* hand = primary->transform();
    // Read before the turn, because the look rotation levels the hand against world up and would
    // lose the wrist's roll.
    const float roll = hand->localEulerAngles().z;
    const Quaternion aim = Quaternion::LookRotation(lookAt->position() - hand->position(), Vector3::up);
    hand->SetRotation(
        Quaternion::Slerp(hand->rotation(), aim, Time::deltaTime() * item_.SecondHandLookSpeed));
    // The hand's roll stays as it was.
    Vector3 euler = hand->localEulerAngles();
    euler.z = roll;
    hand->SetLocalEulerAngles(euler);
}

// The reference is cleared in either case, which lets UpdateSecondaryLookAt make a new target
// later.
void GrabbableHold::ClearSecondaryLookAt() {
    if (Transform* lookAt = item_.SecondaryLookAtTransform.Get()) {
        // Only the object made here; a scene-supplied one is merely let go.
        if (lookAt->gameObject()->name() == "LookAtTransformTemp") {
            engine::Destroy(lookAt->gameObject());
        }
    }
    item_.SecondaryLookAtTransform = nullptr;
}

}  // namespace Tovek
