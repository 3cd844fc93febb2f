#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tovek {

/// How a player standing on a platform rides it.
enum class MovingPlatformMethod {
    ParentToPlatform = 0,
    PositionDifference = 1,
};
ENGINE_ENUM_VALUES(MovingPlatformMethod, 0, 1)

/// Publishes how far its object moved and turned since the previous frame, for the player's
/// platform support to carry the body along.
class MovingPlatform : public engine::Behaviour {
public:
    MovingPlatformMethod MovementMethod = MovingPlatformMethod::ParentToPlatform;
    /// Output: world displacement during the last frame, metres.
    engine::Vector3 PositionDelta;
    /// Output: world rotation during the last frame.
    engine::Quaternion RotationDelta;

    void VisitFields(engine::FieldVisitor& v) override;

    void Start() override;
    void Update() override;

private:
    // Run-time state
    engine::Vector3 lastPosition;
    engine::Quaternion lastRotation;
};

}  // namespace Tovek
