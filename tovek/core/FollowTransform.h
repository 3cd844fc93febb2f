#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tovek {

/// Keeps its object at another's position (and rotation).
class FollowTransform : public engine::Behaviour {
public:
    bool UseUpdate = true;
    bool UseLateUpdate = false;
    engine::Ref<engine::Transform> FollowTarget;
    bool MatchRotation = true;
    /// Detach from the parent at start.
    bool UnparentOnStart = false;
    /// Metres added to the target's height.
    float YOffset = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    virtual void MoveObject();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace Tovek
