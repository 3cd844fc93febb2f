/*
 * Places the root from the head goal, eases its yaw toward the tracked head, then refreshes the
 * three goals. The root therefore uses the head goal as it stood before this frame's mapping.
 */
#include "tovek/avatar/IKTargetFollowVRRig.h"

#include "engine/core/Fields.h"
#include "engine/math/Quaternion.h"

namespace Tovek {

using engine::Quaternion;
using engine::Transform;

void IKTargetFollowVRRig::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("turnSmoothness", turnSmoothness);
    visitor.Field("head", head);
    visitor.Field("leftHand", leftHand);
    visitor.Field("rightHand", rightHand);
    visitor.Field("headBodyPositionOffset", headBodyPositionOffset);
}

void IKTargetFollowVRRig::LateUpdate() {
    Transform& root = *transform();
    if (const Transform* headGoal = head.ikTarget.Get()) {
        root.SetPosition(headGoal->position() + headBodyPositionOffset);
    }
    if (const Transform* tracked = head.vrTarget.Get()) {
        const engine::Vector3 own = root.eulerAngles();
        // Only yaw comes from the head; nodding or tilting it does not lean the body.
        const Quaternion upright = Quaternion::Euler(own.x, tracked->eulerAngles().y, own.z);
        root.SetRotation(Quaternion::Lerp(root.rotation(), upright, turnSmoothness));
    }
    // Mapped last, so goals parented under the root end on the tracked poses despite its move.
    head.Map();
    leftHand.Map();
    rightHand.Map();
}

}  // namespace Tovek
