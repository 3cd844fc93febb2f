#include "tovek/core/RotateTowards.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace Tovek {

void RotateTowards::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("TargetTransform", TargetTransform);
}

void RotateTowards::Update() {
    engine::Transform* target = TargetTransform.Get();
    if (target == nullptr) {
        return;
    }
    engine::Transform* own = transform();
    // Start from the forward axis: starting from any other axis re-aims the object every frame.
    const engine::Vector3 direction = engine::Vector3::RotateTowards(
        own->forward(), target->position() - own->position(), engine::Time::deltaTime(), 0.0f);
    own->SetRotation(engine::Quaternion::LookRotation(direction));
}

}  // namespace Tovek
