/*
 * Runs the static physics queries and settings against the current world. A query gets the
 * simulation through Current(), which syncs transforms first, then builds any Bullet shape on the
 * stack and passes it on with a layer mask and trigger choice. Setting functions look the world up
 * without syncing; with no world, setters do nothing and getters return a fallback. Single-hit,
 * NonAlloc and check queries collect into scratch lists held by the simulation, so they clear them
 * first and copy results out before the next query reuses them. Queries that return a vector fill
 * their own.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::FromBt;
using detail::PhysicsImpl;
using detail::ToBt;

namespace {

// Null means there is no current world, and each caller turns that into an empty or false result.
// The sync comes before the simulation is handed out, so a query sees objects where their
// transforms now place them.
PhysicsImpl* Current() {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (physics == nullptr) {
        return nullptr;
    }
    physics->SyncTransforms();
    return &physics->impl();
}

// UseGlobal is passed through as it is, not resolved to Ignore or Collide here.
detail::QueryFilter Filter(int mask, QueryTriggerInteraction q) {
    detail::QueryFilter filter;
    filter.layerMask = mask;
    filter.triggers = q;
    return filter;
}

// Rejects NaN, infinity and negative values. Zero passes, and the code that builds the shape
// raises it to 1e-6.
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

// Without a world this reports 9.81 m/s^2 down the Y axis.
Vector3 Physics::gravity() {
    PhysicsWorld* physics = PhysicsWorld::Current();
    return physics != nullptr ? physics->impl().gravity : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
    // One bad component rejects the whole vector, so the previous gravity stays in force.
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
    // Reads true when there is no world.
    return physics == nullptr || physics->impl().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) {
        physics->impl().queriesHitTriggers = hit;
    }
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The range check has to come before the shifts and array accesses below, which use the layers
    // unmasked.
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
    // Both entries are written to keep the matrix symmetric, because the broadphase test reads
    // only one direction. Ignoring layers 3 and 5 clears bit 5 of entry 3 and bit 3 of entry 5.
    if (ignore) {
        matrix[layer1] &= ~(1u << layer2);
        matrix[layer2] &= ~(1u << layer1);
    } else {
        matrix[layer1] |= 1u << layer2;
        matrix[layer2] |= 1u << layer1;
    }
    // Object tags hold masks copied from the matrix, so editing the entries alone would leave
    // those copies stale.
    physics->impl().LayerMatrixChanged();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    // LayersCollide wraps its arguments with & 31, so without this check layer 32 would be
    // answered as layer 0.
    if (physics == nullptr || layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        return false;
    }
    return !physics->impl().pairFilter.LayersCollide(layer1, layer2);
}

void Physics::IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore) {
    // A collider paired with itself is refused too, so no pair in the set can come from one
    // collider given twice.
    if (collider1 == nullptr || collider2 == nullptr || collider1 == collider2 || collider1->IsRemoved() ||
        collider2->IsRemoved()) {
        return;
    }
    if (PhysicsWorld* physics = PhysicsWorld::Current()) {
        // Goes through the simulation's own SetIgnored, not straight to the pair filter as the
        // getter below does.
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

// On a miss `hit` is left untouched, so callers must test the return value before reading it.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    PhysicsImpl* impl = Current();
    if (impl == nullptr) {
        return false;
    }
    impl->scratchHits.clear();
    // The final true asks for the single-hit form, where RaycastAll passes false; the front entry
    // is then the answer.
    impl->queries().RayAll(origin, direction, maxDistance, Filter(layerMask, q), impl->scratchHits, true);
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
    // A local list keeps the result independent of the shared scratch hits, at the cost of an
    // allocation per call that finds something.
    std::vector<RaycastHit> hits;
    if (PhysicsImpl* impl = Current()) {
        impl->queries().RayAll(origin, direction, maxDistance, Filter(layerMask, q), hits, false);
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
    impl->queries().RayAll(ray.origin, ray.direction, maxDistance, Filter(layerMask, q), impl->scratchHits,
                           false);
    // All hits are gathered before the cut. With 5 hits and room for 3, the first 3 are copied and
    // 3 is returned, so a full buffer may mean there were more.
    const size_t count = std::min(results.size(), impl->scratchHits.size());
    std::copy_n(impl->scratchHits.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction q) {
    // The unnormalised delta serves as the direction and its length as the range. Equal end points
    // give a zero range, which hits nothing.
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
    // Bad input is treated as a miss, with no error logged.
    if (impl == nullptr || !FiniteRadius(radius) || !origin.IsFinite()) {
        return false;
    }
    // The lower bound keeps a zero radius from making a sphere with no size. The shape lives on
    // the stack, so it is valid only during this call.
    btSphereShape sphere(std::max(radius, 1e-6f));
    impl->scratchHits.clear();
    impl->queries().SweepAll(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), direction,
                             maxDistance, Filter(layerMask, q), impl->scratchHits, true);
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
    // Bad input gives an empty list, the same as finding nothing.
    if (impl == nullptr || !FiniteRadius(radius) || !origin.IsFinite()) {
        return hits;
    }
    btSphereShape sphere(std::max(radius, 1e-6f));
    impl->queries().SweepAll(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), direction,
                             maxDistance, Filter(layerMask, q), hits, false);
    return hits;
}

namespace {

// A capsule between two cap centres, as a Y-axis capsule and its pose.
btCapsuleShape MakeCapsule(const Vector3& point1, const Vector3& point2, float radius, btTransform& pose) {
    // The points are the centres of the round caps, not the tips. From (0,0,0) to (0,4,0) the
    // length is 4, the turn is identity and the pose is centred at (0,2,0).
    const Vector3 axis = point2 - point1;
    const float length = axis.magnitude();
    // Coincident points have no axis to normalise, so the division is skipped; the capsule then
    // has zero height and acts as a sphere.
    const Quaternion turn =
        length > 0.0f ? Quaternion::FromToRotation(Vector3::up, axis / length) : Quaternion::identity;
    pose = btTransform(ToBt(turn), ToBt((point1 + point2) * 0.5f));
    // Bullet's height is the distance between cap centres, so length 4 with radius 0.5 measures 5
    // from tip to tip.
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
    // MakeCapsule fills the pose while building the shape, so it must run before the sweep uses
    // either.
    btTransform pose;
    btCapsuleShape capsule = MakeCapsule(point1, point2, radius, pose);
    impl->scratchHits.clear();
    impl->queries().SweepAll(capsule, pose, direction, maxDistance, Filter(layerMask, q), impl->scratchHits,
                             true);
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
    // The centre is checked as well as the radius, so no NaN or infinite position reaches the
    // overlap test.
    if (impl == nullptr || !FiniteRadius(radius) || !center.IsFinite()) {
        return found;
    }
    btSphereShape sphere(std::max(radius, 1e-6f));
    impl->queries().Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)),
                            Filter(layerMask, q), found, false);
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
    impl->queries().Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)),
                            Filter(layerMask, q), impl->scratchColliders, false);
    // The count is the number written, not the number found; anything past the end of `results` is
    // dropped.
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
    // Signs are dropped and tiny sizes raised: half extents (-2, 0, 1) become (2, 1e-6, 1), so a
    // flat box can still be tested.
    const Vector3 half{std::max(std::fabs(halfExtents.x), 1e-6f), std::max(std::fabs(halfExtents.y), 1e-6f),
                       std::max(std::fabs(halfExtents.z), 1e-6f)};
    btBoxShape box(ToBt(half));
    // Bullet takes the margin out of the box's core and adds it back as rounding; with none, the
    // core keeps the full half extents and sharp corners.
    box.setMargin(0.0f);
    // Normalising lets callers pass a quaternion that has drifted from unit length without
    // distorting the box.
    impl->queries().Overlap(box, ToBt(center, orientation.normalized()), Filter(layerMask, q), found, false);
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
    // Uses the same construction as CapsuleCast, so both accept equal points and a zero radius.
    btCapsuleShape capsule = MakeCapsule(point0, point1, radius, pose);
    impl->queries().Overlap(capsule, pose, Filter(layerMask, q), found, false);
    return found;
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction q) {
    PhysicsImpl* impl = Current();
    if (impl == nullptr || !FiniteRadius(radius) || !center.IsFinite()) {
        return false;
    }
    btSphereShape sphere(std::max(radius, 1e-6f));
    // Only whether the list is empty matters, so the last argument below is true where the overlap
    // queries pass false. The default layer mask also differs: this check leaves out
    // IgnoreRaycastLayer, while OverlapSphere covers all layers.
    impl->scratchColliders.clear();
    impl->queries().Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)),
                            Filter(layerMask, q), impl->scratchColliders, true);
    return !impl->scratchColliders.empty();
}

bool Physics::ComputePenetration(Collider* colliderA, const Vector3& positionA, const Quaternion& rotationA,
                                 Collider* colliderB, const Vector3& positionB, const Quaternion& rotationB,
                                 Vector3& direction, float& distance) {
    // The poses come from the arguments, so a caller can test a placement without moving either
    // object. The colliders supply only their shapes and offsets, which are read after the sync.
    PhysicsImpl* impl = Current();
    if (impl == nullptr || colliderA == nullptr || colliderB == nullptr || colliderA->IsRemoved() ||
        colliderB->IsRemoved() || PhysicsImpl::State(*colliderA).placement == detail::Placement::None ||
        PhysicsImpl::State(*colliderB).placement == detail::Placement::None) {
        return false;
    }
    // The solver handles only convex shapes. The cast gives null for any other kind, and also for
    // a collider that holds no shape.
    const auto* a = dynamic_cast<const btConvexShape*>(PhysicsImpl::State(*colliderA).shape.get());
    const auto* b = dynamic_cast<const btConvexShape*>(PhysicsImpl::State(*colliderB).shape.get());
    if (a == nullptr || b == nullptr) {
        return false;
    }
    // The offset is multiplied on the right, so it applies in the collider's local frame. At
    // position (5,0,0) with no rotation, an offset of (0,1,0) puts the shape at (5,1,0).
    const btTransform poseA =
        ToBt(positionA, rotationA.normalized()) * PhysicsImpl::State(*colliderA).shapeOffset;
    const btTransform poseB =
        ToBt(positionB, rotationB.normalized()) * PhysicsImpl::State(*colliderB).shapeOffset;
    btGjkEpaSolver2::sResults results;
    // The vector from A's origin to B's is the solver's starting guess for its search direction.
    if (!btGjkEpaSolver2::Penetration(a, poseA, b, poseB, poseB.getOrigin() - poseA.getOrigin(), results)) {
        return false;
    }
    // witnesses[0] is on A, witnesses[1] on B; moving A by (w1 - w0) separates them.
    const Vector3 push = FromBt(results.witnesses[1] - results.witnesses[0]);
    distance = push.magnitude();
    // Written as a negation so that NaN fails as well as zero, which protects the division below.
    // By this point `distance` has been written, while `direction` is set only on success.
    if (!(distance > 0.0f)) {
        return false;
    }
    // A push of (0, 0.5, 0) becomes direction (0, 1, 0) with distance 0.5; moving A by their
    // product separates the two.
    direction = push / distance;
    return true;
}

// Queries call the world's sync through Current(), so this is for code that needs the simulation
// updated without making one.
void Physics::SyncTransforms() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) {
        physics->SyncTransforms();
    }
}

}  // namespace engine
