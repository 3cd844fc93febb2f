#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

namespace detail {
class ContactTracker;
}  // namespace detail

/// One point of a contact, as seen by the receiver.
struct ContactPoint {
    Vector3 point;
    /// Unit, out of the other collider toward the receiver (a ball on the ground sees (0, 1, 0)).
    Vector3 normal;
    /// Metres; negative while the shapes overlap.
    float separation = 0.0f;
    Ref<Collider> thisColliderRef;
    Ref<Collider> otherColliderRef;

    Collider* thisCollider() const;
    Collider* otherCollider() const;
};

/// A contact between the receiver's collider and another, given to OnCollisionEnter, Stay and
/// Exit. "Other" reads the other side: its collider, its body, and its body's object when it has
/// a body (else the collider's object).
class Collision {
public:
    Collider* collider() const;
    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;

    /// The points of this step; none in an exit.
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    /// The first point for an index out of range (an empty point when there are none).
    ContactPoint GetContact(int index) const;

    /// The receiver's velocity relative to the other side's at the contact, before the solver
    /// resolved it (m/s).
    Vector3 relativeVelocity() const { return relativeVelocity_; }
    /// The total impulse of this step's contact on the receiver (N s).
    Vector3 impulse() const { return impulse_; }

private:
    friend class detail::ContactTracker;
    Ref<Collider> collider_;
    Ref<Rigidbody> rigidbody_;
    Ref<GameObject> gameObject_;
    std::vector<ContactPoint> contacts_;
    Vector3 relativeVelocity_;
    Vector3 impulse_;
};

}  // namespace engine
