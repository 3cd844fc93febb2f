#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "tovek/grab/GrabEnums.h"
#include "tovek/hands/poser/HandPose.h"
#include "tovek/hands/poser/HandPoseDefinitions.h"

namespace Tovek {

/// A hand placement on an item. Declared here with what grabbing reads of it; mirroring for the
/// left hand and the finger blend ranges come with the grab-point work.
class GrabPoint : public engine::Behaviour {
public:
    HandPoseType handPoseType = HandPoseType::HandPose;
    engine::Ref<Tovek::HandPose> SelectedHandPose;
    HandPoseId HandPose = HandPoseId::Default;
    bool LeftHandIsValid = true;
    bool RightHandIsValid = true;
    /// Degrees the hand may be turned away from the point; 360 accepts any angle.
    float MaxDegreeDifferenceAllowed = 360.0f;
};

}  // namespace Tovek
