/*
 * Runs a foot target through a plant-and-step cycle. Each Update first places the transform from
 * the point computed in the previous frame, then casts a ray down beside the body to decide
 * whether to begin a step, and finally advances the step or holds the planted point. stepProgress
 * carries the state: below 1 the foot is in the air, and the partner foot reads that through
 * IsMoving before it lifts. Start must come first, because it takes the foot spacing and the
 * planted point from the authored pose.
 */
#include "tovek/avatar/IKFootSolver.h"

#include <cmath>
#include <numbers>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"

namespace Tovek {

using engine::Transform;
using engine::Vector3;

namespace {

// Steps within this many degrees of straight ahead or straight back count as forward.
constexpr float cForwardDegrees = 50.0f;
// Angles run from 0 to 180 degrees, so a step at 140 counts as backward and one at 90 as sideways.
constexpr float cBackwardDegrees = 130.0f;
constexpr float cShortestDirection = 0.00001f;

}  // namespace

void IKFootSolver::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("isMovingForward", isMovingForward);
    visitor.Field("terrainLayer", terrainLayer);
    visitor.Field("body", body);
    visitor.Field("otherFoot", otherFoot);
    visitor.Field("speed", speed);
    visitor.Field("stepDistance", stepDistance);
    visitor.Field("stepLength", stepLength);
    visitor.Field("sideStepLength", sideStepLength);
    visitor.Field("stepHeight", stepHeight);
    visitor.Field("footOffset", footOffset);
    visitor.Field("footRotOffset", footRotOffset);
    visitor.Field("footYPosOffset", footYPosOffset);
    visitor.Field("rayStartYOffset", rayStartYOffset);
    visitor.Field("rayLength", rayLength);
}

void IKFootSolver::Start() {
    // Signed: a local x of -0.1 puts the ray 0.1 to the left of the body.
    footSpacing = transform()->localPosition().x;
    oldPosition = transform()->position();
    _currentPosition = oldPosition;
    _newPosition = oldPosition;
    oldNormal = transform()->up();
    newNormal = oldNormal;
    stepProgress = 1.0f;
}

void IKFootSolver::Update() {
    // The height offset goes on the transform alone; added to _currentPosition, it would creep
    // into the next step's start.
    transform()->SetPosition(_currentPosition + Vector3::up * footYPosOffset);
    transform()->SetLocalEulerAngles(footRotOffset);

    if (const Transform* bodyTransform = body.Get()) {
        const Vector3 origin =
            bodyTransform->position() + bodyTransform->right() * footSpacing + Vector3::up * rayStartYOffset;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(origin, Vector3::down, hit, rayLength, terrainLayer.value)) {
            const IKFootSolver* other = otherFoot.Get();
            const bool otherPlanted = other == nullptr || !other->IsMoving();
            // Measured from the last target, overshoot included. The progress test keeps a step in
            // the air from being restarted.
            if (Vector3::Distance(_newPosition, hit.point) > stepDistance && otherPlanted &&
                stepProgress >= 1.0f) {
                StartStep(*bodyTransform, hit.point, hit.normal);
            }
        }
    }

    if (stepProgress < 1.0f) {
        const float t = engine::Math::Clamp01(stepProgress);
        Vector3 point = Vector3::Lerp(oldPosition, _newPosition, t);
        // Half a sine wave: no lift at either end, the full stepHeight at progress 0.5.
        point.y += std::sin(stepProgress * std::numbers::pi_v<float>) * stepHeight;
        _currentPosition = point;
        // At the default speed of 4 a step lasts about 0.25 seconds.
        stepProgress += engine::Time::deltaTime() * speed;
    } else {
        // Land exactly on the target rather than on the last sample of the arc.
        _currentPosition = _newPosition;
        oldPosition = _newPosition;
        oldNormal = newNormal;
    }
}

void IKFootSolver::StartStep(const Transform& bodyTransform, const Vector3& ground, const Vector3& normal) {
    stepProgress = 0.0f;
    Vector3 direction = ground - _currentPosition;
    direction.y = 0.0f;
    // With the ground point straight above or below the foot there is no direction to overshoot
    // in, and the step counts as forward.
    direction = direction.magnitude() < cShortestDirection ? Vector3::zero : direction.normalized();
    // Both directions in the body's space, so a turned body still walks forward.
    const Vector3 local = bodyTransform.InverseTransformDirection(direction);
    const float angle = local == Vector3::zero ? 0.0f : Vector3::Angle(Vector3::forward, local);
    isMovingForward = angle < cForwardDegrees || angle > cBackwardDegrees;
    // Ground 0.3 ahead with a stepLength of 0.2 gives a target 0.5 ahead, before footOffset.
    _newPosition = ground + direction * (isMovingForward ? stepLength : sideStepLength) + footOffset;
    newNormal = normal;
}

}  // namespace Tovek
