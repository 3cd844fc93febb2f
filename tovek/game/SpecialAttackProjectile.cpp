/*
 * Carries an orb through two phases split by the launched flag: sound only while it charges in the
 * hand, then flight, homing and impact. Awake caches the body and audio source that the later
 * steps use, and a missing one only switches off its own part. Launch sets the velocity, picks the
 * target and starts the lifetime, after which FixedUpdate steers. A hit or Expire ends the orb,
 * and the pending-destroy checks let only the first of them count.
 */
#include "tovek/game/SpecialAttackProjectile.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/game/SimpleEnemy.h"

namespace Tovek {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float cImpactDamage = 25.0f;
constexpr float cBasePitch = 0.8f;
constexpr float cPitchRange = 0.7f;

}  // namespace

void SpecialAttackProjectile::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("speed", speed);
    visitor.Field("lifeTime", lifeTime);
    visitor.Field("enemyTag", enemyTag);
    visitor.Field("useHoming", useHoming);
    visitor.Field("homingStrength", homingStrength);
    visitor.Field("detectionRange", detectionRange);
    visitor.Field("impactExplosionPrefab", impactExplosionPrefab);
    visitor.Field("muzzleFlashPrefab", muzzleFlashPrefab);
    visitor.Field("startChargeClip", startChargeClip);
    visitor.Field("failedChargeClip", failedChargeClip);
    visitor.Field("readyClip", readyClip);
    visitor.Field("launchClip", launchClip);
    visitor.Field("impactEnemyClip", impactEnemyClip);
    visitor.Field("impactEnvClip", impactEnvClip);
    visitor.Field("expirationClip", expirationClip);
}

void SpecialAttackProjectile::Awake() {
    body = GetComponent<engine::Rigidbody>();
    audioSource = GetComponent<AudioSource>();
    if (!body) {
        engine::Debug::LogWarning("SpecialAttackProjectile has no Rigidbody; it will not fly.", this);
    }
    if (!audioSource) {
        engine::Debug::LogWarning("SpecialAttackProjectile has no AudioSource; its own sounds are skipped.",
                                  this);
    }
    // The loop starts at creation, so the spawner need not call anything to make a charging orb
    // sound; it only sends progress for the pitch.
    if (startChargeClip && audioSource) {
        audioSource->clip = startChargeClip;
        audioSource->loop = true;
        audioSource->Play();
    }
}

void SpecialAttackProjectile::UpdateChargeProgress(float progress) {
    if (AudioSource* source = audioSource.Get()) {
        // Half a charge gives 0.8 + 0.7 × 0.5 = 1.15 and a full one 1.5. Progress is not clamped
        // here; VRSpecialAttackManager clamps it before the call.
        source->SetPitch(cBasePitch + cPitchRange * progress);
    }
}

void SpecialAttackProjectile::PlayReadySound() {
    AudioSource* source = audioSource.Get();
    if (source == nullptr) {
        return;
    }
    // Stopped outside the clip check, so the charge loop ends even when no readyClip is set.
    source->Stop();
    if (readyClip) {
        source->PlayOneShot(readyClip.Get());
    }
}

void SpecialAttackProjectile::PlayFailedSound() {
    PlayAtOrb(failedChargeClip.Get());
}

void SpecialAttackProjectile::Launch(Vector3 direction) {
    // Replaced before anything uses it: the direction feeds both the muzzle flash rotation and the
    // velocity, and a NaN there would spread to the orb's position.
    if (!direction.IsFinite()) {
        engine::Debug::LogWarning(
            "SpecialAttackProjectile was launched along a non-finite direction; it flies "
            "along its own forward axis.",
            this);
        direction = transform()->forward();
    }
    // From here on contacts count and FixedUpdate may steer; until then an orb in the hand ignores
    // both.
    launched = true;
    if (AudioSource* source = audioSource.Get()) {
        source->Stop();
        if (launchClip) {
            source->PlayOneShot(launchClip.Get());
        }
    }
    if (muzzleFlashPrefab) {
        engine::Instantiate(muzzleFlashPrefab.Get(), transform()->position(),
                            Quaternion::LookRotation(direction));
    }
    if (engine::Rigidbody* rigidbody = body.Get()) {
        // The direction's length scales the speed: at the default 25, a vector of length 2 would
        // leave at 50 m/s.
        rigidbody->SetVelocity(direction * speed);
    }
    if (useHoming) {
        FindHomingTarget();
    }
    // Counted from launch, so time spent in the hand costs no lifetime. The method is named by
    // text, which has to change along with any renaming of Expire.
    Invoke("Expire", lifeTime);
}

void SpecialAttackProjectile::FindHomingTarget() {
    // Chosen once; of equal distances the first listed wins, and one exactly at the range is out.
    float best = detectionRange;
    const Vector3 own = transform()->position();
    // The limit shrinks to each closer find. With a range of 25 and enemies listed at 30, 12, 12
    // and 8 metres, 30 is refused, the first 12 is taken, the second is not closer, and 8 wins.
    for (GameObject* candidate : GameObject::FindGameObjectsWithTag(enemyTag)) {
        const float distance = Vector3::Distance(own, candidate->transform()->position());
        if (distance < best) {
            homingTarget = candidate->transform();
            best = distance;
        }
    }
}

void SpecialAttackProjectile::FixedUpdate() {
    engine::Rigidbody* rigidbody = body.Get();
    engine::Transform* target = homingTarget.Get();
    // Without a target the orb keeps its current velocity; no new one is sought in flight.
    if (!launched || target == nullptr || rigidbody == nullptr) {
        return;
    }
    const Vector3 toTarget = (target->position() - transform()->position()).normalized();
    // The step limits the turn: at 5 radians per second and a step of 0.02 s, the velocity swings
    // by at most 0.1 radian, about 6 degrees. The final 0 forbids any change of length, so the
    // target vector supplies only a direction.
    const Vector3 velocity = Vector3::RotateTowards(rigidbody->velocity(), toTarget * speed,
                                                    homingStrength * engine::Time::fixedDeltaTime(), 0.0f);
    rigidbody->SetVelocity(velocity);
    transform()->SetRotation(Quaternion::LookRotation(velocity));
}

void SpecialAttackProjectile::OnTriggerEnter(engine::Collider& other) {
    if (!CanHit()) {
        return;
    }
    GameObject* hit = other.gameObject();
    // Triggers without the enemy tag are flown through, while a solid contact in OnCollisionEnter
    // ends the orb whatever it meets.
    if (!hit->CompareTag(enemyTag)) {
        return;
    }
    SpawnExplosion();
    PlayAtOrb(impactEnemyClip.Get());
    // A tagged object without a SimpleEnemy still uses up the orb; it just takes no damage.
    if (SimpleEnemy* enemy = hit->GetComponent<SimpleEnemy>()) {
        enemy->TakeDamage(cImpactDamage);
    }
    engine::Destroy(gameObject());
}

void SpecialAttackProjectile::OnCollisionEnter(const engine::Collision& collision) {
    if (!CanHit()) {
        return;
    }
    SpawnExplosion();
    GameObject* hit = collision.gameObject();
    // A contact that reports no object is treated as scenery and gets the environment sound.
    if (hit != nullptr && hit->CompareTag(enemyTag)) {
        PlayAtOrb(impactEnemyClip.Get());
        if (SimpleEnemy* enemy = hit->GetComponent<SimpleEnemy>()) {
            enemy->TakeDamage(cImpactDamage);
        }
    } else {
        PlayAtOrb(impactEnvClip.Get());
    }
    engine::Destroy(gameObject());
}

void SpecialAttackProjectile::Expire() {
    // The timer can come due in the frame of a hit, when the orb still exists; without this check
    // the expiration sound would play on top of the impact.
    if (gameObject()->IsPendingDestroy()) {
        return;
    }
    PlayAtOrb(expirationClip.Get());
    engine::Destroy(gameObject());
}

void SpecialAttackProjectile::SpawnExplosion() {
    if (impactExplosionPrefab) {
        engine::Instantiate(impactExplosionPrefab.Get(), transform()->position(), Quaternion::identity);
    }
}

void SpecialAttackProjectile::PlayAtOrb(AudioClip* clip) const {
    // A positional one-shot on its own object, so the sound outlives the orb.
    if (clip != nullptr) {
        AudioSource::PlayClipAtPoint(clip, transform()->position());
    }
}

}  // namespace Tovek
