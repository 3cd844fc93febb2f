#pragma once

#include "engine/core/Component.h"

namespace Tovek {

/// Marks a collider (a fingertip, a poking stick) as able to press physical buttons and UI button
/// colliders. No settings: its presence on the collider's object is what counts.
class UITrigger : public engine::Component {
public:
    void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Tovek
