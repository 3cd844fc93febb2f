#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class FieldVisitor;
}

namespace Tovek {

/// A round counter with one model per round: child i of BulletGraphicsParent shows round i.
class Magazine : public engine::Behaviour {
public:
    /// Rounds held.
    int CurrentBulletCount = 10;
    /// Capacity.
    int MaxBulletCount = 10;
    /// Parent of the round models; optional.
    engine::Ref<engine::Transform> BulletGraphicsParent;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// One round more, shown, capped at MaxBulletCount.
    virtual void AddBullet();
    /// One round less, hidden, floored at 0.
    virtual void RemoveBullet();
    /// Shows exactly the models of the rounds held.
    virtual void UpdateAllBulletGraphics();

    void Awake() override;
};

}  // namespace Tovek
