/*
 * Turns physics contacts into impact sounds. Start finds or adds the audio source and notes the
 * start time; each later contact passes a chain of filters before its relative speed becomes a
 * volume and the clip plays. RecentlyPlayedSound links two colliding objects: the handler that
 * runs second sees the flag set by the first and stays silent.
 */
#include "tovek/props/CollisionSound.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Collision.h"
#include "tovek/grab/Grabbable.h"

namespace Tovek {

namespace {
// Seconds after start during which contacts are silent (items settling into place).
constexpr float cSettleSeconds = 0.2f;
constexpr float cQuietSpeed = 0.1f;
constexpr float cHeldTouchVolume = 0.1f;
constexpr float cRecentSeconds = 0.1f;
}  // namespace

void CollisionSound::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("CollisionAudio", CollisionAudio);
    v.Field("MinimumVolume", MinimumVolume);
    v.Field("MaximumVolume", MaximumVolume);
    v.Field("RecentlyPlayedSound", RecentlyPlayedSound);
    v.Field("LastRelativeVelocity", LastRelativeVelocity);
}

void CollisionSound::Start() {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (source == nullptr) {
        source = gameObject()->AddComponent<engine::AudioSource>();
        // Only an added source is made fully spatial; one already on the object keeps its own
        // blend.
        source->SetSpatialBlend(1.0f);
    }
    audioSource = source;
    startTime = engine::Time::time();
    thisCollider = GetComponent<engine::Collider>();
    grab = GetComponent<Grabbable>();
}

void CollisionSound::OnCollisionEnter(const engine::Collision& collision) {
    engine::Collider* own = thisCollider.Get();
    if (engine::Time::time() - startTime < cSettleSeconds || own == nullptr || !own->enabled()) {
        return;
    }
    const float speed = collision.relativeVelocity().magnitude();
    // With the default bounds, 4 m/s gives 0.4, 1 m/s is raised from 0.1 to 0.25, and 12 m/s is
    // capped at 1.
    float volume = engine::Math::Clamp(speed / 10.0f, MinimumVolume, MaximumVolume);

    if (engine::Collider* other = collision.collider()) {
        const CollisionSound* otherSound = other->gameObject()->GetComponent<CollisionSound>();
        if (otherSound != nullptr && otherSound->RecentlyPlayedSound &&
            otherSound->CollisionAudio.Get() == CollisionAudio.Get()) {
            return;
        }
    }

    // The negated test also sends a NaN speed down the quiet path.
    if (!(speed > cQuietSpeed)) {
        if (!grab || !grab->BeingHeld) {
            return;
        }
        // Replaces the clamped volume, so a held touch can play below MinimumVolume.
        volume = cHeldTouchVolume;
    }
    engine::AudioSource* source = audioSource.Get();
    engine::AudioClip* clip = CollisionAudio.Get();
    if (source == nullptr || clip == nullptr) {
        return;
    }
    LastRelativeVelocity = speed;
    if (source->isPlaying()) {
        source->Stop();
    }
    source->clip = clip;
    // Pitch follows the time scale, so slow motion also lowers the impact sound.
    source->SetPitch(engine::Time::timeScale());
    source->SetVolume(volume);
    source->Play();
    RecentlyPlayedSound = true;
    Invoke("ResetRecentlyPlayed", cRecentSeconds);
}

void CollisionSound::ResetRecentlyPlayed() {
    RecentlyPlayedSound = false;
}

}  // namespace Tovek
