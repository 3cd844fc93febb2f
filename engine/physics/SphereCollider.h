#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere; the largest absolute scale axis scales the radius.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    Vector3 center;
    /// Metres in local units, >= 0.
    float radius = 0.5f;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
