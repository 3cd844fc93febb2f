#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "tovek/grab/GrabbableEvents.h"

namespace Tovek {

/// A held blade switched on by the trigger (or toggled by the right B button while held). The blade
/// eases out to its full length, is cut short where its ray touches something, throws sparks there,
/// raises its hum's pitch and pulses the holding hand.
class LaserSword : public GrabbableEvents {
public:
    /// Its local scale Y is the visible length fraction (0..1).
    engine::Ref<engine::Transform> BladeTransform;
    /// Origin of the blade ray, which runs along its up direction.
    engine::Ref<engine::Transform> RaycastTransform;
    engine::LayerMask LaserCollision;
    /// Sparks; the system's parent transform is moved to the hit.
    engine::Ref<engine::ParticleSystem> CollisionParticle;
    /// Switched by the trigger; keeps its last value when the sword is let go.
    bool BladeEnabled = false;
    /// Metres: length of the blade ray.
    float LaserLength = 1.0f;
    /// Per second: the grow and shrink easing.
    float LaserActivateSpeed = 10.0f;
    /// The hum: pitch 2 while the blade touches something, else 1.
    engine::Ref<engine::AudioSource> CollisionAudio;
    /// The blade touched something in this frame.
    bool Colliding = false;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnTrigger(float value) override;
    virtual void CheckBladeCollision();

    void Start() override;
    void Update() override;

private:
    // Run-time state
    bool bladeToggled = false;
    bool reportedMissingParts = false;
};

}  // namespace Tovek
