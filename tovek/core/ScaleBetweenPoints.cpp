#include "tovek/core/ScaleBetweenPoints.h"

#include "engine/core/Fields.h"

namespace Tovek {

using engine::Vector3;

void ScaleBetweenPoints::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("Begin", Begin);
    v.Field("End", End);
    v.Field("DoUpdate", DoUpdate);
    v.Field("DoLateUpdate", DoLateUpdate);
    v.Field("LookAtTarget", LookAtTarget);
}

void ScaleBetweenPoints::Update() {
    if (DoUpdate) {
        DoScale();
    }
}

void ScaleBetweenPoints::LateUpdate() {
    if (DoLateUpdate) {
        DoScale();
    }
}

void ScaleBetweenPoints::DoScale() {
    engine::Transform* begin = Begin.Get();
    engine::Transform* end = End.Get();
    if (begin == nullptr || end == nullptr) {
        return;
    }
    engine::Transform* own = transform();
    if (LookAtTarget) {
        own->SetPosition(begin->position());
        own->LookAt(*end, own->up());
    }
    const Vector3 scale = own->localScale();
    own->SetLocalScale({scale.x, scale.y, Vector3::Distance(begin->position(), end->position())});
    own->SetPosition((begin->position() + end->position()) * 0.5f);
}

}  // namespace Tovek
