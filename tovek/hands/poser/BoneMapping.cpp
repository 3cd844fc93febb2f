/*
 * Turns each driven destination bone toward the world rotation of its counterpart on every update,
 * by the share that Weight gives. Chains are handled one after another, and a pair with an unset
 * bone is skipped.
 */
#include "tovek/hands/poser/BoneMapping.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/math/Quaternion.h"

namespace Tovek {

using engine::Quaternion;

void BoneObject::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("targetBones", targetBones);
    visitor.Field("destinationBones", destinationBones);
}

void BoneMapping::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("Weight", Weight);
    visitor.Field("Fingers", Fingers);
    visitor.Field("ShowGizmos", ShowGizmos);
}

void BoneMapping::Update() {
    // Written as a negation so that a NaN weight also returns here.
    if (!(Weight > 0.0f)) {
        return;
    }
    for (const BoneObject& finger : Fingers) {
        if (finger.destinationBones.empty()) {
            continue;
        }
        // A shorter target list drives only as far as it reaches.
        const size_t driven = std::min(finger.targetBones.size(), finger.destinationBones.size() - 1);
        for (size_t j = 0; j < driven; ++j) {
            engine::Transform* destination = finger.destinationBones[j].Get();
            const engine::Transform* target = finger.targetBones[j].Get();
            if (destination == nullptr || target == nullptr) {
                continue;
            }
            const Quaternion d = destination->rotation();
            // This is the turn that leads from d to the target, so d * change equals the target
            // rotation at full weight; a weight of 0.25 applies a quarter of the turn.
            Quaternion change = Quaternion::Inverse(d) * target->rotation();
            if (Weight < 1.0f) {
                change = Quaternion::Slerp(Quaternion::identity, change, Weight);
            }
            destination->SetRotation(d * change);
        }
    }
}

}  // namespace Tovek
