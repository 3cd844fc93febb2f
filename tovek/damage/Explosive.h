#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
class FieldVisitor;
}  // namespace engine

namespace Tovek {

class Damageable;

/// An explosion on demand (scenes bind DoExplosion to an event, a death for example): every
/// Damageable within the radius takes the full ExplosionDamage at once (another explosive's
/// 0.1 s later, so chains go off one after another), and a physics step later every body within
/// the radius is pushed away by an explosion force that falls off with distance.
class Explosive : public engine::Behaviour {
public:
    /// Metres; the radius of both passes.
    float ExplosionRadius = 5.0f;
    /// Per collider found; 0 or less skips the damage pass.
    float ExplosionDamage = 0.0f;
    /// The explosion force given to bodies.
    float ExplosionForce = 500.0f;
    /// Lifts the push's centre below the explosive by this many metres.
    float ExplosiveUpwardsModifier = 3.0f;
    /// Editor display of the radius.
    bool ShowExplosionRadius = false;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Starts one explosion; each call runs its own.
    virtual void DoExplosion();

private:
    engine::Routine ExplodeRoutine();
    engine::Routine DelayedDamageRoutine(engine::Ref<Damageable> damageable, float delayTime);
};

}  // namespace Tovek
