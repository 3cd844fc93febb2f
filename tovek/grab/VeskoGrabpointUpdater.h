#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace Tovek {

/// Moves the grab points below it from one hand model's offset to another's, once at start: an
/// authored-data migration for scenes made against the earlier hand model.
class VeskoGrabpointUpdater : public engine::Behaviour {
public:
    // Right hand: metres, then Euler degrees
    engine::Vector3 PriorModelOffsetRightPosition{-0.024f, 0.051f, 0.001f};
    engine::Vector3 NewModelOffsetRightPosition{-0.006f, 0.0f, -0.04f};
    engine::Vector3 PriorModelOffsetRightRotation{-12.041f, 13.0f, -90.0f};
    engine::Vector3 NewModelOffsetRightRotation{-6.0f, 0.43f, -90.0f};
    // Left hand: metres, then Euler degrees
    engine::Vector3 PriorModelOffsetLeftPosition{0.024f, 0.051f, 0.001f};
    engine::Vector3 NewModelOffsetLeftPosition{0.006f, 0.0f, -0.04f};
    engine::Vector3 PriorModelOffsetLeftRotation{-12.041f, -13.0f, 90.0f};
    engine::Vector3 NewModelOffsetLeftRotation{-6.0f, -0.43f, 90.0f};

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Converts every grab point on this object and its active children: right-hand values for a
    /// point the right hand may use, else left-hand values for one the left hand may use.
    void ApplyGrabPointUpdate();

    void Start() override;
};

}  // namespace Tovek
