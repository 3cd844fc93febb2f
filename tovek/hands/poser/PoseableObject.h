#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "tovek/hands/poser/HandPose.h"

namespace Tovek {

/// How the sample hand driver poses the hand on an object.
enum class PoseType : int32_t {
    HandPose = 0,
    AutoPoseOnce = 1,
    AutoPoseContinuous = 2,
    Animator = 3,
    Other = 4,
    None = 5,
};
ENGINE_ENUM_VALUES(PoseType, 0, 1, 2, 3, 4, 5)

/// What the sample hand driver needs to know of an object it holds.
class PoseableObject : public engine::Behaviour {
public:
    PoseType poseType = PoseType::HandPose;
    /// The pose held with for PoseType HandPose.
    engine::Ref<HandPose> EquipHandPose;
    /// Seconds an AutoPoseOnce object keeps fitting after the grab.
    float AutoPoseDuration = 0.15f;
    /// Animator pose number.
    int HandPoseID = 0;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Tovek
