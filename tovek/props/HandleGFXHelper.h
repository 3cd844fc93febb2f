#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Tovek {

class Grabbable;

/// A handle graphic that turns about its local Y toward the holding hand (or toward LookAt while
/// nobody holds the handle), within a window of local yaw.
class HandleGFXHelper : public engine::Behaviour {
public:
    /// Faced while the handle is not held.
    engine::Ref<engine::Transform> LookAt;
    engine::Ref<Grabbable> HandleGrabbable;
    /// Per second: the turn toward LookAt.
    float Speed = 5.0f;
    /// Degrees: the window of local yaw.
    float LocalYMin = 215.0f;
    float LocalYMax = 270.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Start() override;
    void Update() override;

private:
    // Run-time state
    engine::Vector3 initialRot;
    bool reportedNoLookAt = false;
};

}  // namespace Tovek
