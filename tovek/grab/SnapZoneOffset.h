#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace Tovek {

/// On an item: how it sits in a SnapZone, relative to the zone.
class SnapZoneOffset : public engine::Behaviour {
public:
    /// Metres, in the zone's space.
    engine::Vector3 LocalPositionOffset;
    /// Euler degrees, in the zone's space.
    engine::Vector3 LocalRotationOffset;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Tovek
