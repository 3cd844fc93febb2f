#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Tovek {

/// Teleports the player to TeleportDestination when the player's body enters this trigger.
class TeleportPlayerOnEnter : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> TeleportDestination;

    void VisitFields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Tovek
