#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Tovek {

/// Moves its object's body to another object's position every physics step, as a kinematic move.
class FollowRigidbody : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> FollowTransform;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void FixedUpdate() override;

private:
    // Run-time state
    engine::Ref<engine::Rigidbody> rigid;
};

}  // namespace Tovek
