/*
 * Turns the object about its own axes each frame. RotationAxis is not normalised, so (0, 2, 0)
 * with RotateSpeed 45 gives 90 per second.
 */
#include "tovek/core/RotateObject.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tovek {

void RotateObject::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("RotationAxis", RotationAxis);
    v.Field("RotateSpeed", RotateSpeed);
}

void RotateObject::Update() {
    if (RotateSpeed != 0.0f) {
        transform()->Rotate(RotationAxis * (RotateSpeed * engine::Time::deltaTime()), engine::Space::Self);
    }
}

}  // namespace Tovek
