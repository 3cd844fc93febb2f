/*
 * Both frame callbacks lead to UpdateLookAt, each behind its own switch, and it either eases
 * toward the target or snaps to it. With LateUpdate, the default, the turn uses the positions left
 * by that frame's Update calls.
 */
#include "tovek/core/LookAtTransform.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"

namespace Tovek {

using engine::Quaternion;

void LookAtTransform::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("LookAt", LookAt);
    v.Field("UseLerp", UseLerp);
    v.Field("Speed", Speed);
    v.Field("UseUpdate", UseUpdate);
    v.Field("UseLateUpdate", UseLateUpdate);
}

void LookAtTransform::Update() {
    if (UseUpdate) {
        UpdateLookAt();
    }
}

void LookAtTransform::LateUpdate() {
    if (UseLateUpdate) {
        UpdateLookAt();
    }
}

void LookAtTransform::UpdateLookAt() {
    engine::Transform* target = LookAt.Get();
    if (target == nullptr) {
        return;
    }
    engine::Transform* own = transform();
    if (UseLerp) {
        // Speed 20 with a 0.02 second frame covers 0.4 of the remaining turn; from 0.05 seconds up
        // the clamp makes it complete, without overshooting.
        const Quaternion look = Quaternion::LookRotation(target->position() - own->position());
        own->SetRotation(Quaternion::Slerp(own->rotation(), look,
                                           engine::Math::Clamp01(engine::Time::deltaTime() * Speed)));
    } else {
        // The current forward as the up hint, as authored scenes expect; the host keeps it finite.
        own->LookAt(*target, own->forward());
    }
}

}  // namespace Tovek
