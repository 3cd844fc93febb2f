#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::FromBt;
using detail::ObjectTag;
using detail::PhysicsImpl;
using detail::TagOf;
using detail::ToBt;

namespace {

constexpr int cSlideIterations = 4;
constexpr int cDepenetrationIterations = 4;

}  // namespace

CharacterController* ControllerColliderHit::controller() const {
    return controllerRef.Get();
}
Collider* ControllerColliderHit::collider() const {
    return colliderRef.Get();
}

Rigidbody* ControllerColliderHit::rigidbody() const {
    Collider* c = collider();
    return c != nullptr ? c->attachedRigidbody() : nullptr;
}

GameObject* ControllerColliderHit::gameObject() const {
    Collider* c = collider();
    return c != nullptr ? c->gameObject() : nullptr;
}

Transform* ControllerColliderHit::transform() const {
    Collider* c = collider();
    return c != nullptr ? c->transform() : nullptr;
}

void CharacterController::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("height", height);
    v.Field("radius", radius);
    v.Field("center", center);
    v.Field("slopeLimit", slopeLimit);
    v.Field("stepOffset", stepOffset);
    v.Field("skinWidth", skinWidth);
    v.Field("minMoveDistance", minMoveDistance);
    v.Field("detectCollisions", detectCollisions);
}

namespace detail {

void PhysicsImpl::PlaceController(CharacterController& controller) {
    if (State(controller).placement == Placement::Own) {
        PlaceOwnObject(controller);
        RecordPose(State(controller), *controller.transform());
    }
}

}  // namespace detail

namespace {

// The deepest overlap of the capsule at a place, and the push that takes it out of it.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
    const detail::PhysicsQueries* queries = nullptr;
    detail::QueryFilter filter;
    const btCollisionObject* query = nullptr;
    float clearance = 0.0f;
    Vector3 push;
    float deepest = 0.0f;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ContactResultCallback::needsCollision(proxy) &&
               queries->MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool queryIsA = w0->getCollisionObject() == query;
        const btCollisionObjectWrapper* other = queryIsA ? w1 : w0;
        ObjectTag* tag = TagOf(other->getCollisionObject());
        if (tag == nullptr) {
            return 0;
        }
        Collider* collider = tag->ColliderAt(queryIsA ? index1 : index0);
        // Closer than the skin counts as inside: the controller keeps that much clear.
        const float depth = cp.getDistance() - clearance;
        if (collider == nullptr || !queries->Accepts(*collider, filter) || depth >= -1e-4f) {
            return 0;
        }
        if (depth < deepest) {
            deepest = depth;
            const Vector3 normal = FromBt(cp.m_normalWorldOnB);
            push = (queryIsA ? normal : -normal) * -depth;
        }
        return 0;
    }
};

// The state of one Move, and its steps in the order Move takes them.
struct MoveContext {
    PhysicsImpl& impl;
    CharacterController& controller;
    const btConvexShape& shape;
    float skin;
    float slopeCos;
    // The whole motion Move was given.
    Vector3 requested;
    Vector3 moveDirection;
    float moveLength;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerColliderHit>& hits;

    // Sweeps by `motion`, stops skin short of what it meets; returns the normal of a hit, or zero.
    Vector3 Sweep(Vector3& position, const Vector3& motion, detail::SweepHit* outHit = nullptr) {
        const float length = motion.magnitude();
        if (length <= 0.0f) {
            return Vector3::zero;
        }
        const Vector3 direction = motion / length;
        detail::SweepHit hit;
        if (!impl.queries().SweepController(controller, shape, position,
                                            position + direction * (length + skin), hit)) {
            position += motion;
            return Vector3::zero;
        }
        const float travel = std::clamp(hit.fraction * (length + skin) - skin, 0.0f, length);
        position += direction * travel;
        Record(hit);
        if (outHit != nullptr) {
            *outHit = hit;
        }
        return hit.normal;
    }

    void Record(const detail::SweepHit& hit) {
        ControllerColliderHit record;
        record.controllerRef = &controller;
        record.colliderRef = hit.collider;
        record.point = hit.point;
        record.normal = hit.normal;
        record.moveDirection = moveDirection;
        record.moveLength = moveLength;
        hits.push_back(record);
    }

    bool Walkable(const Vector3& normal) const { return normal.y >= slopeCos; }

    // A capsule that starts inside geometry (a height change, a teleport into the floor) would
    // sweep through it unhindered: push it out along the deepest contact, a few times over.
    Vector3 Depenetrate(Vector3 position) {
        for (int i = 0; i < cDepenetrationIterations; ++i) {
            DeepestContact contacts;
            btCollisionObject query;
            query.setCollisionShape(const_cast<btConvexShape*>(&shape));
            query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
            contacts.queries = &impl.queries();
            contacts.filter = detail::PhysicsQueries::ControllerFilter(controller);
            contacts.query = &query;
            contacts.clearance = skin;
            contacts.m_closestDistanceThreshold = skin;
            impl.queries().ContactTest(query, contacts);
            if (contacts.deepest >= 0.0f) {
                break;
            }
            position += contacts.push;
        }
        return position;
    }

    // Rises by `step` (and any upward motion) before walking, so a ledge up to the step offset is
    // walked over instead of stopping the move. Returns how far the rise went beyond the motion's own.
    float StepUp(Vector3& at, float step) {
        const Vector3 base = at;
        if (step > 0.0f || requested.y > 0.0f) {
            const Vector3 normal = Sweep(at, Vector3(0.0f, step + std::max(0.0f, requested.y), 0.0f));
            if (normal != Vector3::zero) {
                flags = flags | CollisionFlags::Above;
            }
        }
        return at.y - base.y - std::max(0.0f, requested.y);
    }

    // Collide and slide, so a move into a surface keeps what of it runs along the surface; steep
    // surfaces act as walls.
    void Slide(Vector3& position, Vector3 motion, bool horizontal) {
        for (int i = 0; i < cSlideIterations && motion.sqrMagnitude() > 1e-14f; ++i) {
            const Vector3 before = position;
            const Vector3 normal = Sweep(position, motion);
            if (normal == Vector3::zero) {
                return;
            }
            if (normal.y < -0.5f) {
                flags = flags | CollisionFlags::Above;
            } else if (Walkable(normal) && !horizontal) {
                flags = flags | CollisionFlags::Below;
            } else {
                flags = flags | CollisionFlags::Sides;
            }
            Vector3 plane = normal;
            if (horizontal && !Walkable(normal)) {
                plane = Vector3(normal.x, 0.0f, normal.z).normalized();
                if (plane == Vector3::zero) {
                    return;
                }
            }
            const Vector3 left = motion - (position - before);
            motion = Vector3::ProjectOnPlane(left, plane);
            if (horizontal && !Walkable(normal)) {
                motion.y = 0.0f;
            }
        }
    }

    // Comes back down by what the step up rose (and any downward motion), so the controller keeps
    // to the ground on its way down steps and slopes and knows it stands; a surface too steep to
    // stand on is slid down instead. `ground` is what it landed on.
    void StepDown(Vector3& at, float down, detail::SweepHit& ground) {
        if (down > 0.0f) {
            ground = detail::SweepHit{};
            const Vector3 normal = Sweep(at, Vector3(0.0f, -down, 0.0f), &ground);
            if (normal != Vector3::zero) {
                if (Walkable(normal)) {
                    flags = flags | CollisionFlags::Below;
                } else {
                    // Too steep to stand on: slide down it.
                    flags = flags | CollisionFlags::Sides;
                    const Vector3 before = at;
                    Slide(at, Vector3::ProjectOnPlane(Vector3(0.0f, -down, 0.0f) - (at - before), normal),
                          false);
                }
            }
        }
    }

    // One try at the whole motion from `at`: up by `step`, across, back down.
    void Walk(float step, Vector3& at, detail::SweepHit& ground) {
        const float raised = StepUp(at, step);
        Slide(at, Vector3(requested.x, 0.0f, requested.z), true);
        StepDown(at, std::max(0.0f, std::min(raised, step)) + std::max(0.0f, -requested.y), ground);
    }
};

}  // namespace

CollisionFlags CharacterController::Move(const Vector3& motion) {
    World* host = world();
    if (!isActiveAndEnabled() || host == nullptr) {
        return CollisionFlags::None;
    }
    if (!motion.IsFinite()) {
        Debug::LogError("CharacterController.Move was given a motion that is not finite; it is ignored.",
                        this);
        return CollisionFlags::None;
    }
    if (minMoveDistance > 0.0f && motion.magnitude() < minMoveDistance) {
        return CollisionFlags::None;
    }
    PhysicsImpl& impl = host->GetSystem<PhysicsWorld>().impl();
    impl.Sync(false, 0.0f);
    detail::ColliderState& state = PhysicsImpl::State(*this);
    Transform& t = *transform();
    const Vector3 offset = Vector3::Scale(center, t.lossyScale());
    const Vector3 start = t.position() + offset;
    const auto* shape = dynamic_cast<const btConvexShape*>(state.shape.get());
    if (shape == nullptr) {
        t.SetPosition(t.position() + motion);
        collisionFlags_ = CollisionFlags::None;
        return collisionFlags_;
    }
    // Reuse the hit list; a Move made from a hit handler gets its own.
    std::vector<ControllerColliderHit> nested;
    std::vector<ControllerColliderHit>& hits = deliveringHits_ ? nested : hits_;
    hits.clear();
    MoveContext move{impl,
                     *this,
                     *shape,
                     std::max(0.0f, skinWidth),
                     std::cos(Math::Clamp(slopeLimit, 0.0f, 90.0f) * Math::Deg2Rad),
                     motion,
                     motion.normalized(),
                     motion.magnitude(),
                     CollisionFlags::None,
                     hits};

    Vector3 position = move.Depenetrate(start);

    const bool walking = Vector3(motion.x, 0.0f, motion.z).sqrMagnitude() > 0.0f;
    const float stepUp = walking && motion.y <= 0.0f ? std::max(0.0f, stepOffset) : 0.0f;
    const Vector3 settled = position;
    detail::SweepHit ground;
    move.Walk(stepUp, position, ground);
    // A step that lands on a surface too steep to stand on, or higher than allowed, is not taken.
    const bool landed = ground.collider != nullptr;
    if (stepUp > 0.0f && landed &&
        (!move.Walkable(ground.normal) || position.y - settled.y > stepUp + 1e-4f)) {
        position = settled;
        move.flags = CollisionFlags::None;
        hits.clear();
        move.Walk(0.0f, position, ground);
    }

    t.SetPosition(position - offset);
    impl.PlaceController(*this);
    collisionFlags_ = move.flags;
    const TimeState& time = host->time();
    const float dt = time.inFixedTimeStep ? time.fixedDeltaTime : time.deltaTime;
    velocity_ = dt > 0.0f ? (position - start) / dt : Vector3::zero;

    DeliverHits(hits);
    return collisionFlags_;
}

// Hits reach the handlers only after the move is placed, so a handler sees where it ended.
void CharacterController::DeliverHits(const std::vector<ControllerColliderHit>& hits) {
    Ref<CharacterController> self(this);
    const bool outer = !deliveringHits_;
    deliveringHits_ = true;
    for (size_t h = 0; h < hits.size() && self; ++h) {
        const ControllerColliderHit& hit = hits[h];
        const auto& components = gameObject()->components();
        for (size_t i = 0; i < components.size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
            if (behaviour != nullptr && behaviour->isActiveAndEnabled() && hit.collider() != nullptr) {
                behaviour->OnControllerColliderHit(hit);
            }
        }
    }
    if (self && outer) {
        deliveringHits_ = false;
    }
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    World* host = world();
    if (host == nullptr) {
        return false;
    }
    const float dt = host->time().deltaTime;
    if (isGrounded()) {
        fallSpeed_ = 0.0f;
    }
    fallSpeed_ += detail::PhysicsImpl::State(*this).registered
                      ? host->GetSystem<PhysicsWorld>().impl().gravity.y * dt
                      : 0.0f;
    Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    return isGrounded();
}

}  // namespace engine
