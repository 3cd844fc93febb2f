#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioSource;
class Collider;
class Collision;
class FieldVisitor;
class Rigidbody;
}  // namespace engine

namespace Tovek {

/// The component on every special-attack template. While the attack charges in the hand
/// (VRSpecialAttackManager) it plays a charge loop whose pitch rises with the charge; once launched it
/// flies at a fixed speed, optionally homing on the nearest enemy, damages the SimpleEnemy it hits
/// and removes itself on impact or when its lifetime runs out. Needs a Rigidbody and an AudioSource.
class SpecialAttackProjectile : public engine::Behaviour {
public:
    // Flight
    /// m/s at launch; homing keeps this speed.
    float speed = 25.0f;
    /// Seconds from launch to expiry.
    float lifeTime = 7.0f;
    /// Tag of valid targets.
    std::string enemyTag = "Enemy";
    /// Pick the nearest target at launch and steer towards it.
    bool useHoming = true;
    /// Radians per second: the fastest the velocity may turn.
    float homingStrength = 5.0f;
    /// Metres; a target must be strictly closer than this at launch.
    float detectionRange = 25.0f;

    // Effects
    /// Spawned at the orb's position on an impact (identity rotation).
    engine::Ref<engine::GameObject> impactExplosionPrefab;
    /// Spawned at launch, looking along the launch direction.
    engine::Ref<engine::GameObject> muzzleFlashPrefab;

    // Sounds
    /// Looped from creation while charging.
    engine::Ref<engine::AudioClip> startChargeClip;
    engine::Ref<engine::AudioClip> failedChargeClip;
    engine::Ref<engine::AudioClip> readyClip;
    engine::Ref<engine::AudioClip> launchClip;
    engine::Ref<engine::AudioClip> impactEnemyClip;
    engine::Ref<engine::AudioClip> impactEnvClip;
    engine::Ref<engine::AudioClip> expirationClip;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Progress 0..1: the charge loop's pitch becomes 0.8 + 0.7 × progress.
    void UpdateChargeProgress(float progress);
    /// Ends the charge loop and plays readyClip once.
    void PlayReadySound();
    /// failedChargeClip at the orb's position, on a one-shot object that outlives the orb.
    void PlayFailedSound();
    /// Flies along `direction` (a unit vector, used as given) at `speed`; expires after `lifeTime`.
    void Launch(engine::Vector3 direction);
    /// Runs `lifeTime` seconds after launch unless a hit removed the orb first.
    void Expire();

    bool IsLaunched() const { return launched; }
    /// The enemy chosen at launch; none when homing is off or nothing was in range.
    engine::Transform* GetHomingTarget() const { return homingTarget.Get(); }

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void FindHomingTarget();
    void SpawnExplosion();
    void PlayAtOrb(engine::AudioClip* clip) const;
    /// False once the orb has hit: it is gone at the end of the frame and must not hit again
    /// in a later physics step of the same frame.
    bool CanHit() const { return launched && !gameObject()->IsPendingDestroy(); }

    // Run-time state
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Rigidbody> body;
    bool launched = false;
    engine::Ref<engine::Transform> homingTarget;
};

}  // namespace Tovek
