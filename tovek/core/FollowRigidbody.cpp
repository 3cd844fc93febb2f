/*
 * Looks up the rigid body once in Start and sends it to the target's position every FixedUpdate,
 * leaving rotation alone.
 */
#include "tovek/core/FollowRigidbody.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Tovek {

void FollowRigidbody::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("FollowTransform", FollowTransform);
}

void FollowRigidbody::Start() {
    rigid = GetComponent<engine::Rigidbody>();
    // Warned about once here; FixedUpdate then returns quietly.
    if (!rigid) {
        engine::Debug::LogWarning("FollowRigidbody: no rigid body on this object; it will not follow.", this);
    }
}

void FollowRigidbody::FixedUpdate() {
    engine::Rigidbody* body = rigid.Get();
    // This is the Transform field, not the component class of the same name.
    engine::Transform* target = FollowTransform.Get();
    if (body == nullptr || target == nullptr) {
        return;
    }
    body->MovePosition(target->position());
}

}  // namespace Tovek
