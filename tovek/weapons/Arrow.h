#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioSource;
class Collider;
class FieldVisitor;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Tovek {

class Grabbable;
class Projectile;

/// A loosed arrow: flies nose first, passes through the bow, other arrows and the player during
/// its first second, damages what it hits once, sticks into it and is removed after 10 s unless
/// it is held or stuck by parenting.
class Arrow : public engine::Behaviour {
public:
    /// In flight since the last shot.
    bool Flying = false;
    /// Velocity along the arrow's own forward axis at the last physics step.
    float ZVel = 0.0f;
    /// The collider the bow switches off while nocked; the first on the object when unset.
    engine::Ref<engine::Collider> ShaftCollider;
    /// Supplies the damage.
    engine::Ref<Projectile> ProjectileObject;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Launches the arrow with this velocity change.
    void ShootArrow(const engine::Vector3& force);

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void FindParts();
    void StickTo(engine::GameObject& other, engine::Collider* otherCollider);
    engine::Routine ReEnableCollider();
    engine::Routine QueueDestroy();
    void PlaySoundInterval(float fromSeconds, float toSeconds);
    bool Held() const;

    // Run-time state
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<Grabbable> grab;
    engine::Ref<engine::AudioSource> audioSource;
    float flightTime = 0.0f;
    float lifeTime = 10.0f;
    engine::Coroutine queueDestroy;
    bool queueDestroyRunning = false;
    float arrowDamage = 0.0f;
    bool partsFound = false;
};

}  // namespace Tovek
