#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one local axis (`direction` 0 = X, 1 = Y, 2 = Z). The scale along that axis
/// scales the height; the larger of the other two scales the radius.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    Vector3 center;
    float radius = 0.5f;
    /// End to end, caps included; below 2 x radius the capsule is a sphere.
    float height = 2.0f;
    int direction = 1;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
