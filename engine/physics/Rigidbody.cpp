/*
 * Gives game code its handle on one Bullet body. Velocities and teleports are written straight to
 * that body, while forces, torques and MovePosition or MoveRotation targets wait in state_ for the
 * next step. OnEnable hands the body to the world's PhysicsImpl and OnDisable takes it out; while
 * it is not registered, pose reads and writes go to the transform instead. Bullet keeps a body's
 * pose at its centre of mass, so poses are converted through comLocal in both directions. The two
 * collider queries call Sync first, so that they work on current transforms.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::FromBt;
using detail::ImplOf;
using detail::PhysicsImpl;
using detail::ToBt;

namespace {

// Stops NaN and infinity at the door: once in a velocity or pose, such a value would spread
// through the arithmetic of later steps. The caller must return when this gives false, since
// nothing is corrected here.
bool Usable(const Vector3& v, const Object* context, const char* what) {
    if (v.IsFinite()) {
        return true;
    }
    Debug::LogError(std::string(what) + " was given a value that is not finite; it is ignored.", context);
    return false;
}

// A registered body is in its world's simulation, which must hear of the wake.
void Wake(const Rigidbody& self, btRigidBody& body) {
    PhysicsImpl* impl = PhysicsImpl::State(self).registered ? ImplOf(self) : nullptr;
    if (impl != nullptr) {
        impl->Wake(body);
    } else {
        // With no simulation to tell, only Bullet's own activation state changes. Passing true
        // wakes the body even if Bullet has it flagged as static or kinematic.
        body.activate(true);
    }
}

}  // namespace

// The Bullet body is made here, not in OnEnable, so velocities can be set and forces stored before
// the component is registered. The project's limit replaces the header's initial value of
// maxAngularVelocity.
Rigidbody::Rigidbody() : state_(PhysicsImpl::MakeBodyState(*this)) {
    maxAngularVelocity = ProjectSettings::Current().defaultMaxAngularSpeed;
}

// Defaulted here because the header only forward-declares BodyState, and unique_ptr needs the
// complete type to delete it.
Rigidbody::~Rigidbody() = default;

// Hands over the settings only. Velocities, pending forces, move targets and a custom centre of
// mass live in state_ and are not visited.
void Rigidbody::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("mass", mass);
    v.Field("drag", drag);
    v.Field("angularDrag", angularDrag);
    v.Field("useGravity", useGravity);
    v.Field("isKinematic", isKinematic);
    v.Field("interpolation", interpolation);
    v.Field("collisionDetectionMode", collisionDetectionMode);
    v.Field("constraints", constraints);
    v.Field("maxAngularVelocity", maxAngularVelocity);
    v.Field("detectCollisions", detectCollisions);
}

void Rigidbody::OnEnable() {
    if (auto* impl = ImplOf(*this)) {
        impl->AddBody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (auto* impl = ImplOf(*this)) {
        impl->RemoveBody(*this);
    }
}

// Covers a body destroyed without being disabled first. If OnDisable has already run, RemoveBody
// is called again for the same body, so it has to accept one that is already out.
void Rigidbody::OnDestroy() {
    OnDisable();
}

// Forces added since the last step are not included: AddForce collects them in pendingLinear, and
// the Bullet velocity read here does not change until they are applied.
Vector3 Rigidbody::velocity() const {
    return isKinematic ? Vector3::zero : FromBt(state_->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // The kinematic test comes first, so a bad value given to a kinematic body is dropped without
    // a log entry.
    if (isKinematic || !Usable(v, this, "Rigidbody velocity")) {
        return;
    }
    state_->body->setLinearVelocity(ToBt(v));
    Wake(*this, *state_->body);
}

Vector3 Rigidbody::angularVelocity() const {
    return isKinematic ? Vector3::zero : FromBt(state_->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (isKinematic || !Usable(w, this, "Rigidbody angularVelocity")) {
        return;
    }
    state_->body->setAngularVelocity(ToBt(w));
    Wake(*this, *state_->body);
}

Vector3 Rigidbody::position() const {
    if (!state_->registered) {
        return transform()->position();
    }
    // Undoes the centre-of-mass offset that SetPosition multiplies in. With comLocal at (0, 1, 0),
    // no rotation and a Bullet origin of (5, 1, 0), the result is (5, 0, 0).
    return FromBt((state_->body->getWorldTransform() * state_->comLocal.inverse()).getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!state_->registered) {
        return transform()->rotation();
    }
    return FromBt((state_->body->getWorldTransform() * state_->comLocal.inverse()).getRotation());
}

void Rigidbody::SetPosition(const Vector3& p) {
    if (!Usable(p, this, "Rigidbody position")) {
        return;
    }
    if (!state_->registered) {
        transform()->SetPosition(p);
        return;
    }
    // The current rotation is kept and the offset is applied on the right, in body space, so an
    // off-centre body still lands with its object origin exactly on p.
    const btTransform pose = ToBt(p, rotation()) * state_->comLocal;
    state_->body->setWorldTransform(pose);
    // Bullet works out a kinematic body's velocity from the gap between this pose and the world
    // pose. Moving both together keeps a teleport from counting as motion.
    state_->body->setInterpolationWorldTransform(pose);
    Wake(*this, *state_->body);
    // The transform follows at the next step; queries see the body at once.
    state_->moveTarget = true;
    if (auto* impl = ImplOf(*this)) {
        impl->UpdateAabb(*state_->body);
    }
}

void Rigidbody::SetRotation(const Quaternion& q) {
    if (!q.IsFinite()) {
        Debug::LogError("Rigidbody rotation was given a value that is not finite; it is ignored.", this);
        return;
    }
    if (!state_->registered) {
        transform()->SetRotation(q);
        return;
    }
    // The position is read before the pose is replaced, so the body turns about its object origin
    // and not about its centre of mass. The quaternion is brought to unit length so that the pose
    // is a pure rotation.
    const btTransform pose = ToBt(position(), q.normalized()) * state_->comLocal;
    state_->body->setWorldTransform(pose);
    state_->body->setInterpolationWorldTransform(pose);
    Wake(*this, *state_->body);
    state_->moveTarget = true;
    if (auto* impl = ImplOf(*this)) {
        impl->UpdateAabb(*state_->body);
    }
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!Usable(p, this, "Rigidbody.MovePosition")) {
        return;
    }
    if (!state_->registered) {
        transform()->SetPosition(p);
        return;
    }
    // Position and rotation targets have separate flags, so either can be set alone. A second call
    // before the step simply overwrites the stored target.
    state_->hasMovePosition = true;
    state_->movePosition = p;
    if (auto* impl = ImplOf(*this)) {
        impl->List(*state_->body);
    }
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!q.IsFinite()) {
        Debug::LogError("Rigidbody.MoveRotation was given a value that is not finite; it is ignored.", this);
        return;
    }
    if (!state_->registered) {
        transform()->SetRotation(q);
        return;
    }
    state_->hasMoveRotation = true;
    state_->moveRotation = q;
    if (auto* impl = ImplOf(*this)) {
        impl->List(*state_->body);
    }
}

Vector3 Rigidbody::centerOfMass() const {
    return FromBt(state_->comLocal.getOrigin());
}

void Rigidbody::SetCenterOfMass(const Vector3& localPoint) {
    if (!Usable(localPoint, this, "Rigidbody centerOfMass")) {
        return;
    }
    state_->customCenterOfMass = true;
    state_->customCenter = localPoint;
    // Marks the compound for rebuilding, because its child shapes are placed relative to the
    // centre of mass.
    state_->compoundDirty = true;
    if (auto* impl = ImplOf(*this); impl != nullptr && state_->registered) {
        impl->FlagBody(*this);
        impl->Sync(false, 0.0f);
    }
    // Without a sync the new centre shows only after the next step; give it back at once.
    state_->comLocal.setOrigin(ToBt(localPoint));
}

// Runs no sync and leaves comLocal alone, unlike SetCenterOfMass, so centerOfMass() may go on
// giving the old point until the flagged body is brought up to date.
void Rigidbody::ResetCenterOfMass() {
    state_->customCenterOfMass = false;
    state_->compoundDirty = true;
    if (auto* impl = ImplOf(*this); impl != nullptr && state_->registered) {
        impl->FlagBody(*this);
    }
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!state_->registered) {
        return transform()->TransformPoint(centerOfMass());
    }
    return FromBt(state_->body->getCenterOfMassPosition());
}

Vector3 Rigidbody::inertiaTensor() const {
    // Inertia grows linearly with mass, so the stored tensor is rescaled from the mass it was
    // computed for. A value of 0.4 at inertiaMass 1 reads as 1.2 once mass is 3, without waiting
    // for a step.
    return state_->inertia * (std::max(mass, 1e-7f) / state_->inertiaMass);
}

Quaternion Rigidbody::inertiaTensorRotation() const {
    return FromBt(state_->comLocal.getRotation());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic || !Usable(force, this, "Rigidbody.AddForce")) {
        return;
    }
    // Every mode is turned into a velocity change before it is stored, so calls with different
    // modes can share one sum. With mass 2, dt 0.02 and a force of 10, Force adds 0.1 m/s and
    // Impulse adds 5 m/s. A body outside a world assumes a step of 0.02 s.
    const float dt = world() != nullptr ? world()->time().fixedDeltaTime : 0.02f;
    const float m = std::max(mass, 1e-7f);
    switch (mode) {
        case ForceMode::Force:
            state_->pendingLinear += force * (dt / m);
            break;
        case ForceMode::Impulse:
            state_->pendingLinear += force / m;
            break;
        case ForceMode::VelocityChange:
            state_->pendingLinear += force;
            break;
        case ForceMode::Acceleration:
            state_->pendingLinear += force * dt;
            break;
    }
    Wake(*this, *state_->body);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic || !Usable(torque, this, "Rigidbody.AddTorque")) {
        return;
    }
    const float dt = world() != nullptr ? world()->time().fixedDeltaTime : 0.02f;
    btVector3 change = ToBt(torque);
    if (mode == ForceMode::Force || mode == ForceMode::Impulse) {
        // Without inverse mass the body cannot be turned by a torque, so the call ends before
        // anything is stored or woken.
        if (state_->body->getInvMass() == 0.0f) {
            return;
        }
        // The world-space inverse inertia depends on the orientation, and setting a pose does not
        // refresh it. Without this, a torque added right after SetRotation would use the old axes.
        // With inverse inertia 0.5 about the axis, a torque of 4 in Force mode at dt 0.02 stores
        // 0.04 rad/s.
        state_->body->updateInertiaTensor();
        change = state_->body->getInvInertiaTensorWorld() * change;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        change *= dt;
    }
    state_->pendingAngular += FromBt(change);
    Wake(*this, *state_->body);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    // Both values are tested before either part is applied; otherwise a bad position would leave
    // the push stored without its torque.
    if (isKinematic || !Usable(force, this, "Rigidbody.AddForceAtPosition") ||
        !Usable(position, this, "Rigidbody.AddForceAtPosition")) {
        return;
    }
    AddForce(force, mode);
    const Vector3 r = position - worldCenterOfMass();
    AddTorque(Vector3::Cross(r, force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (isKinematic || !std::isfinite(explosionForce) ||
        !Usable(explosionPosition, this, "AddExplosionForce")) {
        return;
    }
    const Vector3 com = worldCenterOfMass();
    // Distance is measured from the true explosion point; upwardsModifier shifts only the
    // direction below. With radius 10, distance 4 and force 500, the scale is 0.6 and the push is
    // 300.
    const float d = Vector3::Distance(com, explosionPosition);
    float scale = 1.0f;
    if (explosionRadius > 0.0f) {
        if (d > explosionRadius) {
            return;
        }
        scale = 1.0f - d / explosionRadius;
    }
    const Vector3 from = explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f);
    const Vector3 direction = (com - from).normalized();
    AddForce(direction * (explosionForce * scale), mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (isKinematic) {
        return Vector3::zero;
    }
    // Bullet expects the point relative to the centre of mass and returns v + w x r. At rest but
    // spinning at (0, 0, 2), a point at r = (1, 0, 0) moves at (0, 2, 0).
    return FromBt(
        state_->body->getVelocityInLocalPoint(ToBt(worldPoint) - state_->body->getCenterOfMassPosition()));
}

Vector3 Rigidbody::ClosestPointOnBounds(const Vector3& position) const {
    auto* impl = ImplOf(*this);
    if (impl == nullptr || state_->children.empty()) {
        return this->position();
    }
    impl->Sync(false, 0.0f);
    // Starts from the first collider's box, since starting from a default box could pull in space
    // that no collider covers.
    Bounds all = impl->queries().ColliderBounds(*state_->children.front());
    for (const Collider* child : state_->children) {
        all.Encapsulate(impl->queries().ColliderBounds(*child));
    }
    return all.ClosestPoint(position);
}

bool Rigidbody::SweepTest(const Vector3& direction, RaycastHit& hit, float maxDistance,
                          QueryTriggerInteraction queryTriggerInteraction) {
    auto* impl = ImplOf(*this);
    if (impl == nullptr || state_->children.empty() || !Usable(direction, this, "Rigidbody.SweepTest")) {
        return false;
    }
    impl->Sync(false, 0.0f);
    detail::QueryFilter filter;
    filter.triggers = queryTriggerInteraction;
    filter.excludeBody = this;
    bool found = false;
    for (Collider* child : state_->children) {
        // Bullet can sweep only convex shapes, so triangle-mesh colliders are passed over, as are
        // colliders that have no shape.
        const auto* convex = dynamic_cast<const btConvexShape*>(PhysicsImpl::State(*child).shape.get());
        if (convex == nullptr) {
            continue;
        }
        // The list is shared through impl, so it is emptied for each collider; a leftover hit must
        // not be taken for this one's.
        impl->scratchHits.clear();
        impl->queries().SweepAll(*convex, impl->SimulatedPose(*child), direction, maxDistance, filter,
                                 impl->scratchHits, true);
        // Testing found first means the caller's initial hit.distance is not read. If the
        // colliders hit at 3.0 and then 1.5, the second replaces the first; on a tie the earlier
        // one stays. When nothing is hit, hit is left untouched.
        if (!impl->scratchHits.empty() && (!found || impl->scratchHits.front().distance < hit.distance)) {
            hit = impl->scratchHits.front();
            found = true;
        }
    }
    return found;
}

void Rigidbody::Sleep() {
    if (isKinematic) {
        return;
    }
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
    // The forced call is needed because setActivationState does nothing on a body whose
    // deactivation is disabled. The velocities are cleared first so that the body does not resume
    // its old motion on waking.
    state_->body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!isKinematic) {
        Wake(*this, *state_->body);
    }
}

bool Rigidbody::IsSleeping() const {
    // A body that Bullet merely wants to deactivate still counts as awake.
    return !isKinematic && state_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
