#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// An oriented box around `center`, `size` in the object's local units.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    Vector3 center;
    /// Full edge lengths, each >= 0.
    Vector3 size = Vector3::one;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
