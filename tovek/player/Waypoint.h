#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tovek {

/// One point of a path that MoveToWaypoint follows; a closed chain loops forever.
class Waypoint : public engine::Behaviour {
public:
    /// The next point of the chain, or none at its end.
    engine::Ref<Waypoint> Destination;

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace Tovek
