#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

class GameObject;
class Transform;

/// What a Move touched, as bits.
enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool Has(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class CharacterController;

/// One surface a Move ran into.
struct ControllerColliderHit {
    Ref<CharacterController> controllerRef;
    Ref<Collider> colliderRef;
    Vector3 point;
    Vector3 normal;
    /// The unit direction of the Move, and how far it was asked to go.
    Vector3 moveDirection;
    float moveLength = 0.0f;

    CharacterController* controller() const;
    Collider* collider() const;
    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
};

/// A capsule mover: Move sweeps it through the world, sliding along what it meets. The capsule
/// stays upright whatever the transform's rotation. To everything else it is a kinematic capsule:
/// bodies collide with it, queries hit it, it enters triggers; it pushes nothing.
class CharacterController : public Collider {
public:
    static constexpr bool cDisallowMultiple = true;

    CharacterController() : Collider(ColliderShape::Controller) {}

    /// Metres end to end, caps included.
    float height = 2.0f;
    float radius = 0.5f;
    /// Local offset of the capsule's centre from the transform position.
    Vector3 center;
    /// Degrees: steeper surfaces are walls.
    float slopeLimit = 45.0f;
    /// Metres: ledges up to this height are climbed.
    float stepOffset = 0.3f;
    /// Metres kept clear of every surface.
    float skinWidth = 0.08f;
    /// Metres: shorter moves do nothing (0: every move moves).
    float minMoveDistance = 0.0f;
    /// Off: bodies pass through it and it enters no triggers (Move still collides).
    bool detectCollisions = true;

    void VisitFields(FieldVisitor& v) override;

    /// Moves by `motion` (world metres), first leaving any geometry it starts inside. Does nothing
    /// and returns None while disabled. Raises OnControllerColliderHit per surface touched.
    CollisionFlags Move(const Vector3& motion);
    /// Move(speed x deltaTime) with gravity, ignoring speed.y; returns isGrounded.
    bool SimpleMove(const Vector3& speed);

    /// From the last Move: Below was set.
    bool isGrounded() const { return Has(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    /// The last Move's displacement over the frame time (m/s).
    Vector3 velocity() const { return velocity_; }

private:
    // Calls OnControllerColliderHit on the behaviours of this object, hit by hit.
    void DeliverHits(const std::vector<ControllerColliderHit>& hits);

    // Run-time state
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
    float fallSpeed_ = 0.0f;
    std::vector<ControllerColliderHit> hits_;
    bool deliveringHits_ = false;
};

}  // namespace engine
