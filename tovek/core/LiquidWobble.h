#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace Tovek {

/// Sloshes a liquid material: movement and turning kick two wobble amounts that oscillate and
/// decay, written to the material floats "_WobbleX" and "_WobbleZ".
class LiquidWobble : public engine::Behaviour {
public:
    /// Largest kick per frame.
    float MaxWobble = 0.03f;
    /// Oscillations per second.
    float WobbleSpeed = 1.0f;
    /// Decay rate of the wobble, per second.
    float Recovery = 1.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void Update() override;

private:
    // Run-time state
    engine::Ref<engine::Renderer> rend;
    engine::Vector3 lastPos;
    engine::Vector3 velocity;
    engine::Vector3 lastRot;
    engine::Vector3 angularVelocity;
    float wobbleAmountX = 0.0f;
    float wobbleAmountZ = 0.0f;
    float wobbleAmountToAddX = 0.0f;
    float wobbleAmountToAddZ = 0.0f;
    float pulse = 0.0f;
    float time = 0.5f;
    bool reportedMissing = false;
};

}  // namespace Tovek
