#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tovek/grab/UnstickOnGrab.h"

namespace engine {
class Collider;
class Collision;
class FieldVisitor;
class Rigidbody;
}  // namespace engine

namespace Tovek {

/// A physical round: guns fire it, launchers throw it, arrows carry it. A contact at speed spawns
/// its hit effect, pushes the body hit, damages the Damageable on the collider's own object and
/// removes the projectile unless it sticks. Fired in slow motion it is a raycast bullet: once time
/// runs at normal speed again it ends as a ray hit along its nose. Laser guided, it accelerates
/// along its nose while turning toward its guide. Grabbing an item that carries one frees it from
/// what it stuck in.
class Projectile : public engine::Behaviour, public UnstickOnGrab {
public:
    /// Spawned at the hit point; normally carries a BulletHole.
    engine::Ref<engine::GameObject> HitFXPrefab;
    /// Dealt on a contact.
    float Damage = 25.0f;
    /// m/s: velocity change pushed onto a body hit, along the projectile's forward axis.
    float AddRigidForce = 5.0f;
    /// Layers the ray of a raycast bullet hits.
    engine::LayerMask ValidLayers;
    /// Guidance is on.
    bool IsLaserGuided = false;
    /// Force along the nose each physics step while guided.
    float MissileForce = 2.0f;
    /// Per second: turning rate toward the guide while guided.
    float TurningSpeed = 1.0f;
    /// The guide whose rotation a guided projectile turns toward.
    engine::Ref<engine::Transform> MuzzleOrigin;
    /// Keep the projectile after a contact.
    bool StickToObject = false;
    /// m/s along the forward axis below which a contact does not count; 0 counts every contact.
    float MinForceHit = 0.02f;

    /// After each contact that damaged a Damageable.
    engine::SceneEvent<> onDealtDamageEvent;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Handles one contact.
    virtual void OnCollisionEvent(const engine::Collision& collision);
    /// Fired in slow motion: becomes a ray hit at the first end of a frame at normal time scale.
    virtual void MarkAsRaycastBullet();
    /// Spawns the hit effect (attaching its bullet hole to `hit`) and pushes the body of `hit`.
    virtual void DoHitFX(const engine::Vector3& position, const engine::Quaternion& rotation,
                         engine::Collider* hit);
    /// The ray along the nose (25 m, ValidLayers, no triggers): a hit effect and a push, then the
    /// projectile is gone.
    virtual void DoRayCastProjectile();
    /// Stops the projectile and steers it toward `guide` from now on.
    void MarkAsLaserGuided(engine::Transform* guide);

    bool IsRaycastBullet() const { return isRaycastBullet; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine RaycastBulletRoutine();
    void FindBody();

    // Run-time state
    bool isRaycastBullet = false;
    engine::Ref<engine::Rigidbody> rigid;
    bool bodySearched = false;
};

}  // namespace Tovek
