#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

class Rigidbody;

namespace detail {
struct ColliderState;
class PhysicsImpl;
}  // namespace detail

/// The shape families the simulation knows; each collider type names its own.
enum class ColliderShape { Box = 0, Sphere = 1, Capsule = 2, Mesh = 3, Controller = 4 };

/// A shape on a scene object. It joins the nearest body up the hierarchy (its own object's
/// included); with no body above it is static. Disabled colliders, colliders on inactive objects
/// and shapes with a zero scale axis take no part in contacts, triggers or queries.
class Collider : public Component {
public:
    ~Collider() override;

    /// Overlaps are reported as triggers and nothing is pushed.
    bool isTrigger = false;
    /// Null: the default material (0.6 / 0.6 / 0, average).
    Ref<PhysicsMaterial> sharedMaterial;

    void VisitFields(FieldVisitor& v) override;

    bool enabled() const { return enabledSelf(); }
    /// Disabling drops the collider's pairs without exit reports; enabling reports a fresh enter
    /// for anything it overlaps.
    void SetEnabled(bool enabled) { SetEnabledSelf(enabled); }

    /// This collider's own material: on first use a copy of sharedMaterial (or of the default),
    /// named "<name> (Instance)", which sharedMaterial then refers to, so edits reach this
    /// collider only. Never null.
    PhysicsMaterial* material();
    /// Assigns a shared material (null: the default).
    void SetMaterial(PhysicsMaterial* material) { sharedMaterial = material; }

    /// The body whose compound holds this collider (or that a trigger follows); null when static.
    Rigidbody* attachedRigidbody() const;
    /// The world-space box around the shape; zero size at the transform position while the
    /// collider is not in the simulation.
    Bounds bounds() const;
    /// The point on or in the shape nearest to `position`; `position` itself when inside. A
    /// non-convex mesh logs once and returns `position`.
    Vector3 ClosestPoint(const Vector3& position) const;

    ColliderShape shapeKind() const { return shape_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Collider(ColliderShape shape);

private:
    friend class detail::PhysicsImpl;
    ColliderShape shape_;
    std::unique_ptr<detail::ColliderState> state_;
    std::unique_ptr<PhysicsMaterial> instanceMaterial_;
};

}  // namespace engine
