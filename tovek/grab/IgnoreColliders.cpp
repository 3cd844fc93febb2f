/*
 * Makes one pass in Start to exempt the listed colliders from contact with this object's own; the
 * list is not read again, so an entry added later keeps colliding.
 */
#include "tovek/grab/IgnoreColliders.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace Tovek {

void IgnoreColliders::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("CollidersToIgnore", CollidersToIgnore);
}

void IgnoreColliders::Start() {
    engine::Collider* own = GetComponent<engine::Collider>();
    // With no collider here there is no pair to ignore.
    if (own == nullptr) {
        return;
    }
    for (const engine::Ref<engine::Collider>& entry : CollidersToIgnore) {
        engine::Collider* other = entry.Get();
        if (other != nullptr && other->enabled()) {
            engine::Physics::IgnoreCollision(other, own);
        }
    }
}

}  // namespace Tovek
