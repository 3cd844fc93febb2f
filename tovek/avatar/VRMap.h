#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class FieldVisitor;
}

namespace Tovek {

/// Copies a tracked object's pose, with an offset, onto an IK goal object.
struct VRMap {
    /// The tracked object.
    engine::Ref<engine::Transform> vrTarget;
    /// The IK goal object.
    engine::Ref<engine::Transform> ikTarget;
    /// In vrTarget's space.
    engine::Vector3 trackingPositionOffset;
    /// Euler degrees.
    engine::Vector3 trackingRotationOffset;

    /// Nothing while either transform is missing.
    void Map();
    void VisitFields(engine::FieldVisitor& visitor);
};

}  // namespace Tovek
