#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class FieldVisitor;
class ParticleSystem;
}  // namespace engine

namespace Tovek {

/// Fires copies of a template from its muzzle with a velocity change along the muzzle's nose,
/// with a sound and particles. Scenes and scripts call ShootProjectile and SetForce.
class ProjectileLauncher : public engine::Behaviour {
public:
    /// Fired template; needs a physics body on its root or a child.
    engine::Ref<engine::GameObject> ProjectileObject;
    /// m/s given along the muzzle's forward axis.
    float ProjectileForce = 15.0f;
    engine::Ref<engine::AudioClip> LaunchSound;
    engine::Ref<engine::ParticleSystem> LaunchParticles;
    /// Where and which way projectiles leave.
    engine::Ref<engine::Transform> MuzzleTransform;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// The launched copy; null without a muzzle or a template.
    engine::GameObject* ShootProjectile(float projectileForce);
    engine::GameObject* ShootProjectile();
    void SetForce(float force);
    /// ProjectileForce as it was at start.
    float GetInitialProjectileForce() const { return initialProjectileForce; }

    void Start() override;

    // Run-time state, read and written by the demo's own script.
    float initialProjectileForce = 15.0f;
};

}  // namespace Tovek
