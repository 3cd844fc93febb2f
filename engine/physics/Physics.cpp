#include "engine/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

using detail::FromBt;
using detail::ObjectTag;
using detail::PhysicsImpl;
using detail::ToBt;

namespace detail {

namespace {

// Rays longer than this lose precision in the broadphase; nothing in a scene is further away.
constexpr float cLongestQuery = 1e5f;
// Bullet's ray test misses a convex shape whose surface is within about a centimetre of the ray's
// start, so its ray starts this far behind ours; hits behind our start are dropped.
constexpr float cRayBackoff = 0.05f;
// A surface this little behind the start still counts as at the start.
constexpr float cRayBackoffSlack = 1e-5f;

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float length2 = ab.sqrMagnitude();
    const float t = length2 > 0.0f ? std::clamp(Vector3::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

}  // namespace

Bounds PhysicsImpl::ColliderBounds(const Collider& collider) const {
    const ColliderState& state = State(collider);
    if (state.shape == nullptr || state.placement == Placement::None) {
        return Bounds(collider.transform()->position(), Vector3::zero);
    }
    btVector3 lo;
    btVector3 hi;
    state.shape->getAabb(SimulatedPose(collider), lo, hi);
    Bounds bounds;
    bounds.SetMinMax(FromBt(lo), FromBt(hi));
    return bounds;
}

Vector3 PhysicsImpl::ClosestPoint(const Collider& collider, const Vector3& point) const {
    const ColliderState& state = State(collider);
    if (state.shape == nullptr) {
        return point;
    }
    const btTransform pose = SimulatedPose(collider);
    const btVector3 local = pose.invXform(ToBt(point));
    switch (state.shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(*state.shape).getHalfExtentsWithMargin();
            const btVector3 clamped(std::clamp(local.x(), -h.x(), h.x()),
                                    std::clamp(local.y(), -h.y(), h.y()),
                                    std::clamp(local.z(), -h.z(), h.z()));
            return clamped == local ? point : FromBt(pose * clamped);
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(*state.shape).getRadius();
            const float d = local.length();
            return d <= r ? point : FromBt(pose * (local * (r / d)));
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(*state.shape);
            btVector3 axis(0, 0, 0);
            axis[capsule.getUpAxis()] = capsule.getHalfHeight();
            const Vector3 onAxis = ClosestOnSegment(FromBt(-axis), FromBt(axis), FromBt(local));
            const Vector3 offset = FromBt(local) - onAxis;
            const float d = offset.magnitude();
            const float r = capsule.getRadius();
            return d <= r ? point : FromBt(pose * ToBt(onAxis + offset * (r / d)));
        }
        default:
            break;
    }
    const auto* convex = dynamic_cast<const btConvexShape*>(state.shape.get());
    if (convex == nullptr) {
        if (!state.warnedConcave) {
            const_cast<ColliderState&>(state).warnedConcave = true;
            Debug::LogError(
                "ClosestPoint is not supported on a non-convex MeshCollider; the point is returned as is.",
                &collider);
        }
        return point;
    }
    btGjkEpaSolver2::sResults results;
    const btScalar distance = btGjkEpaSolver2::SignedDistance(ToBt(point), 0.0f, convex, pose, results);
    return distance <= 0.0f ? point : FromBt(results.witnesses[0]);
}

bool PhysicsImpl::ContainsPoint(const Collider& collider, const Vector3& point) const {
    const ColliderState& state = State(collider);
    if (state.shape == nullptr || dynamic_cast<const btConvexShape*>(state.shape.get()) == nullptr) {
        return false;
    }
    const Vector3 closest = ClosestPoint(collider, point);
    return closest.x == point.x && closest.y == point.y && closest.z == point.z;
}

float PhysicsImpl::ShapeDistance(const btConvexShape& shape, const btTransform& pose,
                                 const Collider& collider) const {
    const ColliderState& state = State(collider);
    const btTransform other = SimulatedPose(collider);
    if (const auto* convex = dynamic_cast<const btConvexShape*>(state.shape.get())) {
        if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            // Spheres against the exact closest point: cheap, and exact at box corners.
            const Vector3 centre = FromBt(pose.getOrigin());
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            return Vector3::Distance(ClosestPoint(collider, centre), centre) - r;
        }
        btGjkEpaSolver2::sResults results;
        if (btGjkEpaSolver2::Distance(&shape, pose, convex, other, btVector3(1, 0, 0), results)) {
            return results.distance - shape.getMargin() - convex->getMargin();
        }
        return -1.0f;
    }
    // A triangle mesh: a contact test of the query shape against it.
    struct Result : btCollisionWorld::ContactResultCallback {
        float deepest = 1.0f;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            deepest = std::min(deepest, cp.getDistance());
            return 0;
        }
    } result;
    btCollisionObject query;
    query.setCollisionShape(const_cast<btConvexShape*>(&shape));
    query.setWorldTransform(pose);
    const_cast<SimulationWorld&>(dynamics_).contactPairTest(&query, state.object.get(), result);
    return result.deepest;
}

namespace {

bool Admits(const PhysicsImpl& impl, const Collider& collider, const PhysicsImpl::QueryFilter& filter) {
    if (!filter.layerMask || (filter.layerMask & (1 << (collider.gameObject()->layer() & 31))) == 0) {
        return false;
    }
    if (&collider == filter.excludeCollider) {
        return false;
    }
    if (filter.excludeBody != nullptr && PhysicsImpl::State(collider).owner == filter.excludeBody) {
        return false;
    }
    return !collider.isTrigger || impl.HitsTriggers(filter.triggers);
}

RaycastHit MakeHit(const PhysicsImpl& impl, Collider& collider, const Vector3& point, const Vector3& normal,
                   float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal.normalized();
    hit.distance = distance;
    hit.colliderRef = &collider;
    Rigidbody* body = impl.AttachedBody(collider);
    hit.rigidbodyRef = body;
    hit.transformRef = body != nullptr ? body->transform() : collider.transform();
    return hit;
}

void KeepNearestPerCollider(std::vector<RaycastHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    for (size_t i = 0; i < hits.size(); ++i) {
        for (size_t j = i + 1; j < hits.size();) {
            if (hits[j].colliderRef == hits[i].colliderRef) {
                hits.erase(hits.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                ++j;
            }
        }
    }
}

// Exact entry of a ray into a box, sphere or capsule (the general cast is only accurate to a few
// millimetres). False when the shape is another kind.
bool ExactRay(const PhysicsImpl& impl, const Collider& collider, const Vector3& origin, const Vector3& dir,
              float& distance, Vector3& normal, bool& miss) {
    const btCollisionShape* shape = PhysicsImpl::State(collider).shape.get();
    miss = false;
    if (shape == nullptr) {
        return false;
    }
    const btTransform pose = impl.SimulatedPose(collider);
    const btVector3 o = pose.invXform(ToBt(origin));
    const btVector3 d = pose.getBasis().transpose() * ToBt(dir);
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 h = static_cast<const btBoxShape&>(*shape).getHalfExtentsWithMargin();
        float enter = 0.0f;
        float exit = std::numeric_limits<float>::infinity();
        int axis = -1;
        float sign = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(d[i]) < 1e-12f) {
                if (o[i] < -h[i] || o[i] > h[i]) {
                    miss = true;
                    return true;
                }
                continue;
            }
            float t0 = (-h[i] - o[i]) / d[i];
            float t1 = (h[i] - o[i]) / d[i];
            float s = -1.0f;
            if (t0 > t1) {
                std::swap(t0, t1);
                s = 1.0f;
            }
            if (t0 > enter || axis < 0) {
                if (t0 >= enter) {
                    enter = t0;
                    axis = i;
                    sign = s;
                }
            }
            exit = std::min(exit, t1);
        }
        if (axis < 0 || enter > exit || exit < 0.0f) {
            miss = true;
            return true;
        }
        btVector3 n(0, 0, 0);
        n[axis] = sign;
        distance = enter;
        normal = FromBt(pose.getBasis() * n);
        return true;
    }
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const float r = static_cast<const btSphereShape&>(*shape).getRadius();
        const float b = o.dot(d);
        const float c = o.length2() - r * r;
        const float disc = b * b - c;
        if (disc < 0.0f) {
            miss = true;
            return true;
        }
        distance = std::max(0.0f, -b - std::sqrt(disc));
        normal = FromBt(pose.getBasis() * (o + d * distance).normalized());
        return true;
    }
    if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        // The nearest entry into the side (within the straight part) or into either end sphere.
        const auto& capsule = static_cast<const btCapsuleShape&>(*shape);
        const int up = capsule.getUpAxis();
        const float r = capsule.getRadius();
        const float half = capsule.getHalfHeight();
        float best = std::numeric_limits<float>::infinity();
        btVector3 centre(0, 0, 0);
        btVector3 flatO = o;
        btVector3 flatD = d;
        flatO[up] = 0.0f;
        flatD[up] = 0.0f;
        const float a = flatD.length2();
        if (a > 1e-12f) {
            const float b = flatO.dot(flatD);
            const float disc = b * b - a * (flatO.length2() - r * r);
            if (disc >= 0.0f) {
                const float t = (-b - std::sqrt(disc)) / a;
                const float along = o[up] + d[up] * t;
                if (t >= 0.0f && std::fabs(along) <= half) {
                    best = t;
                    centre[up] = along;
                }
            }
        }
        for (const float end : {-half, half}) {
            btVector3 cap(0, 0, 0);
            cap[up] = end;
            const btVector3 rel = o - cap;
            const float b = rel.dot(d);
            const float disc = b * b - (rel.length2() - r * r);
            if (disc < 0.0f) {
                continue;
            }
            const float t = -b - std::sqrt(disc);
            const float along = o[up] + d[up] * t;
            if (t >= 0.0f && t < best && (end > 0.0f ? along >= half : along <= -half)) {
                best = t;
                centre = cap;
            }
        }
        if (!std::isfinite(best)) {
            miss = true;
            return true;
        }
        distance = best;
        normal = FromBt(pose.getBasis() * (o + d * best - centre).normalized());
        return true;
    }
    return false;
}

}  // namespace

void PhysicsImpl::RayAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                         const QueryFilter& filter, std::vector<RaycastHit>& out, bool nearestOnly) {
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero || !(maxDistance > 0.0f) || !origin.IsFinite() || filter.layerMask == 0) {
        return;
    }
    const float length = std::min(maxDistance, cLongestQuery);
    struct Callback : btCollisionWorld::RayResultCallback {
        PhysicsImpl* impl = nullptr;
        const QueryFilter* filter = nullptr;
        std::vector<RaycastHit>* out = nullptr;
        bool nearestOnly = false;
        Vector3 origin;
        Vector3 dir;
        float length = 0.0f;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            ObjectTag* tag = TagOf(result.m_collisionObject);
            if (tag == nullptr) {
                return m_closestHitFraction;
            }
            const int child = tag->body != nullptr && result.m_localShapeInfo != nullptr
                                  ? result.m_localShapeInfo->m_triangleIndex
                                  : -1;
            Collider* collider = tag->ColliderAt(child);
            if (collider == nullptr || !Admits(*impl, *collider, *filter) ||
                impl->ContainsPoint(*collider, origin)) {
                return m_closestHitFraction;
            }
            btVector3 normal = result.m_hitNormalLocal;
            if (!normalInWorldSpace) {
                normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
            }
            float distance = result.m_hitFraction * (length + cRayBackoff) - cRayBackoff;
            Vector3 exactNormal;
            bool miss = false;
            if (ExactRay(*impl, *collider, origin, dir, distance, exactNormal, miss)) {
                if (miss) {
                    return m_closestHitFraction;
                }
                normal = ToBt(exactNormal);
            }
            if (distance > length || distance < -cRayBackoffSlack) {
                return m_closestHitFraction;
            }
            distance = std::max(distance, 0.0f);
            const float fraction = (distance + cRayBackoff) / (length + cRayBackoff);
            if (nearestOnly) {
                if (!out->empty() && out->front().distance <= distance) {
                    return m_closestHitFraction;
                }
                m_closestHitFraction = std::min(1.0f, fraction + 1e-4f);
                if (out->empty()) {
                    out->push_back({});
                }
                out->front() = MakeHit(*impl, *collider, origin + dir * distance, FromBt(normal), distance);
                return m_closestHitFraction;
            }
            out->push_back(MakeHit(*impl, *collider, origin + dir * distance, FromBt(normal), distance));
            return m_closestHitFraction;
        }
    } callback;
    callback.impl = this;
    callback.filter = &filter;
    callback.out = &out;
    callback.nearestOnly = nearestOnly;
    callback.origin = origin;
    callback.dir = dir;
    callback.length = length;
    callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    dynamics_.rayTest(ToBt(origin - dir * cRayBackoff), ToBt(origin + dir * length), callback);
    if (!nearestOnly) {
        KeepNearestPerCollider(out);
    }
}

void PhysicsImpl::SweepAll(const btConvexShape& shape, const btTransform& from, const Vector3& direction,
                           float maxDistance, const QueryFilter& filter, std::vector<RaycastHit>& out,
                           bool nearestOnly) {
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero || !(maxDistance > 0.0f) || filter.layerMask == 0) {
        return;
    }
    const float length = std::min(maxDistance, cLongestQuery);
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBt(dir * length));
    struct Callback : btCollisionWorld::ConvexResultCallback {
        PhysicsImpl* impl = nullptr;
        const QueryFilter* filter = nullptr;
        std::vector<RaycastHit>* out = nullptr;
        const btConvexShape* shape = nullptr;
        btTransform start;
        bool nearestOnly = false;
        float length = 0.0f;
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normalInWorldSpace) override {
            ObjectTag* tag = TagOf(result.m_hitCollisionObject);
            if (tag == nullptr) {
                return m_closestHitFraction;
            }
            const int child = tag->body != nullptr && result.m_localShapeInfo != nullptr
                                  ? result.m_localShapeInfo->m_triangleIndex
                                  : -1;
            Collider* collider = tag->ColliderAt(child);
            if (collider == nullptr || !Admits(*impl, *collider, *filter) ||
                impl->ShapeDistance(*shape, start, *collider) <= 0.0f) {
                return m_closestHitFraction;
            }
            btVector3 normal = result.m_hitNormalLocal;
            if (!normalInWorldSpace) {
                normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
            }
            const float distance = result.m_hitFraction * length;
            RaycastHit hit =
                MakeHit(*impl, *collider, FromBt(result.m_hitPointLocal), FromBt(normal), distance);
            if (nearestOnly) {
                m_closestHitFraction = result.m_hitFraction;
                if (out->empty()) {
                    out->push_back(hit);
                } else {
                    out->front() = hit;
                }
                return result.m_hitFraction;
            }
            out->push_back(hit);
            return m_closestHitFraction;
        }
    } callback;
    callback.impl = this;
    callback.filter = &filter;
    callback.out = &out;
    callback.shape = &shape;
    callback.start = from;
    callback.nearestOnly = nearestOnly;
    callback.length = length;
    dynamics_.convexSweepTest(&shape, from, to, callback);
    if (!nearestOnly) {
        KeepNearestPerCollider(out);
    }
}

void PhysicsImpl::Overlap(const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter,
                          std::vector<Collider*>& out, bool anyOnly) {
    if (filter.layerMask == 0) {
        return;
    }
    btVector3 lo;
    btVector3 hi;
    shape.getAabb(pose, lo, hi);
    struct Callback : btBroadphaseAabbCallback {
        PhysicsImpl* impl = nullptr;
        const QueryFilter* filter = nullptr;
        std::vector<Collider*>* out = nullptr;
        const btConvexShape* shape = nullptr;
        const btTransform* pose = nullptr;
        bool anyOnly = false;
        void Test(Collider& collider) {
            if (Admits(*impl, collider, *filter) && impl->ShapeDistance(*shape, *pose, collider) <= 0.0f) {
                out->push_back(&collider);
            }
        }
        bool process(const btBroadphaseProxy* proxy) override {
            ObjectTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (tag == nullptr) {
                return true;
            }
            if (tag->body != nullptr) {
                for (Collider* child : PhysicsImpl::State(*tag->body).children) {
                    Test(*child);
                }
            } else if (tag->collider != nullptr) {
                Test(*tag->collider);
            }
            return !(anyOnly && !out->empty());
        }
    } callback;
    callback.impl = this;
    callback.filter = &filter;
    callback.out = &out;
    callback.shape = &shape;
    callback.pose = &pose;
    callback.anyOnly = anyOnly;
    broadphase_.aabbTest(lo, hi, callback);
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return State(*a).id < State(*b).id; });
}

}  // namespace detail

namespace {

PhysicsImpl* Current() {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (physics == nullptr) {
        return nullptr;
    }
    physics->SyncTransforms();
    return &physics->impl();
}

PhysicsImpl::QueryFilter Filter(int mask, QueryTriggerInteraction q) {
    PhysicsImpl::QueryFilter filter;
    filter.layerMask = mask;
    filter.triggers = q;
    return filter;
}

bool FiniteRadius(float radius) {
    return std::isfinite(radius) && radius >= 0.0f;
}

}  // namespace

Collider* RaycastHit::collider() const {
    return colliderRef.Get();
}
Rigidbody* RaycastHit::rigidbody() const {
    return rigidbodyRef.Get();
}
Transform* RaycastHit::transform() const {
    return transformRef.Get();
}

Vector3 Physics::gravity() {
    PhysicsWorld* physics = PhysicsWorld::Current();
    return physics != nullptr ? physics->impl().gravity : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
    if (!gravity.IsFinite()) {
        Debug::LogError("Physics gravity must be finite; the value is ignored.");
        return;
    }
    if (PhysicsWorld* physics = PhysicsWorld::Current()) {
        physics->impl().gravity = gravity;
    }
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* physics = PhysicsWorld::Current();
    return physics == nullptr || physics->impl().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) {
        physics->impl().queriesHitTriggers = hit;
    }
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError("IgnoreLayerCollision takes layers 0 to 31; got " + std::to_string(layer1) + " and " +
                        std::to_string(layer2) + ".");
        return;
    }
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (physics == nullptr) {
        return;
    }
    auto& matrix = physics->impl().pairFilter.layerMatrix;
    if (ignore) {
        matrix[layer1] &= ~(1u << layer2);
        matrix[layer2] &= ~(1u << layer1);
    } else {
        matrix[layer1] |= 1u << layer2;
        matrix[layer2] |= 1u << layer1;
    }
    physics->impl().LayerMatrixChanged();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (physics == nullptr || layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        return false;
    }
    return !physics->impl().pairFilter.LayersCollide(layer1, layer2);
}

void Physics::IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore) {
    if (collider1 == nullptr || collider2 == nullptr || collider1 == collider2 || collider1->IsRemoved() ||
        collider2->IsRemoved()) {
        return;
    }
    if (PhysicsWorld* physics = PhysicsWorld::Current()) {
        physics->impl().SetIgnored(*collider1, *collider2, ignore);
    }
}

bool Physics::GetIgnoreCollision(Collider* collider1, Collider* collider2) {
    if (collider1 == nullptr || collider2 == nullptr || collider1->IsRemoved() || collider2->IsRemoved()) {
        return false;
    }
    PhysicsWorld* physics = PhysicsWorld::Current();
    return physics != nullptr && physics->impl().pairFilter.IsIgnored(*collider1, *collider2);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    PhysicsImpl* impl = Current();
    if (impl == nullptr) {
        return false;
    }
    impl->scratchHits.clear();
    impl->RayAll(origin, direction, maxDistance, Filter(layerMask, q), impl->scratchHits, true);
    if (impl->scratchHits.empty()) {
        return false;
    }
    hit = impl->scratchHits.front();
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> hits;
    if (PhysicsImpl* impl = Current()) {
        impl->RayAll(origin, direction, maxDistance, Filter(layerMask, q), hits, false);
    }
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, q);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction q) {
    PhysicsImpl* impl = Current();
    if (impl == nullptr) {
        return 0;
    }
    impl->scratchHits.clear();
    impl->RayAll(ray.origin, ray.direction, maxDistance, Filter(layerMask, q), impl->scratchHits, false);
    const size_t count = std::min(results.size(), impl->scratchHits.size());
    std::copy_n(impl->scratchHits.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction q) {
    const Vector3 delta = end - start;
    return Raycast(start, delta, hit, delta.magnitude(), layerMask, q);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction q) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, q);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
    PhysicsImpl* impl = Current();
    if (impl == nullptr || !FiniteRadius(radius) || !origin.IsFinite()) {
        return false;
    }
    btSphereShape sphere(std::max(radius, 1e-6f));
    impl->scratchHits.clear();
    impl->SweepAll(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), direction, maxDistance,
                   Filter(layerMask, q), impl->scratchHits, true);
    if (impl->scratchHits.empty()) {
        return false;
    }
    hit = impl->scratchHits.front();
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> hits;
    PhysicsImpl* impl = Current();
    if (impl == nullptr || !FiniteRadius(radius) || !origin.IsFinite()) {
        return hits;
    }
    btSphereShape sphere(std::max(radius, 1e-6f));
    impl->SweepAll(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), direction, maxDistance,
                   Filter(layerMask, q), hits, false);
    return hits;
}

namespace {

// A capsule between two cap centres, as a Y-axis capsule and its pose.
btCapsuleShape MakeCapsule(const Vector3& point1, const Vector3& point2, float radius, btTransform& pose) {
    const Vector3 axis = point2 - point1;
    const float length = axis.magnitude();
    const Quaternion turn =
        length > 0.0f ? Quaternion::FromToRotation(Vector3::up, axis / length) : Quaternion::identity;
    pose = btTransform(ToBt(turn), ToBt((point1 + point2) * 0.5f));
    return btCapsuleShape(std::max(radius, 1e-6f), length);
}

}  // namespace

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                          QueryTriggerInteraction q) {
    PhysicsImpl* impl = Current();
    if (impl == nullptr || !FiniteRadius(radius) || !point1.IsFinite() || !point2.IsFinite()) {
        return false;
    }
    btTransform pose;
    btCapsuleShape capsule = MakeCapsule(point1, point2, radius, pose);
    impl->scratchHits.clear();
    impl->SweepAll(capsule, pose, direction, maxDistance, Filter(layerMask, q), impl->scratchHits, true);
    if (impl->scratchHits.empty()) {
        return false;
    }
    hit = impl->scratchHits.front();
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    std::vector<Collider*> found;
    PhysicsImpl* impl = Current();
    if (impl == nullptr || !FiniteRadius(radius) || !center.IsFinite()) {
        return found;
    }
    btSphereShape sphere(std::max(radius, 1e-6f));
    impl->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), Filter(layerMask, q), found,
                  false);
    return found;
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction q) {
    PhysicsImpl* impl = Current();
    if (impl == nullptr || !FiniteRadius(radius) || !center.IsFinite()) {
        return 0;
    }
    btSphereShape sphere(std::max(radius, 1e-6f));
    impl->scratchColliders.clear();
    impl->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), Filter(layerMask, q),
                  impl->scratchColliders, false);
    const size_t count = std::min(results.size(), impl->scratchColliders.size());
    std::copy_n(impl->scratchColliders.begin(), count, results.begin());
    return static_cast<int>(count);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction q) {
    std::vector<Collider*> found;
    PhysicsImpl* impl = Current();
    if (impl == nullptr || !center.IsFinite() || !halfExtents.IsFinite() || !orientation.IsFinite()) {
        return found;
    }
    const Vector3 half{std::max(std::fabs(halfExtents.x), 1e-6f), std::max(std::fabs(halfExtents.y), 1e-6f),
                       std::max(std::fabs(halfExtents.z), 1e-6f)};
    btBoxShape box(ToBt(half));
    box.setMargin(0.0f);
    impl->Overlap(box, ToBt(center, orientation.normalized()), Filter(layerMask, q), found, false);
    return found;
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               int layerMask, QueryTriggerInteraction q) {
    std::vector<Collider*> found;
    PhysicsImpl* impl = Current();
    if (impl == nullptr || !FiniteRadius(radius) || !point0.IsFinite() || !point1.IsFinite()) {
        return found;
    }
    btTransform pose;
    btCapsuleShape capsule = MakeCapsule(point0, point1, radius, pose);
    impl->Overlap(capsule, pose, Filter(layerMask, q), found, false);
    return found;
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction q) {
    PhysicsImpl* impl = Current();
    if (impl == nullptr || !FiniteRadius(radius) || !center.IsFinite()) {
        return false;
    }
    btSphereShape sphere(std::max(radius, 1e-6f));
    impl->scratchColliders.clear();
    impl->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), Filter(layerMask, q),
                  impl->scratchColliders, true);
    return !impl->scratchColliders.empty();
}

bool Physics::ComputePenetration(Collider* colliderA, const Vector3& positionA, const Quaternion& rotationA,
                                 Collider* colliderB, const Vector3& positionB, const Quaternion& rotationB,
                                 Vector3& direction, float& distance) {
    PhysicsImpl* impl = Current();
    if (impl == nullptr || colliderA == nullptr || colliderB == nullptr || colliderA->IsRemoved() ||
        colliderB->IsRemoved() || PhysicsImpl::State(*colliderA).placement == detail::Placement::None ||
        PhysicsImpl::State(*colliderB).placement == detail::Placement::None) {
        return false;
    }
    const auto* a = dynamic_cast<const btConvexShape*>(PhysicsImpl::State(*colliderA).shape.get());
    const auto* b = dynamic_cast<const btConvexShape*>(PhysicsImpl::State(*colliderB).shape.get());
    if (a == nullptr || b == nullptr) {
        return false;
    }
    const btTransform poseA =
        ToBt(positionA, rotationA.normalized()) * PhysicsImpl::State(*colliderA).shapeOffset;
    const btTransform poseB =
        ToBt(positionB, rotationB.normalized()) * PhysicsImpl::State(*colliderB).shapeOffset;
    btGjkEpaSolver2::sResults results;
    if (!btGjkEpaSolver2::Penetration(a, poseA, b, poseB, poseB.getOrigin() - poseA.getOrigin(), results)) {
        return false;
    }
    // witnesses[0] is on A, witnesses[1] on B; moving A by (w1 - w0) separates them.
    const Vector3 push = FromBt(results.witnesses[1] - results.witnesses[0]);
    distance = push.magnitude();
    if (!(distance > 0.0f)) {
        return false;
    }
    direction = push / distance;
    return true;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) {
        physics->SyncTransforms();
    }
}

}  // namespace engine
