#pragma once

// Private to engine/physics.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {
class CharacterController;
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

class PhysicsImpl;

/// Which colliders a query may report.
struct QueryFilter {
    int layerMask = ~0;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    const Rigidbody* excludeBody = nullptr;
    const Collider* excludeCollider = nullptr;
    /// Set for a collider's own sweeps (a character controller's): only colliders its layer
    /// collides with, in no pair it ignores.
    const Collider* mover = nullptr;
};

/// What a character controller's sweep met first.
struct SweepHit {
    Collider* collider = nullptr;
    float fraction = 1.0f;
    Vector3 normal;
    Vector3 point;
};

/// Rays, sweeps, overlaps and point tests against the simulation as it stands (no step runs).
class PhysicsQueries {
public:
    PhysicsQueries(const PhysicsImpl& impl, btDiscreteDynamicsWorld& dynamics, btDbvtBroadphase& broadphase)
        : impl_(impl), dynamics_(dynamics), broadphase_(broadphase) {}
    PhysicsQueries(const PhysicsQueries&) = delete;
    PhysicsQueries& operator=(const PhysicsQueries&) = delete;

    /// What stops a character controller: solid colliders its layer collides with, other than its
    /// own capsule, in no pair it ignores.
    static QueryFilter ControllerFilter(const CharacterController& controller);
    /// The one test of a collider against a filter that every query makes.
    bool Accepts(const Collider& collider, const QueryFilter& filter) const;
    /// The collider a ray or sweep result stands for, when the filter accepts it; otherwise null.
    Collider* AcceptedCollider(const btCollisionObject* object,
                               const btCollisionWorld::LocalShapeInfo* shapeInfo,
                               const QueryFilter& filter) const;
    // Whether an object can hold a collider the filter accepts, asked before Bullet's narrowphase.
    // The controller's own capsule overlaps every query shaped like it, and Bullet would solve that
    // penetration (the costliest query it has) before the hit could be refused. A body of several
    // colliders is settled child by child on its hits.
    bool MayAccept(const btCollisionObject* object, const QueryFilter& filter) const;

    bool HitsTriggers(QueryTriggerInteraction q) const;
    void RayAll(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryFilter& filter,
                std::vector<RaycastHit>& out, bool nearestOnly);
    void SweepAll(const btConvexShape& shape, const btTransform& from, const Vector3& direction,
                  float maxDistance, const QueryFilter& filter, std::vector<RaycastHit>& out,
                  bool nearestOnly);
    void Overlap(const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter,
                 std::vector<Collider*>& out, bool anyOnly);
    /// Distance from the query shape to the collider (<= 0: overlapping).
    float ShapeDistance(const btConvexShape& shape, const btTransform& pose, const Collider& collider) const;
    bool ContainsPoint(const Collider& collider, const Vector3& point) const;
    Vector3 ClosestPoint(const Collider& collider, const Vector3& point) const;
    Bounds ColliderBounds(const Collider& collider) const;

    bool SweepController(CharacterController& controller, const btConvexShape& shape, const Vector3& from,
                         const Vector3& to, SweepHit& hit);
    void ContactTest(btCollisionObject& query, btCollisionWorld::ContactResultCallback& callback) {
        dynamics_.contactTest(&query, callback);
    }

private:
    const PhysicsImpl& impl_;
    btDiscreteDynamicsWorld& dynamics_;
    btDbvtBroadphase& broadphase_;
};

}  // namespace engine::detail
