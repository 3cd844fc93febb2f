/*
 * Passes an object's pose type, hand pose, fitting time and animator number to a field visitor,
 * after the base fields.
 */
#include "tovek/hands/poser/PoseableObject.h"

#include "engine/core/Fields.h"

namespace Tovek {

void PoseableObject::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("poseType", poseType);
    visitor.Field("EquipHandPose", EquipHandPose);
    visitor.Field("AutoPoseDuration", AutoPoseDuration);
    visitor.Field("HandPoseID", HandPoseID);
}

}  // namespace Tovek
