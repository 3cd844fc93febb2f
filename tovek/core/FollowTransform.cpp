/*
 * Update and LateUpdate are switches around MoveObject, which does the copying and can also be
 * called directly. With both on, the object moves twice a frame, and the second pass picks up
 * target movement made in between.
 */
#include "tovek/core/FollowTransform.h"

#include "engine/core/Fields.h"

namespace Tovek {

void FollowTransform::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("UseUpdate", UseUpdate);
    v.Field("UseLateUpdate", UseLateUpdate);
    v.Field("FollowTarget", FollowTarget);
    v.Field("MatchRotation", MatchRotation);
    v.Field("UnparentOnStart", UnparentOnStart);
    v.Field("YOffset", YOffset);
}

void FollowTransform::Start() {
    if (UnparentOnStart) {
        transform()->SetParent(nullptr);
    }
}

void FollowTransform::Update() {
    if (UseUpdate) {
        MoveObject();
    }
}

void FollowTransform::LateUpdate() {
    if (UseLateUpdate) {
        MoveObject();
    }
}

void FollowTransform::MoveObject() {
    engine::Transform* target = FollowTarget.Get();
    if (target == nullptr) {
        return;
    }
    engine::Vector3 position = target->position();
    // Added along world up, however the target is tilted: a target at height 1 with YOffset 0.5
    // gives 1.5.
    if (YOffset != 0.0f) {
        position.y += YOffset;
    }
    transform()->SetPosition(position);
    if (MatchRotation) {
        transform()->SetRotation(target->rotation());
    }
}

}  // namespace Tovek
