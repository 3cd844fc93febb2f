/*
 * Spawns a copy of the template at the muzzle, gives it a velocity change along the muzzle's
 * forward axis, then plays the sound and particles. ShootProjectile without an argument uses the
 * current ProjectileForce, which SetForce can change between shots.
 */
#include "tovek/weapons/ProjectileLauncher.h"

#include "engine/core/Fields.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "tovek/core/VRUtils.h"

namespace Tovek {

void ProjectileLauncher::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("ProjectileObject", ProjectileObject);
    visitor.Field("ProjectileForce", ProjectileForce);
    visitor.Field("LaunchSound", LaunchSound);
    visitor.Field("LaunchParticles", LaunchParticles);
    visitor.Field("MuzzleTransform", MuzzleTransform);
}

void ProjectileLauncher::Start() {
    // Taken once, so later SetForce calls leave it alone and a caller can go back to it; a force
    // set before Start becomes the initial one.
    initialProjectileForce = ProjectileForce;
}

engine::GameObject* ProjectileLauncher::ShootProjectile() {
    return ShootProjectile(ProjectileForce);
}

engine::GameObject* ProjectileLauncher::ShootProjectile(float projectileForce) {
    engine::Transform* muzzle = MuzzleTransform.Get();
    if (muzzle == nullptr || !ProjectileObject) {
        return nullptr;
    }
    auto* launched = engine::Instantiate(ProjectileObject.Get(), muzzle->position(), muzzle->rotation());
    if (launched == nullptr) {
        return nullptr;
    }
    launched->transform()->SetPositionAndRotation(muzzle->position(), muzzle->rotation());
    // A copy without a body is still launched and returned; it just gets no push.
    if (auto* body = launched->GetComponentInChildren<engine::Rigidbody>()) {
        body->AddForce(muzzle->forward() * projectileForce, engine::ForceMode::VelocityChange);
    }
    if (VRUtils* utils = VRUtils::Instance()) {
        utils->PlaySpatialClipAt(LaunchSound.Get(), launched->transform()->position(), 1.0f, 1.0f, 0.0f);
    }
    if (engine::ParticleSystem* particles = LaunchParticles.Get()) {
        particles->Play();
    }
    return launched;
}

void ProjectileLauncher::SetForce(float force) {
    ProjectileForce = force;
}

}  // namespace Tovek
