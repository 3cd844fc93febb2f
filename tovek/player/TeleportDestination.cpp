/*
 * Supplies the landing transform for a teleport and falls back to the component's own transform
 * while none is assigned, so a caller has a target in both cases.
 */
#include "tovek/player/TeleportDestination.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace Tovek {

void TeleportDestination::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("DestinationTransform", DestinationTransform);
    v.Field("ForcePlayerRotation", ForcePlayerRotation);
    v.Field("OnPlayerTeleported", OnPlayerTeleported);
}

engine::Transform* TeleportDestination::LandingTransform() {
    if (engine::Transform* target = DestinationTransform.Get()) {
        return target;
    }
    // The flag is not reset, so each component warns once however often it is asked.
    if (!reportedNoTransform) {
        reportedNoTransform = true;
        engine::Debug::LogWarning(
            "TeleportDestination has no DestinationTransform; the player lands on its own "
            "transform.",
            this);
    }
    return transform();
}

}  // namespace Tovek
