#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/core/EnumValues.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Whether a query reports triggers. UseGlobal follows the project's queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };
ENGINE_ENUM_VALUES(QueryTriggerInteraction, 0, 1, 2)

/// One query hit. It holds checked handles, so a kept hit reads null parts once they are destroyed.
struct RaycastHit {
    Vector3 point;
    /// Unit normal of the surface hit.
    Vector3 normal;
    /// Rays: |point - origin|. Casts: the travel of the cast shape.
    float distance = 0.0f;
    Ref<Collider> colliderRef;
    Ref<Rigidbody> rigidbodyRef;
    /// The body's transform when there is a body, else the collider's.
    Ref<Transform> transformRef;

    Collider* collider() const;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

/// Queries and settings of the current world's simulation. Every query first brings the
/// simulation up to date with the transforms written so far. Rules shared by all queries:
/// disabled colliders, inactive objects and zero-scale shapes are never reported; a ray does not
/// report a collider containing its origin, a cast not one overlapping its start shape (overlap
/// tests do report them); the layer matrix and per-pair ignores do not apply to queries.
struct Physics {
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// m/s^2; the project's value until set.
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    /// Whether UseGlobal queries hit triggers.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// Changes the layer collision matrix of the current world (both directions).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Per collider pair, both directions; null or destroyed colliders do nothing. Survives
    /// disabling and deactivating either collider; dropped when either is destroyed. Ignoring a
    /// touching pair ends it without an exit; restoring it reports an enter if they overlap.
    static void IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore = true);
    static bool GetIgnoreCollision(Collider* collider1, Collider* collider2);

    /// The nearest hit. `direction` is normalised; a zero direction or maxDistance <= 0 hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    /// Every hit, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    /// As RaycastAll into `results`, nearest first; returns how many were written.
    static int RaycastNonAlloc(
        const Ray& ray, std::span<RaycastHit> results, float maxDistance = Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    /// Raycast(start, end - start, |end - start|).
    static bool Linecast(
        const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(
        const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

    /// A swept sphere: `hit.point` is on the surface hit, `hit.distance` the travel of the centre.
    static bool SphereCast(
        const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        const Vector3& origin, float radius, const Vector3& direction, float maxDistance = Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    /// A swept capsule between the two cap centres.
    static bool CapsuleCast(
        const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction, RaycastHit& hit,
        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

    /// Every overlapping collider once, in collider creation order.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    /// As OverlapSphere into `results` (creation order, cut at its size); returns the count.
    static int OverlapSphereNonAlloc(
        const Vector3& center, float radius, std::span<Collider*> results, int layerMask = AllLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    /// `halfExtents` of a box at `center` turned by `orientation`.
    static std::vector<Collider*> OverlapBox(
        const Vector3& center, const Vector3& halfExtents,
        const Quaternion& orientation = Quaternion::identity, int layerMask = AllLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(
        const Vector3& point0, const Vector3& point1, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(
        const Vector3& center, float radius, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

    /// The smallest translation (direction x distance) that separates collider A placed at
    /// (positionA, rotationA) from collider B at (positionB, rotationB). False when they do not
    /// overlap, or when either is a non-convex mesh or not in the simulation.
    static bool ComputePenetration(Collider* colliderA, const Vector3& positionA, const Quaternion& rotationA,
                                   Collider* colliderB, const Vector3& positionB, const Quaternion& rotationB,
                                   Vector3& direction, float& distance);

    /// Pushes every transform written so far to the simulation (queries do this themselves).
    static void SyncTransforms();
};

}  // namespace engine
