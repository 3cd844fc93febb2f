#pragma once

#include "engine/core/Behaviour.h"

namespace Tovek {

/// On an item: its size while it is in a SnapZone.
class SnapZoneScale : public engine::Behaviour {
public:
    /// Factor on the item's OriginalScale while in a zone.
    float Scale = 0.5f;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Tovek
