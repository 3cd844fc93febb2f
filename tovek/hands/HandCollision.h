#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Tovek {

class Grabber;
class HandController;

/// Switches a hand's solid colliders by its state: off while holding and just after a drop, on
/// while making a fist or pointing (or in every pose, or while holding, as set).
class HandCollision : public engine::Behaviour {
public:
    /// Source of the grip and point amounts.
    engine::Ref<HandController> HandControl;
    /// Source of the holding state and the last drop time.
    engine::Ref<Grabber> HandGrabber;
    /// Off: the colliders are left as they are.
    bool EnableHandCollision = true;
    bool EnableCollisionOnPoint = true;
    bool EnableCollisionOnFist = true;
    bool EnableCollisionOnAllPoses = false;
    /// The colliders stay on, and are on, while holding.
    bool EnableCollisionDuringGrab = false;
    /// The hand controller's amounts, refreshed every frame.
    float PointAmount = 0.0f;
    float GripAmount = 0.0f;
    bool MakingFist = false;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void Update() override;

private:
    // Non-trigger colliders among the descendants, inactive ones included.
    std::vector<engine::Ref<engine::Collider>> handColliders;
};

}  // namespace Tovek
