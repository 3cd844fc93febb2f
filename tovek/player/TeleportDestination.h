#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Tovek {

/// A fixed landing point: an arc that hits its collider is valid whatever the surface, and the
/// player lands on DestinationTransform.
class TeleportDestination : public engine::Behaviour {
public:
    /// Landing position and, when forced, rotation.
    engine::Ref<engine::Transform> DestinationTransform;
    bool ForcePlayerRotation = false;
    /// Raised after a teleport that landed here.
    engine::SceneEvent<> OnPlayerTeleported;

    void VisitFields(engine::FieldVisitor& v) override;

    /// DestinationTransform, or the component's own transform while it is unset (logged once).
    engine::Transform* LandingTransform();

private:
    bool reportedNoTransform = false;
};

}  // namespace Tovek
