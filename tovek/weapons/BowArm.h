#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"

namespace engine {
class FieldVisitor;
}

namespace Tovek {

class Bow;

/// A limb of a bow that bends with the draw: toward RotateDegrees more past BowPercentStart, back
/// to rest below it, and at rest at once below 5 %.
class BowArm : public engine::Behaviour {
public:
    engine::Ref<Bow> BowItem;
    /// Percent of a full draw at which the limb starts to bend.
    float BowPercentStart = 50.0f;
    float RotateDegrees = 10.0f;
    /// Degrees per second.
    float Speed = 50.0f;
    bool RotateX = true;
    /// Wins over RotateX when both are on.
    bool RotateZ = false;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Start() override;
    void Update() override;

private:
    // Run-time state
    engine::Quaternion initialRotation;
    engine::Quaternion targetRotation;
};

}  // namespace Tovek
