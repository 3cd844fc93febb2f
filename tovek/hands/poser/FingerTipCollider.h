#pragma once

#include "engine/core/Behaviour.h"

namespace Tovek {

/// Marks a fingertip for the auto poser: a sphere of Radius around this object's position.
class FingerTipCollider : public engine::Behaviour {
public:
    /// Metres.
    float Radius = 0.00875f;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Tovek
