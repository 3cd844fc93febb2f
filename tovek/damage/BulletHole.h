#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Collider;
class FieldVisitor;
}  // namespace engine

namespace Tovek {

/// The root of a hit effect: sized and turned at random, its decal rides on what was hit when it
/// can, and the whole effect goes after DestroyTime.
class BulletHole : public engine::Behaviour {
public:
    /// The decal child.
    engine::Ref<engine::Transform> BulletHoleDecal;
    /// Turn the decal about its Z axis by a random 0..90 degrees.
    bool RandomYRotation = true;
    /// Seconds until the effect is removed.
    float DestroyTime = 10.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Parents the decal to a uniformly scaled `hit` for DestroyTime; otherwise the decal stays in
    /// place for DestroyTime on a static object and 0.1 s on a moving one.
    void TryAttachTo(engine::Collider* hit);
    /// Unparents the effect and removes it; a decal attached elsewhere keeps its own timer.
    void DestroySelf();

    void Start() override;

private:
    static bool HasUniformScale(const engine::Transform* target);
};

}  // namespace Tovek
