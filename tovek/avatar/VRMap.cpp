/*
 * Writes the goal's world pose from the tracked object's pose and the two offsets.
 */
#include "tovek/avatar/VRMap.h"

#include "engine/core/Fields.h"
#include "engine/math/Quaternion.h"

namespace Tovek {

void VRMap::Map() {
    const engine::Transform* tracked = vrTarget.Get();
    engine::Transform* goal = ikTarget.Get();
    if (tracked == nullptr || goal == nullptr) {
        return;
    }
    // The position offset turns with the tracked object, and the rotation offset is applied about
    // its already rotated axes, so both hold in any pose.
    goal->SetPositionAndRotation(tracked->TransformPoint(trackingPositionOffset),
                                 tracked->rotation() * engine::Quaternion::Euler(trackingRotationOffset));
}

void VRMap::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("vrTarget", vrTarget);
    visitor.Field("ikTarget", ikTarget);
    visitor.Field("trackingPositionOffset", trackingPositionOffset);
    visitor.Field("trackingRotationOffset", trackingRotationOffset);
}

}  // namespace Tovek
