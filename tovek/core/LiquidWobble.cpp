/*
 * Each frame decays two wobble amplitudes, turns them into sine offsets for the material, then
 * adds new kicks from how far the object moved and turned since the last frame. Because the
 * material is written first, a kick shows one frame later.
 */
#include "tovek/core/LiquidWobble.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace Tovek {

using engine::Math;

void LiquidWobble::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("MaxWobble", MaxWobble);
    v.Field("WobbleSpeed", WobbleSpeed);
    v.Field("Recovery", Recovery);
}

void LiquidWobble::Start() {
    rend = GetComponent<engine::Renderer>();
}

void LiquidWobble::Update() {
    engine::Renderer* renderer = rend.Get();
    if (renderer == nullptr || renderer->sharedMaterial() == nullptr) {
        if (!reportedMissing) {
            reportedMissing = true;
            engine::Debug::LogWarning("LiquidWobble: no renderer with a material on this object.", this);
        }
        return;
    }
    const float dt = engine::Time::deltaTime();
    time += dt;
    // With Recovery 1 and a frame of 0.02 seconds, the amplitude loses 2 percent.
    wobbleAmountToAddX = Math::Lerp(wobbleAmountToAddX, 0.0f, dt * Recovery);
    wobbleAmountToAddZ = Math::Lerp(wobbleAmountToAddZ, 0.0f, dt * Recovery);

    pulse = 2.0f * Math::PI * WobbleSpeed;
    wobbleAmountX = wobbleAmountToAddX * std::sin(pulse * time);
    wobbleAmountZ = wobbleAmountToAddZ * std::sin(pulse * time);

    engine::Material* material = renderer->material();
    material->SetFloat("_WobbleX", wobbleAmountX);
    material->SetFloat("_WobbleZ", wobbleAmountZ);

    const engine::Vector3 position = transform()->position();
    const engine::Vector3 euler = transform()->eulerAngles();
    // A frame without game time has no velocity to measure: dividing by it would leave NaN for good.
    if (dt > 0.0f) {
        // Last minus current, so the kick points against the movement.
        velocity = (lastPos - position) / dt;
        angularVelocity = euler - lastRot;
        // Moving at 2 along +x without turning gives -2 x 0.03 = -0.06, clamped to -0.03 at the
        // default MaxWobble.
        wobbleAmountToAddX +=
            Math::Clamp((velocity.x + angularVelocity.z * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
        wobbleAmountToAddZ +=
            Math::Clamp((velocity.z + angularVelocity.x * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
    }

    // Stored even in frames without game time, so movement made meanwhile does not become a kick
    // later.
    lastPos = position;
    lastRot = euler;
}

}  // namespace Tovek
