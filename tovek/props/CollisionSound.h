#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace Tovek {

class Grabbable;

/// Plays an impact sound on contact, louder for harder hits. Two items with the same sound that
/// hit each other make one sound, and a held item sounds even when it only brushes something.
class CollisionSound : public engine::Behaviour {
public:
    engine::Ref<engine::AudioClip> CollisionAudio;
    /// 0..1: volume bounds of a played impact (relative speed / 10, clamped).
    float MinimumVolume = 0.25f;
    float MaximumVolume = 1.0f;
    /// A sound started less than 0.1 s ago.
    bool RecentlyPlayedSound = false;
    /// m/s: relative speed of the last contact that played.
    float LastRelativeVelocity = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void ResetRecentlyPlayed();

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    // Run-time state
    engine::Ref<engine::AudioSource> audioSource;
    float startTime = 0.0f;
    engine::Ref<engine::Collider> thisCollider;
    engine::Ref<Grabbable> grab;
};

}  // namespace Tovek
