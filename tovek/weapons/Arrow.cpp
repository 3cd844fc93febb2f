/*
 * Carries an arrow from launch to impact. ShootArrow frees the body, pushes it and starts two
 * coroutines: one turns the shaft collider back on, the other removes the arrow later. FixedUpdate
 * turns the arrow along its velocity until OnCollisionEnter deals the damage and lets StickTo
 * attach it. Flying is set by the launch and cleared by the impact that ends the flight, so later
 * contacts neither attach the arrow nor play the sound again.
 */
#include "tovek/weapons/Arrow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/damage/Damageable.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/weapons/ClipInterval.h"
#include "tovek/weapons/Projectile.h"

namespace Tovek {

namespace {

// Damage and sticking of the Projectile an arrow makes for itself.
constexpr float cDefaultDamage = 50.0f;
// m/s: slower than this along its nose the arrow neither damages nor sticks, nor turns into its flight.
constexpr float cSlowSpeed = 0.02f;
// Seconds of flight during which the bow, other arrows and the player are passed through.
constexpr float cPassThroughTime = 1.0f;
// Physics steps before a loosed arrow's shaft collides again.
constexpr int cColliderSteps = 3;
// The impact part of the arrow's clip.
constexpr float cImpactSoundFrom = 2.462f;
constexpr float cImpactSoundTo = 2.68f;

// Compares squared lengths, so 1e-10 allows a total deviation of about 0.00001 from a scale of (1,
// 1, 1).
bool UnitScale(const engine::Transform& transform) {
    return (transform.localScale() - engine::Vector3::one).sqrMagnitude() < 1e-10f;
}

// Matches parts of names in any letter case, so "Longbow" and "ArrowRack" both pass.
bool PassesThrough(const std::string& name) {
    std::string lower = name;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char may hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("arrow") != std::string::npos || lower.find("bow") != std::string::npos ||
           lower.find("player") != std::string::npos;
}

}  // namespace

void Arrow::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("Flying", Flying);
    v.Field("ZVel", ZVel);
    v.Field("ShaftCollider", ShaftCollider);
    v.Field("ProjectileObject", ProjectileObject);
}

// Runs from Start or from ShootArrow, whichever comes first; the flag turns later calls into
// no-ops, so a component added afterwards is not picked up.
void Arrow::FindParts() {
    if (partsFound) {
        return;
    }
    partsFound = true;
    rigid = GetComponent<engine::Rigidbody>();
    audioSource = GetComponent<engine::AudioSource>();
    // The template's own choice stands: the bow may already have switched that collider off.
    if (!ShaftCollider) {
        ShaftCollider = GetComponent<engine::Collider>();
    }
    grab = GetComponent<Grabbable>();
}

void Arrow::Start() {
    FindParts();
    if (!ProjectileObject) {
        auto* damage = gameObject()->AddComponent<Projectile>();
        damage->Damage = cDefaultDamage;
        damage->StickToObject = true;
        // The arrow reads just the Damage value from this component, so it stays disabled.
        damage->SetEnabled(false);
        ProjectileObject = damage;
    }
    // Copied once: a later change to the projectile's Damage does not reach this arrow's hits.
    arrowDamage = ProjectileObject->Damage;
}

bool Arrow::Held() const {
    const Grabbable* item = grab.Get();
    return item != nullptr && item->BeingHeld;
}

void Arrow::ShootArrow(const engine::Vector3& force) {
    FindParts();
    // Restarts the pass-through window, so an arrow shot a second time clears the bow as it did
    // the first time.
    flightTime = 0.0f;
    Flying = true;
    transform()->SetParent(nullptr);
    if (engine::Rigidbody* body = rigid.Get()) {
        // The body must be dynamic before the push, because a kinematic body does not respond to
        // forces. Gravity and constraints are set as well, since StickTo may have switched gravity
        // off and frozen the body after an earlier shot.
        body->isKinematic = false;
        body->useGravity = true;
        body->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
        body->constraints = engine::RigidbodyConstraints::None;
        // VelocityChange ignores mass: a force of length 20 adds 20 m/s to a light and a heavy
        // arrow alike.
        body->AddForce(force, engine::ForceMode::VelocityChange);
    }
    StartCoroutine(ReEnableCollider());
    // A timer left from an earlier shot would cut this flight short, so it is stopped and the full
    // lifetime starts again.
    if (queueDestroyRunning) {
        StopCoroutine(queueDestroy);
    }
    queueDestroy = StartCoroutine(QueueDestroy());
}

// Bow::GrabArrow switches the shaft off while nocked. Waiting three steps, 0.06 s at a 0.02 s
// step, lets the arrow move away before its contacts count.
engine::Routine Arrow::ReEnableCollider() {
    for (int i = 0; i < cColliderSteps; ++i) {
        co_await engine::WaitForFixedUpdate{};
    }
    if (engine::Collider* shaft = ShaftCollider.Get()) {
        shaft->SetEnabled(true);
    }
}

// The flag is true just while the wait runs, so the other methods do not stop a finished routine.
// An arrow held by a joint has no parent and is removed; one without a Grabbable stays.
engine::Routine Arrow::QueueDestroy() {
    queueDestroyRunning = true;
    co_await engine::WaitForSeconds{lifeTime};
    queueDestroyRunning = false;
    // An arrow stuck by parenting stays; one held is the player's.
    if (grab && !Held() && transform()->parent() == nullptr) {
        engine::Destroy(gameObject());
    }
}

void Arrow::FixedUpdate() {
    engine::Rigidbody* body = rigid.Get();
    if (body == nullptr) {
        return;
    }
    const engine::Vector3 velocity = body->velocity();
    // ZVel still holds the previous step's value here, so turning starts a step after the arrow
    // gains forward speed. A zero velocity gives no direction to look along.
    if (!Held() && velocity != engine::Vector3::zero && Flying && ZVel > cSlowSpeed) {
        body->SetRotation(engine::Quaternion::LookRotation(velocity));
    }
    // Measured in the arrow's own axes: pure sideways motion gives 0 and tail-first motion a
    // negative value.
    ZVel = transform()->InverseTransformDirection(velocity).z;
    if (Flying) {
        flightTime += engine::Time::fixedDeltaTime();
    }
    // Picking the arrow up cancels its pending removal; the next shot starts a new timer.
    if (Held() && queueDestroyRunning) {
        StopCoroutine(queueDestroy);
        queueDestroyRunning = false;
    }
}

void Arrow::OnCollisionEnter(const engine::Collision& collision) {
    engine::Collider* otherCollider = collision.collider();
    if (otherCollider == nullptr) {
        return;
    }
    engine::Rigidbody* otherBody = collision.rigidbody();
    // A collider that belongs to a body is judged by the body's object, so the name test and the
    // Damageable lookup see that object rather than the child that was touched.
    engine::GameObject* other = otherBody != nullptr ? otherBody->gameObject() : otherCollider->gameObject();
    // Contacts with the object the arrow is already parented to are no new hits.
    if (other->transform() == transform()->parent()) {
        return;
    }
    if (Held() || otherCollider->isTrigger) {
        return;
    }
    engine::Rigidbody* body = rigid.Get();
    // An arrow that meets "Longbow" after 0.4 s flies on; one that first meets it after 1.2 s
    // treats it as a target.
    if (flightTime < cPassThroughTime && PassesThrough(other->name())) {
        engine::Physics::IgnoreCollision(otherCollider, ShaftCollider.Get());
        // This step's contact has already been resolved: give back the speed it took, as if it
        // had been ignored from the start.
        if (body != nullptr && !body->isKinematic) {
            body->SetVelocity(body->preStepVelocity());
        }
        return;
    }

    const bool kinematic = body == nullptr || body->isKinematic;
    // How fast it arrived: the velocity before this step's contacts slowed it.
    const engine::Vector3 arrival = body != nullptr ? body->preStepVelocity() : engine::Vector3::zero;
    // Only the speed along the nose counts: 30 m/s head-on gives 30, while the same speed straight
    // across the shaft gives 0 and is slow. The absolute value lets a tail-first hit count too.
    const bool slow = std::fabs(engine::Vector3::Dot(arrival, transform()->forward())) <= cSlowSpeed;
    bool dead = false;
    if (!slow && !kinematic) {
        if (auto* target = other->GetComponent<Damageable>()) {
            // Both stay empty when the collision reports no contact points, so DealDamage gets no
            // position rather than a false origin.
            std::optional<engine::Vector3> point;
            std::optional<engine::Vector3> normal;
            if (collision.contactCount() > 0) {
                const engine::ContactPoint contact = collision.GetContact(0);
                point = contact.point;
                normal = contact.normal;
            }
            target->DealDamage(arrowDamage, point, normal, true, gameObject(), otherCollider->gameObject());
            dead = target->Health <= 0.0f;
        }
    }
    if (kinematic || slow || !Flying) {
        return;
    }
    // A target whose health has run out is not attached to; the arrow stays a free body but still
    // counts as landed.
    if (!dead) {
        StickTo(*other, otherCollider);
    }
    Flying = false;
    PlaySoundInterval(cImpactSoundFrom, cImpactSoundTo);
}

// Picks the attachment by what was struck. Static objects need no following, a dynamic body is
// followed by a joint, and the rest by parenting, provided their scale is one, because a child
// inherits its parent's scale and could be distorted.
void Arrow::StickTo(engine::GameObject& other, engine::Collider* otherCollider) {
    engine::Rigidbody* body = rigid.Get();
    if (body == nullptr) {
        return;
    }
    transform()->SetParent(nullptr);
    // The body the struck collider moves with, which may sit on a parent of its object.
    engine::Rigidbody* otherBody = otherCollider != nullptr ? otherCollider->attachedRigidbody() : nullptr;
    engine::Transform* otherTransform = other.transform();
    if (other.isStatic) {
        // Undoes the Continuous mode set by ShootArrow, which a body that no longer moves by its
        // own velocity does not need.
        body->collisionDetectionMode = engine::CollisionDetectionMode::Discrete;
        body->isKinematic = true;
    } else if (otherBody != nullptr && !otherBody->isKinematic) {
        // The arrow stays dynamic and unparented here, so QueueDestroy will remove it. The largest
        // float as break limit keeps ordinary forces from snapping the joint.
        auto* joint = gameObject()->AddComponent<engine::FixedJoint>();
        joint->SetConnectedBody(otherBody);
        joint->enableCollision = false;
        joint->breakForce = std::numeric_limits<float>::max();
        joint->breakTorque = std::numeric_limits<float>::max();
    } else if (otherBody != nullptr && UnitScale(*otherTransform)) {
        // The second argument keeps the world pose, so the arrow stays where it struck. Having a
        // parent also spares it from QueueDestroy.
        transform()->SetParent(otherTransform, true);
        body->useGravity = false;
        body->collisionDetectionMode = engine::CollisionDetectionMode::Discrete;
        body->isKinematic = true;
        body->constraints = engine::RigidbodyConstraints::FreezeAll;
        body->WakeUp();
    } else if (UnitScale(*otherTransform)) {
        transform()->SetParent(otherTransform, true);
        // The body is not made kinematic in this case; the constraints alone hold it until the
        // next ShootArrow lifts them.
        body->constraints = engine::RigidbodyConstraints::FreezeAll;
    } else {
        // A scaled target gets no child: the arrow freezes in place in the world, and without a
        // parent it is removed when its time runs out.
        body->collisionDetectionMode = engine::CollisionDetectionMode::Discrete;
        body->useGravity = false;
        body->isKinematic = true;
    }
}

void Arrow::PlaySoundInterval(float fromSeconds, float toSeconds) {
    PlayClipInterval(audioSource.Get(), fromSeconds, toSeconds);
}

}  // namespace Tovek
