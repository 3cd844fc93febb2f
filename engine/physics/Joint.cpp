/*
 * Turns joint components into Bullet 6-DOF constraints, or into plain impulses for the spring
 * kind, and breaks those that are overloaded. Enabling a joint merely registers it; ApplyJoints
 * builds it once its bodies are registered, then pushes its settings into the constraint on each
 * call. CheckBreaks reads the solver's feedback afterwards, stores the last force and torque and
 * removes joints past their limits. JointState links these steps: it owns the constraint,
 * remembers the rest rotation and flags stale frames, while each held body lists its joints so
 * they can be dropped with it.
 */
#include "engine/physics/Joint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

namespace engine {

using detail::FromBt;
using detail::ImplOf;
using detail::PhysicsImpl;
using detail::ToBt;

namespace {

// The joint frame (X = axis, Y = secondary axis) as a rotation in the object's frame.
Quaternion JointFrameRotation(const Vector3& axis, const Vector3& secondary) {
    // A zero axis falls back to right, so the frame is defined whatever the fields hold.
    Vector3 x = axis.normalized();
    if (x == Vector3::zero) {
        x = Vector3::right;
    }
    // Removing the part of the secondary axis that lies along x makes y perpendicular; a secondary
    // axis that is zero or parallel to x leaves nothing and needs the fallback.
    Vector3 y = Vector3::ProjectOnPlane(secondary, x).normalized();
    if (y == Vector3::zero) {
        // Up serves unless x is itself nearly vertical. For x = (0, 1, 0), up would project to
        // zero, so forward is used and y becomes (0, 0, 1).
        y = std::fabs(x.y) < 0.9f ? Vector3::ProjectOnPlane(Vector3::up, x).normalized()
                                  : Vector3::ProjectOnPlane(Vector3::forward, x).normalized();
    }
    const Vector3 z = Vector3::Cross(x, y);
    // btMatrix3x3 takes its elements row by row, so this order puts x, y and z in the columns.
    const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    basis.getRotation(q);
    return FromBt(q);
}

float Radians(float degrees) {
    return degrees * Math::Deg2Rad;
}

}  // namespace

void JointLimits::VisitFields(FieldVisitor& v) {
    v.Field("min", min);
    v.Field("max", max);
    v.Field("bounciness", bounciness);
    v.Field("bounceMinVelocity", bounceMinVelocity);
    v.Field("contactDistance", contactDistance);
}

void JointSpring::VisitFields(FieldVisitor& v) {
    v.Field("spring", spring);
    v.Field("damper", damper);
    v.Field("targetPosition", targetPosition);
}

void JointMotor::VisitFields(FieldVisitor& v) {
    v.Field("targetVelocity", targetVelocity);
    v.Field("force", force);
    v.Field("freeSpin", freeSpin);
}

void JointDrive::VisitFields(FieldVisitor& v) {
    v.Field("positionSpring", positionSpring);
    v.Field("positionDamper", positionDamper);
    v.Field("maximumForce", maximumForce);
}

void SoftJointLimit::VisitFields(FieldVisitor& v) {
    v.Field("limit", limit);
    v.Field("bounciness", bounciness);
    v.Field("contactDistance", contactDistance);
}

void SoftJointLimitSpring::VisitFields(FieldVisitor& v) {
    v.Field("spring", spring);
    v.Field("damper", damper);
}

Joint::Joint(JointKind kind) : kind_(kind), state_(PhysicsImpl::MakeJointState()) {}
Joint::~Joint() = default;

void Joint::AddRequiredComponents(GameObject& object) {
    if (object.GetComponent<Rigidbody>() == nullptr) {
        Debug::LogWarning(
            "'" + object.name() + "' has a joint but no Rigidbody; a dynamic Rigidbody was added.", &object);
        object.AddComponent<Rigidbody>();
    }
}

// The visitor gets the anchors and connected body as members, not through their setters, so
// nothing here marks frames dirty or recomputes the connected anchor.
void Joint::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("connectedBody", connectedBody_);
    v.Field("anchor", anchor_);
    v.Field("connectedAnchor", connectedAnchor_);
    v.Field("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
    v.Field("axis", axis);
    v.Field("secondaryAxis", secondaryAxis);
    v.Field("breakForce", breakForce);
    v.Field("breakTorque", breakTorque);
    v.Field("enableCollision", enableCollision);
    v.Field("enablePreprocessing", enablePreprocessing);
    v.Field("massScale", massScale);
    v.Field("connectedMassScale", connectedMassScale);
}

void Joint::Awake() {
    if (autoConfigureConnectedAnchor_) {
        RecomputeConnectedAnchor();
    }
}

void Joint::OnEnable() {
    if (auto* impl = ImplOf(*this)) {
        impl->AddJoint(*this);
    }
}

void Joint::OnDisable() {
    if (auto* impl = ImplOf(*this)) {
        impl->RemoveJoint(*this);
    }
}

// Repeating the removal after an earlier OnDisable does nothing, since RemoveJoint returns for a
// joint that is not registered.
void Joint::OnDestroy() {
    OnDisable();
}

// Defers the work: the next ApplyJoints calls BuildJoint, which gives the existing constraint new
// frames and keeps the captured rest rotation.
void Joint::MarkDirty() {
    state_->framesDirty = true;
}

// Places the connected anchor where the joint's own anchor is now. It is in the connected body's
// local space, or in world space when there is no body, and BuildJoint and ApplyJoints read it the
// same way.
void Joint::RecomputeConnectedAnchor() {
    const Vector3 world = transform()->TransformPoint(anchor_);
    Rigidbody* body = connectedBody_.Get();
    connectedAnchor_ = body != nullptr ? body->transform()->InverseTransformPoint(world) : world;
}

Rigidbody* Joint::connectedBody() const {
    return connectedBody_.Get();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    // The old rest rotation was relative to the previous body, so the next build must capture a
    // new one.
    state_->restCaptured = false;
    if (autoConfigureConnectedAnchor_) {
        RecomputeConnectedAnchor();
    }
    if (auto* impl = ImplOf(*this); impl != nullptr && state_->registered) {
        // A constraint cannot change bodies, so the joint is dropped and registered again. It gets
        // a new order number, and ApplyJoints builds it against the new body.
        impl->RemoveJoint(*this);
        impl->AddJoint(*this);
    }
}

void Joint::SetAnchor(const Vector3& anchor) {
    anchor_ = anchor;
    if (autoConfigureConnectedAnchor_) {
        RecomputeConnectedAnchor();
    }
    MarkDirty();
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
    connectedAnchor_ = anchor;
    MarkDirty();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    // Switching this off keeps the last computed anchor, so no frames need rebuilding.
    autoConfigureConnectedAnchor_ = automatic;
    if (automatic) {
        RecomputeConnectedAnchor();
        MarkDirty();
    }
}

// CheckBreaks updates this and the torque for joints that have a constraint; spring joints have
// none, so their solver values are not recorded.
Vector3 Joint::currentForce() const {
    return state_->lastForce;
}
Vector3 Joint::currentTorque() const {
    return state_->lastTorque;
}

namespace detail {

JointState& PhysicsImpl::State(Joint& j) {
    return *j.state_;
}

std::unique_ptr<JointState> PhysicsImpl::MakeJointState() {
    return std::make_unique<JointState>();
}

void PhysicsImpl::AddJoint(Joint& joint) {
    JointState& state = State(joint);
    if (state.registered) {
        return;
    }
    // No constraint is made yet, because the bodies may not be registered; ApplyJoints keeps
    // trying until BuildJoint succeeds.
    state.registered = true;
    state.order = nextOrder_++;
    joints_.Add(state.order, &joint);
}

void PhysicsImpl::RemoveJoint(Joint& joint) {
    JointState& state = State(joint);
    if (!state.registered) {
        return;
    }
    DropJoint(joint);
    state.registered = false;
    joints_.Remove(state.order);
}

namespace {

// The body a joint holds, for the body's list of its joints.
Rigidbody* BodyOf(const btRigidBody* rb) {
    const ObjectTag* tag = TagOf(rb);
    return tag != nullptr ? tag->body : nullptr;
}

}  // namespace

// Lists the joint with its bodies so that DropJointsOf can find it. bodyA and bodyB must be set
// first, and DropJoint must undo the entries because the list holds raw pointers.
void PhysicsImpl::HoldJoint(Joint& joint) {
    JointState& state = State(joint);
    for (const btRigidBody* rb : {state.bodyA, state.bodyB}) {
        if (Rigidbody* body = BodyOf(rb)) {
            State(*body).joints.push_back(&joint);
        }
        // When both ends are the same body, one entry is enough.
        if (state.bodyA == state.bodyB) {
            break;
        }
    }
}

// Undoes a build but leaves the registration and rest rotation alone, so a joint that is still
// registered is rebuilt by the next ApplyJoints in its original rest pose.
void PhysicsImpl::DropJoint(Joint& joint) {
    JointState& state = State(joint);
    if (state.constraint != nullptr) {
        // The Bullet world keeps a raw pointer to the constraint, so it has to be taken out before
        // the constraint is freed.
        dynamics_.removeConstraint(state.constraint.get());
        state.constraint.reset();
    }
    for (const btRigidBody* rb : {state.bodyA, state.bodyB}) {
        if (Rigidbody* body = BodyOf(rb)) {
            std::erase(State(*body).joints, &joint);
        }
    }
    state.bodyA = state.bodyB = nullptr;
}

void PhysicsImpl::DropJointsOf(Rigidbody& body) {
    // A copy: dropping edits the list.
    for (Joint* joint : std::vector<Joint*>(State(body).joints)) {
        DropJoint(*joint);
    }
}

void PhysicsImpl::BuildJoint(Joint& joint) {
    JointState& state = State(joint);
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    // Returning early leaves the joint unbuilt or its frames dirty, so ApplyJoints tries again on
    // its next call.
    if (own == nullptr || !State(*own).registered) {
        return;
    }
    Rigidbody* other = joint.connectedBody();
    if (other != nullptr && !State(*other).registered) {
        return;
    }
    const Transform& ownTransform = *own->transform();
    const Quaternion frameLocal = JointFrameRotation(joint.axis, joint.secondaryAxis);
    const Quaternion frameWorld = ownTransform.rotation() * frameLocal;
    // Captured once, so a rebuild after the bodies have moved does not redefine the rest pose. For
    // turns about one shared axis, a joint frame at 90 degrees and a connected body at 30 store
    // 60; if that body later turns to 50, frame B stands at 110.
    if (!state.restCaptured) {
        state.restRotation =
            other != nullptr ? Quaternion::Inverse(other->transform()->rotation()) * frameWorld : frameWorld;
        state.restCaptured = true;
    }
    // Frames in each body's centre-of-mass frame.
    const btTransform anchorWorldA(ToBt(frameWorld), ToBt(ownTransform.TransformPoint(joint.anchor())));
    const btTransform frameA = State(*own).body->getWorldTransform().inverse() * anchorWorldA;
    btTransform frameB;
    if (other != nullptr) {
        const Transform& otherTransform = *other->transform();
        const btTransform anchorWorldB(ToBt(otherTransform.rotation() * state.restRotation),
                                       ToBt(otherTransform.TransformPoint(joint.connectedAnchor())));
        frameB = State(*other).body->getWorldTransform().inverse() * anchorWorldB;
    } else {
        // Bullet's fixed body sits at the world origin, so world coordinates serve directly as
        // frame B.
        frameB = btTransform(ToBt(state.restRotation), ToBt(joint.connectedAnchor()));
    }
    state.framesDirty = false;
    // Spring joints get no constraint. A set bodyA marks them as built, and the frames go unused
    // because ApplyJoints reads the anchors afresh.
    if (joint.jointKind() == JointKind::Spring) {
        if (state.bodyA == nullptr) {
            state.bodyA = State(*own).body.get();
            state.bodyB = other != nullptr ? State(*other).body.get() : nullptr;
            HoldJoint(joint);
        }
        return;
    }
    // Swapping the frames in place keeps the constraint in the world and avoids listing the joint
    // with its bodies twice.
    if (state.constraint != nullptr) {
        state.constraint->setFrames(frameA, frameB);
        return;
    }
    btRigidBody& a = *State(*own).body;
    if (other != nullptr) {
        state.constraint =
            std::make_unique<btGeneric6DofSpring2Constraint>(a, *State(*other).body, frameA, frameB);
        state.bodyB = State(*other).body.get();
    } else {
        state.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
            a, btTypedConstraint::getFixedBody(), frameA, frameB);
        state.bodyB = nullptr;
    }
    state.bodyA = &a;
    HoldJoint(joint);
    // The solver writes the applied force and torque into the joint state, where CheckBreaks reads
    // them.
    state.constraint->setJointFeedback(&state.feedback);
    state.constraint->enableFeedback(true);
    // Bullet's flag means the opposite, to disable collisions between the linked bodies, hence the
    // negation. It is read here alone, so a later change of enableCollision waits for a new
    // constraint.
    dynamics_.addConstraint(state.constraint.get(), !joint.enableCollision);
}

namespace {

void SetAxis(btGeneric6DofSpring2Constraint& c, int axis, ConfigurableJointMotion motion, float lo,
             float hi) {
    if (motion == ConfigurableJointMotion::Locked) {
        c.setLimit(axis, 0.0f, 0.0f);
    } else if (motion == ConfigurableJointMotion::Limited) {
        c.setLimit(axis, lo, hi);
    } else {
        // Bullet treats a lower limit above the upper one as a free axis; equal limits lock it.
        c.setLimit(axis, 1.0f, -1.0f);
    }
}

void SetSpring(btGeneric6DofSpring2Constraint& c, int axis, float stiffness, float damping, float target) {
    // Damping alone also turns the spring on, so a drive can resist motion without pulling toward
    // a target.
    const bool on = stiffness > 0.0f || damping > 0.0f;
    c.enableSpring(axis, on);
    if (on) {
        c.setStiffness(axis, stiffness);
        c.setDamping(axis, damping);
        c.setEquilibriumPoint(axis, target);
    }
}

}  // namespace

// Needs a built constraint. As it runs on every ApplyJoints, edits to limits, springs and motors
// take effect without MarkDirty. Axes 0 to 2 are linear X, Y, Z and 3 to 5 angular X, Y, Z, in
// radians.
void PhysicsImpl::ConfigureJoint(Joint& joint) {
    btGeneric6DofSpring2Constraint& c = *State(joint).constraint;
    switch (joint.jointKind()) {
        case JointKind::Fixed:
            for (int i = 0; i < 6; ++i) {
                c.setLimit(i, 0.0f, 0.0f);
            }
            break;
        case JointKind::Hinge: {
            const auto& hinge = static_cast<const HingeJoint&>(joint);
            for (int i = 0; i < 3; ++i) {
                c.setLimit(i, 0.0f, 0.0f);
            }
            c.setLimit(4, 0.0f, 0.0f);
            c.setLimit(5, 0.0f, 0.0f);
            if (hinge.useLimits) {
                // Axis 3 is the turn about the hinge axis. Limits of -90 and 45 degrees become
                // about -1.571 and 0.785 radians.
                c.setLimit(3, Radians(hinge.limits.min), Radians(hinge.limits.max));
                c.setBounce(3, hinge.limits.bounciness);
            } else {
                c.setLimit(3, 1.0f, -1.0f);
            }
            if (hinge.useSpring) {
                SetSpring(c, 3, hinge.spring.spring, hinge.spring.damper,
                          Radians(hinge.spring.targetPosition));
            } else {
                // The constraint outlives the step, so a spring enabled earlier has to be switched
                // off explicitly.
                c.enableSpring(3, false);
            }
            c.enableMotor(3, hinge.useMotor);
            if (hinge.useMotor) {
                c.setTargetVelocity(3, Radians(hinge.motor.targetVelocity));
                c.setMaxMotorForce(3, hinge.motor.force);
            }
            break;
        }
        case JointKind::Configurable: {
            const auto& cj = static_cast<const ConfigurableJoint&>(joint);
            // The limit is a half-range: 0.5 lets each limited axis slide from -0.5 to 0.5.
            // Angular Y and Z are symmetric too, while angular X has separate low and high ends.
            const float l = cj.linearLimit.limit;
            SetAxis(c, 0, cj.xMotion, -l, l);
            SetAxis(c, 1, cj.yMotion, -l, l);
            SetAxis(c, 2, cj.zMotion, -l, l);
            SetAxis(c, 3, cj.angularXMotion, Radians(cj.lowAngularXLimit.limit),
                    Radians(cj.highAngularXLimit.limit));
            SetAxis(c, 4, cj.angularYMotion, -Radians(cj.angularYLimit.limit),
                    Radians(cj.angularYLimit.limit));
            SetAxis(c, 5, cj.angularZMotion, -Radians(cj.angularZLimit.limit),
                    Radians(cj.angularZLimit.limit));
            SetSpring(c, 0, cj.xDrive.positionSpring, cj.xDrive.positionDamper, cj.targetPosition.x);
            SetSpring(c, 1, cj.yDrive.positionSpring, cj.yDrive.positionDamper, cj.targetPosition.y);
            SetSpring(c, 2, cj.zDrive.positionSpring, cj.zDrive.positionDamper, cj.targetPosition.z);
            btScalar ex = 0;
            btScalar ey = 0;
            btScalar ez = 0;
            // getEulerZYX returns the Z angle first, so the arguments run in reverse to land in
            // their own variables.
            btMatrix3x3(ToBt(cj.targetRotation)).getEulerZYX(ez, ey, ex);
            // Slerp mode uses one drive for all three angular axes; otherwise X has its own and Y
            // and Z share one.
            const bool slerp = cj.rotationDriveMode == RotationDriveMode::Slerp;
            const JointDrive& dx = slerp ? cj.slerpDrive : cj.angularXDrive;
            const JointDrive& dyz = slerp ? cj.slerpDrive : cj.angularYZDrive;
            SetSpring(c, 3, dx.positionSpring, dx.positionDamper, ex);
            SetSpring(c, 4, dyz.positionSpring, dyz.positionDamper, ey);
            SetSpring(c, 5, dyz.positionSpring, dyz.positionDamper, ez);
            break;
        }
        case JointKind::Spring:
            break;
    }
}

void PhysicsImpl::ApplyJoints(float dt) {
    for (Joint* joint : joints_) {
        JointState& state = State(*joint);
        const bool built =
            state.constraint != nullptr || (joint->jointKind() == JointKind::Spring && state.bodyA);
        if (!built || state.framesDirty) {
            BuildJoint(*joint);
        }
        // Still null for spring joints and for joints whose bodies were not ready in BuildJoint.
        if (state.constraint != nullptr) {
            ConfigureJoint(*joint);
            state.constraint->setEnabled(true);
        }
        if (joint->jointKind() != JointKind::Spring || state.bodyA == nullptr) {
            continue;
        }
        // A distance spring: only the stretch beyond the allowed range pulls.
        const auto& spring = static_cast<const SpringJoint&>(*joint);
        Rigidbody* other = joint->connectedBody();
        const Vector3 pa = joint->transform()->TransformPoint(joint->anchor());
        const Vector3 pb = other != nullptr ? other->transform()->TransformPoint(joint->connectedAnchor())
                                            : joint->connectedAnchor();
        const Vector3 delta = pb - pa;
        const float distance = delta.magnitude();
        // With the anchors together there is no direction to divide out, so no force is applied,
        // even when minDistance is above zero.
        if (distance < 1e-6f) {
            continue;
        }
        const Vector3 direction = delta / distance;
        float stretch = 0.0f;
        // Tolerance decides when the spring engages, but stretch is measured from the limit
        // itself. With maxDistance 2 and tolerance 0.1, a distance of 2.05 gives 0 and 2.2 gives
        // 0.2. Below the minimum the stretch is negative and pushes the bodies apart.
        if (distance > spring.maxDistance + spring.tolerance) {
            stretch = distance - spring.maxDistance;
        } else if (distance < spring.minDistance - spring.tolerance) {
            stretch = distance - spring.minDistance;
        }
        btRigidBody& a = *state.bodyA;
        // Bullet takes the point as an offset from the centre of mass in world axes, both for the
        // velocity and for the impulse.
        const btVector3 ra = ToBt(pa) - a.getCenterOfMassPosition();
        Vector3 relative = FromBt(a.getVelocityInLocalPoint(ra));
        btVector3 rb(0, 0, 0);
        if (state.bodyB != nullptr) {
            rb = ToBt(pb) - state.bodyB->getCenterOfMassPosition();
            relative -= FromBt(state.bodyB->getVelocityInLocalPoint(rb));
        }
        const float approach = Vector3::Dot(relative, direction);
        // Damping acts only while the spring is stretched or squeezed. With spring 100, stretch
        // 0.2, damper 5 and the anchors closing at 1, the force is 20 - 5 = 15; over a dt of 0.02
        // that is an impulse of 0.3.
        const float force =
            spring.spring * stretch - spring.damper * approach * (stretch != 0.0f ? 1.0f : 0.0f);
        // Leaving here also lets resting bodies stay asleep.
        if (force == 0.0f) {
            continue;
        }
        const btVector3 impulse = ToBt(direction * (force * dt));
        // applyImpulse does not activate a sleeping body, so it is woken first.
        Wake(a);
        a.applyImpulse(impulse, ra);
        if (state.bodyB != nullptr) {
            Wake(*state.bodyB);
            state.bodyB->applyImpulse(-impulse, rb);
        }
    }
}

void PhysicsImpl::CheckBreaks() {
    // By slot: a break callback may remove joints or add new ones.
    for (size_t i = 0; i < joints_.Slots(); ++i) {
        if (joints_.At(i) == nullptr) {
            continue;
        }
        Joint& joint = *joints_.At(i);
        JointState& state = State(joint);
        if (state.constraint == nullptr) {
            continue;
        }
        state.lastForce = FromBt(state.feedback.m_appliedForceBodyA);
        state.lastTorque = FromBt(state.feedback.m_appliedTorqueBodyA);
        const float force = state.lastForce.magnitude();
        const float torque = state.lastTorque.magnitude();
        // A load equal to its limit holds, and an infinite limit can't be exceeded.
        if (!(force > joint.breakForce) && !(torque > joint.breakTorque)) {
            continue;
        }
        // If both limits are passed, the callbacks receive breakForce.
        const float threshold = force > joint.breakForce ? joint.breakForce : joint.breakTorque;
        // Dropped before the callbacks, so they already see the bodies released.
        DropJoint(joint);
        // A callback may destroy the joint, so it is reached through the Ref afterwards and not
        // through the reference above.
        Ref<Joint> ref(&joint);
        GameObject& object = *joint.gameObject();
        const auto& components = object.components();
        // Indexing with a fresh size on each pass tolerates callbacks that add components to the
        // object.
        for (size_t c = 0; c < components.size(); ++c) {
            auto* behaviour = dynamic_cast<Behaviour*>(components[c].get());
            if (behaviour != nullptr && behaviour->isActiveAndEnabled()) {
                behaviour->OnJointBreak(threshold);
            }
        }
        if (Joint* live = ref.Get()) {
            Destroy(live);
            // The component stays until the end of the frame; it must not rebuild meanwhile.
            RemoveJoint(*live);
        }
    }
}

}  // namespace detail
}  // namespace engine
