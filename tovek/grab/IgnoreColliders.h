#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace Tovek {

/// At start, stops this object's first collider from colliding with the listed ones (a holster
/// and the belt it hangs on).
class IgnoreColliders : public engine::Behaviour {
public:
    /// Entries that are gone or disabled at start are skipped.
    std::vector<engine::Ref<engine::Collider>> CollidersToIgnore;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Start() override;
};

}  // namespace Tovek
