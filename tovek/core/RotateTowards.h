#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tovek {

/// Turns its object's forward axis toward a target at one radian per second.
class RotateTowards : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> TargetTransform;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Update() override;
};

}  // namespace Tovek
