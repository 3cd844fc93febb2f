/*
 * Answers ray, sweep, overlap and closest-point queries against the poses the simulation holds.
 * Bullet proposes candidate objects; each is mapped through its tag to a collider, checked against
 * the query's filter and then measured again here where Bullet's own result is too coarse. Rays
 * and sweeps leave out colliders that already hold or touch the start, while the controller sweep
 * keeps them and ignores only surfaces it does not move into. Results are appended to the caller's
 * list, and the nearest-only and any-only modes read that list as their own state, so it should be
 * empty when they start.
 */
#include "engine/physics/PhysicsQueries.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine::detail {

namespace {

// Rays longer than this lose precision in the broadphase; nothing in a scene is further away.
constexpr float cLongestQuery = 1e5f;
// Bullet's ray test misses a convex shape whose surface is within about a centimetre of the ray's
// start, so its ray starts this far behind ours; hits behind our start are dropped.
constexpr float cRayBackoff = 0.05f;
// A surface this little behind the start still counts as at the start.
constexpr float cRayBackoffSlack = 1e-5f;

// The projection is clamped to the segment's ends. A segment of zero length would divide by zero,
// so it takes t = 0 and gives a.
Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float length2 = ab.sqrMagnitude();
    const float t = length2 > 0.0f ? std::clamp(Vector3::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

}  // namespace

Bounds PhysicsQueries::ColliderBounds(const Collider& collider) const {
    const ColliderState& state = PhysicsImpl::State(collider);
    // A collider with no shape or no placement has no simulated pose to measure, so it gives a box
    // of zero size at its transform.
    if (state.shape == nullptr || state.placement == Placement::None) {
        return Bounds(collider.transform()->position(), Vector3::zero);
    }
    btVector3 lo;
    btVector3 hi;
    state.shape->getAabb(impl_.SimulatedPose(collider), lo, hi);
    Bounds bounds;
    bounds.SetMinMax(FromBt(lo), FromBt(hi));
    return bounds;
}

// A point inside the shape comes back unchanged, bit for bit, rather than sent through the pose
// and back. ContainsPoint depends on that equality. A collider without a shape also returns the
// point, so callers that need to tell the cases apart check the shape first.
Vector3 PhysicsQueries::ClosestPoint(const Collider& collider, const Vector3& point) const {
    const ColliderState& state = PhysicsImpl::State(collider);
    if (state.shape == nullptr) {
        return point;
    }
    const btTransform pose = impl_.SimulatedPose(collider);
    // The pose only rotates and moves, so lengths measured in the shape's own space are world
    // lengths.
    const btVector3 local = pose.invXform(ToBt(point));
    switch (state.shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(*state.shape).getHalfExtentsWithMargin();
            const btVector3 clamped(std::clamp(local.x(), -h.x(), h.x()),
                                    std::clamp(local.y(), -h.y(), h.y()),
                                    std::clamp(local.z(), -h.z(), h.z()));
            // If clamping changed nothing the point is inside or on the surface, and the original
            // is returned to avoid rounding from the round trip through the pose.
            return clamped == local ? point : FromBt(pose * clamped);
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(*state.shape).getRadius();
            const float d = local.length();
            // The division is reached only when d > r, so d is not zero. With radius 1 and a local
            // point (0, 0, 4), the scale 0.25 gives (0, 0, 1).
            return d <= r ? point : FromBt(pose * (local * (r / d)));
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(*state.shape);
            btVector3 axis(0, 0, 0);
            axis[capsule.getUpAxis()] = capsule.getHalfHeight();
            // A capsule is the set of points within its radius of an inner segment, so this finds
            // the nearest segment point and steps out by the radius. With half height 1, radius
            // 0.5 and local point (2, 0, 0), the segment gives the origin and the offset shrinks
            // by 0.25 to (0.5, 0, 0).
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
        // The flag lives in the collider's state, so the error is logged once per state and not at
        // every query. The cast is needed because queries see the state as const.
        if (!state.warnedConcave) {
            const_cast<ColliderState&>(state).warnedConcave = true;
            Debug::LogError(
                "ClosestPoint is not supported on a non-convex MeshCollider; the point is returned as is.",
                &collider);
        }
        return point;
    }
    btGjkEpaSolver2::sResults results;
    // The point goes in as a sphere of radius zero. A distance of zero or less means it is inside;
    // otherwise witness 0 is the nearest point on the collider's surface, already in world space.
    const btScalar distance = btGjkEpaSolver2::SignedDistance(ToBt(point), 0.0f, convex, pose, results);
    return distance <= 0.0f ? point : FromBt(results.witnesses[0]);
}

bool PhysicsQueries::ContainsPoint(const Collider& collider, const Vector3& point) const {
    const ColliderState& state = PhysicsImpl::State(collider);
    // Non-convex shapes contain nothing here. Testing that first also keeps ClosestPoint from
    // logging its error and from returning the point as is, which would read as inside.
    if (state.shape == nullptr || dynamic_cast<const btConvexShape*>(state.shape.get()) == nullptr) {
        return false;
    }
    const Vector3 closest = ClosestPoint(collider, point);
    // Exact comparison is intended: ClosestPoint hands back the same values for an inside point,
    // and a tolerance would count points just outside as contained.
    return closest.x == point.x && closest.y == point.y && closest.z == point.z;
}

// Callers rely on the sign: zero or less means touching or overlapping. The size is a real gap
// only for separated convex shapes; overlaps give rough negative values, and a mesh without
// contact gives a fixed 1.
float PhysicsQueries::ShapeDistance(const btConvexShape& shape, const btTransform& pose,
                                    const Collider& collider) const {
    const ColliderState& state = PhysicsImpl::State(collider);
    const btTransform other = impl_.SimulatedPose(collider);
    if (const auto* convex = dynamic_cast<const btConvexShape*>(state.shape.get())) {
        if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            // Spheres against the exact closest point: cheap, and exact at box corners.
            const Vector3 centre = FromBt(pose.getOrigin());
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            // A sphere of radius 0.5 whose centre is 2 from the surface gives 1.5. With the centre
            // inside, the closest point is the centre itself and the result is -0.5, whatever the
            // real depth.
            return Vector3::Distance(ClosestPoint(collider, centre), centre) - r;
        }
        btGjkEpaSolver2::sResults results;
        if (btGjkEpaSolver2::Distance(&shape, pose, convex, other, btVector3(1, 0, 0), results)) {
            // The solver measures the shapes without their margins, so both margins come off the
            // gap. Two cores 0.1 apart with margins of 0.04 each are 0.02 apart.
            return results.distance - shape.getMargin() - convex->getMargin();
        }
        // No distance is available when the cores themselves intersect, which counts as an
        // overlap.
        return -1.0f;
    }
    // A triangle mesh: a contact test of the query shape against it.
    struct Result : btCollisionWorld::ContactResultCallback {
        // Starts positive so that a test reporting no contact reads as separate; a penetrating
        // contact has a negative distance and pulls it below zero.
        float deepest = 1.0f;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            deepest = std::min(deepest, cp.getDistance());
            return 0;
        }
    } result;
    // A temporary object that is not added to the world: the pair test needs only a shape and a
    // pose. The shape is borrowed and must outlive the call.
    btCollisionObject query;
    query.setCollisionShape(const_cast<btConvexShape*>(&shape));
    query.setWorldTransform(pose);
    dynamics_.contactPairTest(&query, state.object.get(), result);
    return result.deepest;
}

namespace {

RaycastHit MakeHit(const PhysicsImpl& impl, Collider& collider, const Vector3& point, const Vector3& normal,
                   float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal.normalized();
    hit.distance = distance;
    hit.colliderRef = &collider;
    Rigidbody* body = impl.AttachedBody(collider);
    hit.rigidbodyRef = body;
    // A hit on a body's child collider reports the body's transform, while the collider reference
    // still names the child that was struck.
    hit.transformRef = body != nullptr ? body->transform() : collider.transform();
    return hit;
}

// One collider can be reported several times, for instance once per triangle of a mesh. After the
// sort its first entry is the nearest and later ones are dropped: A at 3, B at 2, A at 5 becomes B
// at 2, A at 3. Equal distances keep the order they were reported in.
void KeepNearestPerCollider(std::vector<RaycastHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    for (size_t i = 0; i < hits.size(); ++i) {
        for (size_t j = i + 1; j < hits.size();) {
            if (hits[j].colliderRef == hits[i].colliderRef) {
                // j stays where it is after an erase, because the next entry has moved into its
                // place.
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
    // The return value says whether the shape kind was handled, and miss whether the ray passed it
    // by. Distance and normal are written only for a real entry, so on false the caller keeps the
    // values Bullet gave it.
    const btCollisionShape* shape = PhysicsImpl::State(collider).shape.get();
    miss = false;
    if (shape == nullptr) {
        return false;
    }
    const btTransform pose = impl.SimulatedPose(collider);
    const btVector3 o = pose.invXform(ToBt(origin));
    // The direction is rotated but not moved. It stays of unit length, so distances along the
    // local ray equal world distances, and the sphere formula needs no division.
    const btVector3 d = pose.getBasis().transpose() * ToBt(dir);
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 h = static_cast<const btBoxShape&>(*shape).getHalfExtentsWithMargin();
        // The box is the overlap of three slabs: the ray is inside from the latest entry to the
        // earliest exit. With half extents 1, origin (-3, 0.5, 0) and direction (1, 0, 0), x gives
        // 2 to 4 and the other axes are parallel, so the distance is 2 and the normal (-1, 0, 0).
        float enter = 0.0f;
        float exit = std::numeric_limits<float>::infinity();
        int axis = -1;
        float sign = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to a slab is inside it for its whole length or not at all, and
            // dividing by its tiny component would give useless values.
            if (std::fabs(d[i]) < 1e-12f) {
                if (o[i] < -h[i] || o[i] > h[i]) {
                    miss = true;
                    return true;
                }
                continue;
            }
            float t0 = (-h[i] - o[i]) / d[i];
            float t1 = (h[i] - o[i]) / d[i];
            // The sign of the outward normal: the ray meets the face at -h first, unless it
            // travels the negative way and the two crossings are swapped.
            float s = -1.0f;
            if (t0 > t1) {
                std::swap(t0, t1);
                s = 1.0f;
            }
            // The first axis may equal enter, so a ray starting exactly on a face (t0 = 0) still
            // has an entry. Later axes must be strictly further, so a ray into an edge keeps the
            // lower axis.
            if (t0 > enter || axis < 0) {
                if (t0 >= enter) {
                    enter = t0;
                    axis = i;
                    sign = s;
                }
            }
            exit = std::min(exit, t1);
        }
        // No axis means no face is entered ahead of the start; enter beyond exit means the slabs
        // are not crossed at the same time.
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
        // The roots of t * t + 2bt + c = 0. From (0, 0, -5) along +z at radius 1: b = -5, c = 24,
        // disc = 1, and the smaller root is 4.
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
        // Dropping the part along the axis turns the side into a circle in the plane across it.
        // The flattened direction is no longer of unit length, so its square a stays in the
        // quadratic.
        flatO[up] = 0.0f;
        flatD[up] = 0.0f;
        const float a = flatD.length2();
        // A ray along the axis cannot enter through the side, and a near zero would be divided by;
        // only the end spheres can be hit then.
        if (a > 1e-12f) {
            const float b = flatO.dot(flatD);
            const float disc = b * b - a * (flatO.length2() - r * r);
            if (disc >= 0.0f) {
                const float t = (-b - std::sqrt(disc)) / a;
                const float along = o[up] + d[up] * t;
                if (t >= 0.0f && std::fabs(along) <= half) {
                    best = t;
                    // The axis point level with the hit, so that the normal computed at the end is
                    // perpendicular to the axis.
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
            // Only the outer half of each end sphere is surface; its inner half lies within the
            // capsule. With half height 1, radius 0.5 and a ray from 5 up the axis pointing down,
            // the top sphere gives t = 3.5 at height 1.5, which is beyond 1 and counts.
            if (t >= 0.0f && t < best && (end > 0.0f ? along >= half : along <= -half)) {
                best = t;
                centre = cap;
            }
        }
        // Still infinite when neither the side nor an end took a hit.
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

// An explicit choice in the query wins; only UseGlobal reads the world's setting, at the time of
// the query.
bool PhysicsQueries::HitsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && impl_.queriesHitTriggers);
}

// Naming the controller as mover brings in the layer matrix and ignored pairs, which other queries
// skip unless they set a mover. Triggers are ignored whatever the world's setting, so they do not
// block movement.
QueryFilter PhysicsQueries::ControllerFilter(const CharacterController& controller) {
    QueryFilter filter;
    filter.triggers = QueryTriggerInteraction::Ignore;
    filter.excludeCollider = &controller;
    filter.mover = &controller;
    return filter;
}

bool PhysicsQueries::Accepts(const Collider& collider, const QueryFilter& filter) const {
    // Layer 3 needs bit 8 in the mask. The & 31 keeps the shift within the width of an int.
    if (!filter.layerMask || (filter.layerMask & (1 << (collider.gameObject()->layer() & 31))) == 0) {
        return false;
    }
    if (&collider == filter.excludeCollider) {
        return false;
    }
    // Compares the owner, so one excluded body leaves out all colliders attached to it.
    if (filter.excludeBody != nullptr && PhysicsImpl::State(collider).owner == filter.excludeBody) {
        return false;
    }
    if (filter.mover != nullptr && (!impl_.pairFilter.LayersCollide(filter.mover->gameObject()->layer(),
                                                                    collider.gameObject()->layer()) ||
                                    impl_.pairFilter.IsIgnored(*filter.mover, collider))) {
        return false;
    }
    return !collider.isTrigger || HitsTriggers(filter.triggers);
}

Collider* PhysicsQueries::AcceptedCollider(const btCollisionObject* object,
                                           const btCollisionWorld::LocalShapeInfo* shapeInfo,
                                           const QueryFilter& filter) const {
    ObjectTag* tag = TagOf(object);
    if (tag == nullptr) {
        return nullptr;
    }
    // For a body's compound, Bullet puts the child's index in the triangle index field. On an
    // object without a body that field can be a mesh triangle's number, so it is not used as a
    // child index and -1 is passed instead.
    const int child = tag->body != nullptr && shapeInfo != nullptr ? shapeInfo->m_triangleIndex : -1;
    Collider* collider = tag->ColliderAt(child);
    return collider != nullptr && Accepts(*collider, filter) ? collider : nullptr;
}

// An early test made before the struck child is known. A body without exactly one child gets true,
// so a yes still has to be confirmed by AcceptedCollider once there is a hit; a no is final.
bool PhysicsQueries::MayAccept(const btCollisionObject* object, const QueryFilter& filter) const {
    const ObjectTag* tag = TagOf(object);
    if (tag == nullptr) {
        return false;
    }
    if (tag->body != nullptr && PhysicsImpl::State(*tag->body).children.size() != 1) {
        return true;
    }
    const Collider* collider = tag->ColliderAt(-1);
    return collider != nullptr && Accepts(*collider, filter);
}

void PhysicsQueries::RayAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                            const QueryFilter& filter, std::vector<RaycastHit>& out, bool nearestOnly) {
    const Vector3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused too. A direction that
    // normalizes to zero has nowhere to go.
    if (dir == Vector3::zero || !(maxDistance > 0.0f) || !origin.IsFinite() || filter.layerMask == 0) {
        return;
    }
    const float length = std::min(maxDistance, cLongestQuery);
    struct Callback : btCollisionWorld::RayResultCallback {
        const PhysicsQueries* queries = nullptr;
        const QueryFilter* filter = nullptr;
        std::vector<RaycastHit>* out = nullptr;
        bool nearestOnly = false;
        Vector3 origin;
        Vector3 dir;
        float length = 0.0f;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            Collider* collider =
                queries->AcceptedCollider(result.m_collisionObject, result.m_localShapeInfo, *filter);
            // Returning the current fraction unchanged drops this hit and lets the cast carry on
            // to what lies behind it. Colliders containing the start are dropped this way.
            if (collider == nullptr || queries->ContainsPoint(*collider, origin)) {
                return m_closestHitFraction;
            }
            btVector3 normal = result.m_hitNormalLocal;
            if (!normalInWorldSpace) {
                normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
            }
            // Bullet's fraction covers the ray with its backoff, so it is scaled by the longer
            // length and the backoff taken off. At length 10, a fraction of 0.5 is 0.5 * 10.05 -
            // 0.05 = 4.975.
            float distance = result.m_hitFraction * (length + cRayBackoff) - cRayBackoff;
            Vector3 exactNormal;
            bool miss = false;
            if (ExactRay(queries->impl_, *collider, origin, dir, distance, exactNormal, miss)) {
                if (miss) {
                    return m_closestHitFraction;
                }
                normal = ToBt(exactNormal);
            }
            // Checked after ExactRay because the refined distance can fall past the end, or behind
            // the real start, even when Bullet's own hit did not.
            if (distance > length || distance < -cRayBackoffSlack) {
                return m_closestHitFraction;
            }
            distance = std::max(distance, 0.0f);
            const float fraction = (distance + cRayBackoff) / (length + cRayBackoff);
            if (nearestOnly) {
                // Hits are ranked by the refined distance and not by Bullet's fraction; on a tie
                // the first one stays.
                if (!out->empty() && out->front().distance <= distance) {
                    return m_closestHitFraction;
                }
                // The limit is left slightly beyond this hit. Bullet drops candidates past the
                // limit by its own coarser fraction, and without the slack it could drop one whose
                // refined distance is nearer.
                m_closestHitFraction = std::min(1.0f, fraction + 1e-4f);
                if (out->empty()) {
                    out->push_back({});
                }
                out->front() =
                    MakeHit(queries->impl_, *collider, origin + dir * distance, FromBt(normal), distance);
                return m_closestHitFraction;
            }
            // The limit is not lowered in this mode, so hits further along the ray are still
            // reported.
            out->push_back(
                MakeHit(queries->impl_, *collider, origin + dir * distance, FromBt(normal), distance));
            return m_closestHitFraction;
        }
    } callback;
    callback.queries = this;
    callback.filter = &filter;
    callback.out = &out;
    callback.nearestOnly = nearestOnly;
    callback.origin = origin;
    callback.dir = dir;
    callback.length = length;
    // Mesh triangles struck from behind are not reported.
    callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    // The end point is not moved, so the cast is length plus backoff long, which the fraction
    // arithmetic in the callback assumes.
    dynamics_.rayTest(ToBt(origin - dir * cRayBackoff), ToBt(origin + dir * length), callback);
    if (!nearestOnly) {
        KeepNearestPerCollider(out);
    }
}

void PhysicsQueries::SweepAll(const btConvexShape& shape, const btTransform& from, const Vector3& direction,
                              float maxDistance, const QueryFilter& filter, std::vector<RaycastHit>& out,
                              bool nearestOnly) {
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero || !(maxDistance > 0.0f) || filter.layerMask == 0) {
        return;
    }
    const float length = std::min(maxDistance, cLongestQuery);
    btTransform to = from;
    // Only the origin moves; the shape keeps its starting rotation through the sweep.
    to.setOrigin(from.getOrigin() + ToBt(dir * length));
    struct Callback : btCollisionWorld::ConvexResultCallback {
        const PhysicsQueries* queries = nullptr;
        const QueryFilter* filter = nullptr;
        std::vector<RaycastHit>* out = nullptr;
        const btConvexShape* shape = nullptr;
        btTransform start;
        bool nearestOnly = false;
        float length = 0.0f;
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normalInWorldSpace) override {
            Collider* collider =
                queries->AcceptedCollider(result.m_hitCollisionObject, result.m_localShapeInfo, *filter);
            // Colliders touching or overlapping the shape at its start are left out, and the sweep
            // goes on past them. The callback holds its own copy of the start pose for this test.
            if (collider == nullptr || queries->ShapeDistance(*shape, start, *collider) <= 0.0f) {
                return m_closestHitFraction;
            }
            btVector3 normal = result.m_hitNormalLocal;
            if (!normalInWorldSpace) {
                normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
            }
            const float distance = result.m_hitFraction * length;
            // The hit point is used as a world position as it stands, while the normal may first
            // need the object's rotation.
            RaycastHit hit =
                MakeHit(queries->impl_, *collider, FromBt(result.m_hitPointLocal), FromBt(normal), distance);
            if (nearestOnly) {
                // Lowering the limit makes Bullet report only nearer hits from here on, so each
                // later one can overwrite the first entry without a comparison.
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
    callback.queries = this;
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

// The broadphase gives the objects whose boxes meet the shape's box, and each of their colliders
// is then measured exactly. The box test alone would accept colliders that only come near a
// corner.
void PhysicsQueries::Overlap(const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter,
                             std::vector<Collider*>& out, bool anyOnly) {
    if (filter.layerMask == 0) {
        return;
    }
    btVector3 lo;
    btVector3 hi;
    shape.getAabb(pose, lo, hi);
    struct Callback : btBroadphaseAabbCallback {
        const PhysicsQueries* queries = nullptr;
        const QueryFilter* filter = nullptr;
        std::vector<Collider*>* out = nullptr;
        const btConvexShape* shape = nullptr;
        const btTransform* pose = nullptr;
        bool anyOnly = false;
        void Test(Collider& collider) {
            // The filter comes first because it is far cheaper than a distance computation.
            if (queries->Accepts(collider, *filter) &&
                queries->ShapeDistance(*shape, *pose, collider) <= 0.0f) {
                out->push_back(&collider);
            }
        }
        bool process(const btBroadphaseProxy* proxy) override {
            ObjectTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (tag == nullptr) {
                return true;
            }
            // One object stands for all of a body's children, so each is filtered and measured on
            // its own, and a single body can add several colliders.
            if (tag->body != nullptr) {
                for (Collider* child : PhysicsImpl::State(*tag->body).children) {
                    Test(*child);
                }
            } else if (tag->collider != nullptr) {
                Test(*tag->collider);
            }
            // False asks for no more candidates once something is found. The list can still hold
            // more than one collider with anyOnly, since a body's children are all tested before
            // this point.
            return !(anyOnly && !out->empty());
        }
    } callback;
    callback.queries = this;
    callback.filter = &filter;
    callback.out = &out;
    callback.shape = &shape;
    callback.pose = &pose;
    callback.anyOnly = anyOnly;
    broadphase_.aabbTest(lo, hi, callback);
    // Sorted by id so that the result does not depend on the order in which the broadphase visits
    // its tree.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) {
        return PhysicsImpl::State(*a).id < PhysicsImpl::State(*b).id;
    });
}

// True when something blocks the move, with hit holding the nearest blocker; on false hit is left
// as it was. Unlike SweepAll, colliders touched at the start are not left out, so a controller
// resting against a wall is still stopped when it moves into it.
bool PhysicsQueries::SweepController(CharacterController& controller, const btConvexShape& shape,
                                     const Vector3& from, const Vector3& to, SweepHit& hit) {
    // A move of zero length has no direction to compare surface normals with.
    if ((to - from).sqrMagnitude() <= 0.0f) {
        return false;
    }
    struct Callback : btCollisionWorld::ConvexResultCallback {
        const PhysicsQueries* queries = nullptr;
        QueryFilter filter;
        Vector3 direction;
        SweepHit* hit = nullptr;
        bool found = false;
        // Turns objects down before the costly sweep against their shape. The base class test
        // keeps Bullet's group and mask rules in force.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ConvexResultCallback::needsCollision(proxy) &&
                   queries->MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normalInWorldSpace) override {
            // Checked again per collider, because MayAccept lets a body with several children
            // through without looking at them.
            Collider* collider =
                queries->AcceptedCollider(result.m_hitCollisionObject, result.m_localShapeInfo, filter);
            if (collider == nullptr) {
                return m_closestHitFraction;
            }
            btVector3 normal = result.m_hitNormalLocal;
            if (!normalInWorldSpace) {
                normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
            }
            // Surfaces the move leaves behind do not stop it.
            if (Vector3::Dot(FromBt(normal), direction) >= 0.0f) {
                // A dot product of zero is dropped as well: moving along (1, 0, 0) over a floor
                // with normal (0, 1, 0) is not stopped by the floor.
                return m_closestHitFraction;
            }
            m_closestHitFraction = result.m_hitFraction;
            hit->collider = collider;
            hit->fraction = result.m_hitFraction;
            hit->normal = FromBt(normal).normalized();
            hit->point = FromBt(result.m_hitPointLocal);
            found = true;
            return result.m_hitFraction;
        }
    } callback;
    callback.queries = this;
    callback.filter = ControllerFilter(controller);
    callback.direction = (to - from).normalized();
    callback.hit = &hit;
    // Both ends use the identity rotation, so the shape is swept aligned to the world axes
    // whatever the controller's transform holds.
    dynamics_.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                              btTransform(btQuaternion::getIdentity(), ToBt(to)), callback);
    return callback.found;
}

}  // namespace engine::detail
