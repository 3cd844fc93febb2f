/*
 * Simulates ray-cast wheels: an enabled wheel registers with the physics world, and a pass over
 * the registered wheels turns what each downward ray finds into one impulse on the body above it.
 * The first loop of that pass measures ground, suspension, drive, brake and sideways grip, and the
 * second pushes the bodies. Results stay in the wheel's run-time fields, where the pose and
 * ground-hit queries read them, so the compression, roll and hit they report date from the latest
 * pass.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::FromBt;
using detail::PhysicsImpl;
using detail::ToBt;

Collider* WheelHit::collider() const {
    return colliderRef.Get();
}

void WheelFrictionCurve::VisitFields(FieldVisitor& v) {
    v.Field("extremumSlip", extremumSlip);
    v.Field("extremumValue", extremumValue);
    v.Field("asymptoteSlip", asymptoteSlip);
    v.Field("asymptoteValue", asymptoteValue);
    v.Field("stiffness", stiffness);
}

// Run-time state such as compression, roll and the last hit is not visited, just the settings.
void WheelCollider::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("mass", mass);
    v.Field("radius", radius);
    v.Field("suspensionDistance", suspensionDistance);
    v.Field("suspensionSpring", suspensionSpring);
    v.Field("forwardFriction", forwardFriction);
    v.Field("sidewaysFriction", sidewaysFriction);
    v.Field("motorTorque", motorTorque);
    v.Field("brakeTorque", brakeTorque);
    v.Field("steerAngle", steerAngle);
}

void WheelCollider::OnEnable() {
    if (World* host = world(); host != nullptr && !host->IsQuitting()) {
        host->GetSystem<PhysicsWorld>().impl().AddWheel(*this);
    }
}

void WheelCollider::OnDisable() {
    if (World* host = world()) {
        // The lookup may find no physics system, and then there is no wheel list to leave.
        if (auto* physics = host->FindSystem<PhysicsWorld>()) {
            physics->impl().RemoveWheel(*this);
        }
    }
    // Cleared even without a world, so GetGroundHit refuses the stale hit of a disabled wheel.
    grounded_ = false;
}

// The search starts at the wheel's own object and passes over disabled bodies to the next one up.
// Nothing is cached, so a reparented wheel finds its new body on the next call.
Rigidbody* WheelCollider::attachedRigidbody() const {
    for (Transform* t = transform(); t != nullptr; t = t->parent()) {
        if (auto* body = t->gameObject()->GetComponent<Rigidbody>();
            body != nullptr && body->isActiveAndEnabled()) {
            return body;
        }
    }
    return nullptr;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = *transform();
    const Vector3 up = t.up();
    // The centre hangs below the mount by the travel left over: with 0.3 of travel and 0.2
    // compressed it sits 0.1 down. An airborne wheel has zero compression and hangs at full
    // travel.
    position = t.position() - up * (std::max(0.0f, suspensionDistance) - compression_);
    // Steer is applied outside roll, so the axle turns with the steering and the wheel then spins
    // about that axle.
    rotation = t.rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up) *
               Quaternion::AngleAxis(rollDegrees_, Vector3::right);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) {
        return false;
    }
    hit = hit_;
    return true;
}

namespace detail {

void PhysicsImpl::ApplyWheels(float dt) {
    // Every wheel reads the same velocities; the pushes are applied together afterwards.
    for (WheelCollider* wheel : wheels_) {
        // Reset before any early exit, so a wheel without a usable body or ground ends the pass
        // airborne and pushes nothing.
        wheel->grounded_ = false;
        wheel->impulse_ = Vector3::zero;
        Rigidbody* body = wheel->attachedRigidbody();
        if (body == nullptr || !State(*body).registered || body->isKinematic) {
            wheel->compression_ = 0.0f;
            continue;
        }
        // Counts this wheel too, since it is in the same list; the body's weight and its
        // resistance at the contact are divided by this number.
        int sharing = 0;
        for (const WheelCollider* other : wheels_) {
            sharing += other->attachedRigidbody() == body ? 1 : 0;
        }
        const Transform& t = *wheel->transform();
        const Vector3 mount = t.position();
        const Vector3 up = t.up();
        const float travel = std::max(0.0f, wheel->suspensionDistance);
        const float radius = std::max(1e-3f, wheel->radius);
        QueryFilter filter;
        filter.triggers = QueryTriggerInteraction::Ignore;
        // The ray starts at the mount, often inside the vehicle, so the body's own colliders must
        // not count as ground.
        filter.excludeBody = body;
        scratchHits.clear();
        queries_.RayAll(mount, -up, travel + radius, filter, scratchHits, true);
        if (scratchHits.empty()) {
            wheel->compression_ = 0.0f;
            // In the air the reported speed fades by one percent per pass, while the roll angle
            // stays where it was.
            wheel->rpm_ *= 0.99f;
            continue;
        }
        const RaycastHit& ground = scratchHits.front();
        // With travel 0.3 and radius 0.5 the ray is 0.8 long, so ground at 0.6 gives a compression
        // of 0.2. Ground nearer than the radius would give more than the travel and is clamped to
        // 0.3.
        const float compression = std::clamp(travel + radius - ground.distance, 0.0f, travel);
        // Must be taken before compression_ is overwritten, as it needs the previous pass's value.
        // A wheel that was airborne starts from zero, so landing counts the whole compression as
        // one step's movement.
        const float compressionSpeed = (compression - wheel->compression_) / dt;
        wheel->compression_ = compression;
        wheel->grounded_ = true;

        btRigidBody& rb = *State(*body).body;
        const Vector3 contact = ground.point;
        // Bullet wants the contact relative to the centre of mass, so the velocity below includes
        // the body's spin.
        const btVector3 r = ToBt(contact) - rb.getCenterOfMassPosition();
        const Vector3 pointVelocity = FromBt(rb.getVelocityInLocalPoint(r));
        // The wheel's share of the body's weight is carried at the spring's rest point, so a wheel
        // at rest sits at targetPosition whatever the stiffness; the spring acts about that point.
        const float rest = (1.0f - std::clamp(wheel->suspensionSpring.targetPosition, 0.0f, 1.0f)) * travel;
        const float sprungWeight =
            body->useGravity ? body->mass / static_cast<float>(std::max(1, sharing)) * gravity.magnitude()
                             : 0.0f;
        // With the default spring and target, rest is 0.15, so a compression of 0.2 adds 35000 x
        // 0.05 = 1750 N to the carried weight.
        const float spring = sprungWeight + wheel->suspensionSpring.spring * (compression - rest) +
                             wheel->suspensionSpring.damper * compressionSpeed;
        // The ground can push but not pull: a fast rebound can make the damper term outweigh the
        // rest, and the load then stops at zero, taking the grip with it.
        const float load = std::max(0.0f, spring);

        const Quaternion steer = Quaternion::AngleAxis(wheel->steerAngle, up);
        // Drive and grip act along the ground, so the steered heading is flattened onto the slope
        // before speeds are measured along it.
        Vector3 forward = Vector3::ProjectOnPlane(steer * t.forward(), ground.normal).normalized();
        Vector3 sideways = Vector3::Cross(ground.normal, forward).normalized();
        const float forwardSpeed = Vector3::Dot(pointVelocity, forward);
        const float sideSpeed = Vector3::Dot(pointVelocity, sideways);
        // The mass that resists a push at the contact along a direction, split between the wheels.
        auto pointMass = [&](const Vector3& direction) {
            // The denominator is the inverse of the effective mass, rotation included. A push
            // through the centre of a 1200 kg body shared by four wheels meets 300 kg.
            const float denominator = rb.computeImpulseDenominator(ToBt(contact), ToBt(direction));
            return denominator > 0.0f ? 1.0f / denominator / static_cast<float>(std::max(1, sharing)) : 0.0f;
        };

        float drive = wheel->motorTorque / radius;
        if (wheel->brakeTorque > 0.0f) {
            // The brake is capped at this wheel's share of the force that would stop the contact
            // within one step; without the cap a strong brake would throw a slow body backwards.
            const float stop =
                std::min(wheel->brakeTorque / radius, std::fabs(forwardSpeed) * pointMass(forward) / dt);
            drive -= forwardSpeed >= 0.0f ? stop : -stop;
        }
        const float forwardGrip =
            std::max(0.0f, wheel->forwardFriction.extremumValue * wheel->forwardFriction.stiffness) * load;
        // The slip the curve's rising part needs for the asked force: past extremumSlip when the
        // ask exceeds the grip (the wheel spins or locks).
        const float forwardSlip =
            forwardGrip > 0.0f ? wheel->forwardFriction.extremumSlip * drive / forwardGrip : 0.0f;
        drive = std::clamp(drive, -forwardGrip, forwardGrip);
        const float sideGrip =
            std::max(0.0f, wheel->sidewaysFriction.extremumValue * wheel->sidewaysFriction.stiffness) * load;
        // Asks for the force that would cancel the sideways speed in one step; beyond the grip the
        // wheel slides.
        const float side = std::clamp(-sideSpeed * pointMass(sideways) / dt, -sideGrip, sideGrip);

        wheel->impulse_ = (up * load + forward * drive + sideways * side) * dt;
        wheel->impulsePoint_ = contact;

        // At 10 m/s a wheel of radius 0.5 turns about 191 times a minute.
        wheel->rpm_ = forwardSpeed / (2.0f * Math::PI * radius) * 60.0f;
        wheel->rollDegrees_ =
            Math::Repeat(wheel->rollDegrees_ + forwardSpeed / radius * dt * Math::Rad2Deg, 360.0f);
        WheelHit& hit = wheel->hit_;
        hit.point = contact;
        hit.normal = ground.normal;
        hit.forwardDir = forward;
        hit.sidewaysDir = sideways;
        hit.force = load;
        hit.forwardSlip = forwardSlip;
        hit.sidewaysSlip =
            std::fabs(forwardSpeed) > 1e-3f ? std::atan2(sideSpeed, std::fabs(forwardSpeed)) : 0.0f;
        hit.colliderRef = ground.colliderRef;
    }
    for (WheelCollider* wheel : wheels_) {
        // Skipping empty pushes avoids waking a body for nothing. A nonzero impulse also means the
        // first loop found a registered, non-kinematic body, so the lookup below needs no null
        // check.
        if (wheel->impulse_ == Vector3::zero) {
            continue;
        }
        btRigidBody& rb = *State(*wheel->attachedRigidbody()).body;
        // Waking comes with the push, because Bullet does not move a sleeping body even when its
        // velocity changes.
        Wake(rb);
        rb.applyImpulse(ToBt(wheel->impulse_), ToBt(wheel->impulsePoint_) - rb.getCenterOfMassPosition());
    }
}

}  // namespace detail
}  // namespace engine
