#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tovek {

/// Stretches its object's local z scale between two points and centres it between them.
class ScaleBetweenPoints : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Begin;
    engine::Ref<engine::Transform> End;
    bool DoUpdate = true;
    bool DoLateUpdate = false;
    /// Face End from Begin first, keeping the object's own up.
    bool LookAtTarget = false;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Update() override;
    void LateUpdate() override;

private:
    void DoScale();
};

}  // namespace Tovek
