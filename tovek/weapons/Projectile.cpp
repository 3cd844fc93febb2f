/*
 * Ends a round's flight in one of two ways. A physical contact enters through OnCollisionEnter and
 * OnCollisionEvent, which tests its speed, shows the effect, deals damage and removes the
 * projectile unless it sticks. A round marked as a raycast bullet also runs a coroutine that waits
 * for normal time scale and then casts a single ray; both ways share DoHitFX. Laser guidance is
 * split between Update, which turns the nose, and FixedUpdate, which pushes along it.
 */
#include "tovek/weapons/Projectile.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/damage/BulletHole.h"
#include "tovek/damage/Damageable.h"

namespace Tovek {

namespace {

// Metres: reach of the ray that ends a raycast bullet.
constexpr float cRaycastBulletRange = 25.0f;

}  // namespace

void Projectile::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("HitFXPrefab", HitFXPrefab);
    visitor.Field("Damage", Damage);
    visitor.Field("AddRigidForce", AddRigidForce);
    visitor.Field("ValidLayers", ValidLayers);
    visitor.Field("IsLaserGuided", IsLaserGuided);
    visitor.Field("MissileForce", MissileForce);
    visitor.Field("TurningSpeed", TurningSpeed);
    visitor.Field("MuzzleOrigin", MuzzleOrigin);
    visitor.Field("StickToObject", StickToObject);
    visitor.Field("MinForceHit", MinForceHit);
    visitor.Field("onDealtDamageEvent", onDealtDamageEvent);
}

void Projectile::Start() {
    FindBody();
}

// Remembers that it searched as well as what it found, so a projectile without a body is not
// searched again. Callers run it first because MarkAsLaserGuided may be called on a fresh copy
// before Start.
void Projectile::FindBody() {
    if (!bodySearched) {
        rigid = GetComponent<engine::Rigidbody>();
        bodySearched = true;
    }
}

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
    // A projectile removed by an earlier contact of this frame stays until the frame ends; it must
    // not hit again in a later physics step.
    if (gameObject()->IsPendingDestroy()) {
        return;
    }
    OnCollisionEvent(collision);
}

void Projectile::OnCollisionEvent(const engine::Collision& collision) {
    engine::Collider* other = collision.collider();
    if (other == nullptr || other->isTrigger) {
        return;
    }
    FindBody();
    if (engine::Rigidbody* body = rigid.Get(); body != nullptr && MinForceHit != 0.0f) {
        // The speed it arrived with: after the solve a head-on hit reads about zero.
        const float alongNose = engine::Vector3::Dot(body->preStepVelocity(), transform()->forward());
        // The sign is dropped, so flying tail first counts too. With MinForceHit 0.02, a nose
        // speed of -3 m/s passes, while a round sliding exactly sideways at 10 m/s reads 0 and is
        // ignored: no effect, no damage, no removal.
        if (std::abs(alongNose) < MinForceHit) {
            return;
        }
    }

    const engine::ContactPoint contact = collision.GetContact(0);
    // Turns the effect's forward axis onto the surface normal, so it faces out of the surface.
    DoHitFX(contact.point, engine::Quaternion::FromToRotation(engine::Vector3::forward, contact.normal),
            other);

    engine::GameObject* hitObject = other->gameObject();
    if (Damageable* damageable = hitObject->GetComponent<Damageable>()) {
        damageable->DealDamage(Damage, contact.point, contact.normal, true, gameObject(), hitObject);
        onDealtDamageEvent.Invoke();
    }

    if (!StickToObject) {
        engine::Destroy(gameObject());
    }
}

void Projectile::DoHitFX(const engine::Vector3& position, const engine::Quaternion& rotation,
                         engine::Collider* hit) {
    if (HitFXPrefab) {
        auto* effect = engine::Instantiate(HitFXPrefab.Get(), position, rotation);
        if (BulletHole* hole = effect != nullptr ? effect->GetComponent<BulletHole>() : nullptr) {
            hole->TryAttachTo(hit);
        }
    }
    if (hit == nullptr) {
        return;
    }
    if (engine::Rigidbody* body = hit->attachedRigidbody()) {
        // The push follows the nose, not the surface normal, and acts at the hit point, so an
        // off-centre hit also spins the body.
        body->AddForceAtPosition(transform()->forward() * AddRigidForce, position,
                                 engine::ForceMode::VelocityChange);
    }
}

void Projectile::MarkAsRaycastBullet() {
    isRaycastBullet = true;
    StartCoroutine(RaycastBulletRoutine());
}

engine::Routine Projectile::RaycastBulletRoutine() {
    while (isRaycastBullet) {
        co_await engine::WaitForEndOfFrame{};
        // The flag is tested again because DoRayCastProjectile is public and may have run during
        // the wait. At a time scale of 0.5 the loop waits another frame; at 1.0 it casts the ray.
        if (isRaycastBullet && engine::Time::timeScale() >= 1.0f) {
            DoRayCastProjectile();
        }
    }
}

void Projectile::DoRayCastProjectile() {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(transform()->position(), transform()->forward(), hit, cRaycastBulletRange,
                                 ValidLayers, engine::QueryTriggerInteraction::Ignore)) {
        DoHitFX(hit.point, engine::Quaternion::FromToRotation(engine::Vector3::forward, hit.normal),
                hit.collider());
    }
    // Ends the coroutine's loop. This and the removal happen on a miss as well.
    isRaycastBullet = false;
    engine::Destroy(gameObject());
}

void Projectile::MarkAsLaserGuided(engine::Transform* guide) {
    FindBody();
    if (engine::Rigidbody* body = rigid.Get()) {
        body->SetVelocity(engine::Vector3::zero);
    }
    MuzzleOrigin = guide;
    IsLaserGuided = true;
}

void Projectile::Update() {
    engine::Transform* guide = MuzzleOrigin.Get();
    if (!IsLaserGuided || guide == nullptr) {
        return;
    }
    // The step is a share of the angle still left, so turning slows as the nose lines up. With a
    // frame of 0.02 s and TurningSpeed 1, a guide 10 degrees off turns it by 0.2 degrees.
    transform()->SetRotation(engine::Quaternion::Slerp(transform()->rotation(), guide->rotation(),
                                                       engine::Time::deltaTime() * TurningSpeed));
}

// Does not look at the guide: if that is gone, Update stops turning the projectile but the push
// goes on along its last heading.
void Projectile::FixedUpdate() {
    if (!IsLaserGuided) {
        return;
    }
    if (engine::Rigidbody* body = rigid.Get()) {
        body->AddForce(transform()->forward() * MissileForce, engine::ForceMode::Force);
    }
}

}  // namespace Tovek
