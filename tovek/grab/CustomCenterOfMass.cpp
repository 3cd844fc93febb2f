/*
 * At start, finds the body on this object and gives it one centre of mass, from the marker
 * transform if set, else from the authored vector.
 */
#include "tovek/grab/CustomCenterOfMass.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Tovek {

void CustomCenterOfMass::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("CenterOfMass", CenterOfMass);
    v.Field("CenterOfMassTransform", CenterOfMassTransform);
    v.Field("ShowGizmo", ShowGizmo);
}

void CustomCenterOfMass::Start() {
    // Must come first: SetCenterOfMass works through rigid and does nothing until it is found. The
    // marker is read once, so moving it later has no effect.
    rigid = GetComponent<engine::Rigidbody>();
    SetCenterOfMass(GetCenterOfMass());
}

engine::Vector3 CustomCenterOfMass::GetCenterOfMass() {
    if (engine::Transform* marker = CenterOfMassTransform.Get()) {
        return marker->localPosition();
    }
    return CenterOfMass;
}

void CustomCenterOfMass::SetCenterOfMass(const engine::Vector3& center) {
    if (engine::Rigidbody* body = rigid.Get()) {
        body->SetCenterOfMass(center);
    }
}

}  // namespace Tovek
