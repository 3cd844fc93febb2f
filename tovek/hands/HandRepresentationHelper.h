#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tovek {

/// Hides a hand graphic while the other hand is closer to it than a distance.
class HandRepresentationHelper : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> HandToToggle;
    engine::Ref<engine::Transform> OtherHandTransform;
    /// Metres.
    float DistanceToShow = 0.1f;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Update() override;
};

}  // namespace Tovek
