#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tovek {

/// Turns its object to face another, smoothly or at once.
class LookAtTransform : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> LookAt;
    /// Turn by frame time x Speed of the remaining way each frame.
    bool UseLerp = true;
    float Speed = 20.0f;
    bool UseUpdate = false;
    bool UseLateUpdate = true;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Update() override;
    void LateUpdate() override;

private:
    void UpdateLookAt();
};

}  // namespace Tovek
