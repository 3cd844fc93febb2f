#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"

namespace Tovek {

/// The pose numbers the hand animator understands and items store in CustomHandPose.
enum class HandPoseId : int32_t {
    Default = 0,
    Generic = 1,
    PingPongBall = 2,
    Controller = 3,
    Rock = 4,
    // 50, not 5: the number is part of the scene format.
    PistolGrip = 50,
};
ENGINE_ENUM_VALUES(HandPoseId, 0, 1, 2, 3, 4, 50)

/// Empty marker kept with the pose numbers.
class HandPoseDefinitions : public engine::Behaviour {};

}  // namespace Tovek
