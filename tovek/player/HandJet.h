#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "tovek/grab/GrabbableEvents.h"
#include "tovek/player/PlayerReferences.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace Tovek {

/// A held jet that pushes the player along its forward axis while the trigger is pulled, with the
/// player's gravity suspended.
class HandJet : public GrabbableEvents {
public:
    float JetForce = 10.0f;
    engine::Ref<engine::ParticleSystem> JetFX;
    /// Keep the player's gravity off for the whole hold, not only while jetting.
    bool DisableGravityWhileHeld = true;

    void VisitFields(engine::FieldVisitor& v) override;

    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;
    void OnTrigger(float value) override;
    void OnTriggerUp() override;

    void Start() override;
    void FixedUpdate() override;

private:
    void DoJet(float value);
    void StopJet();

    // Run-time state
    engine::Vector3 jetVector;
    engine::Vector3 rigidJetForce;
    PlayerReferences player;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace Tovek
