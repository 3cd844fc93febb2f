/*
 * Resolves a contact's stored Refs anew on each call, so callers must expect null from the
 * accessors, and hands out single points by value.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider* ContactPoint::thisCollider() const {
    return thisColliderRef.Get();
}
Collider* ContactPoint::otherCollider() const {
    return otherColliderRef.Get();
}

Collider* Collision::collider() const {
    return collider_.Get();
}
Rigidbody* Collision::rigidbody() const {
    return rigidbody_.Get();
}
GameObject* Collision::gameObject() const {
    return gameObject_.Get();
}

Transform* Collision::transform() const {
    GameObject* object = gameObject();
    return object != nullptr ? object->transform() : nullptr;
}

// With two points, index 1 gives the second, while 2 or -1 gives the first.
ContactPoint Collision::GetContact(int index) const {
    if (contacts_.empty()) {
        return {};
    }
    return index >= 0 && index < contactCount() ? contacts_[index] : contacts_.front();
}

}  // namespace engine
