/*
 * Shifts the local pose of the grab points under this object by the difference between two sets of
 * hand-model offsets. Start runs the conversion; each run works from the points' current local
 * poses, so calling it again would shift them a second time.
 */
#include "tovek/grab/VeskoGrabpointUpdater.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "tovek/grab/GrabPoint.h"

namespace Tovek {

using engine::Quaternion;
using engine::Vector3;

void VeskoGrabpointUpdater::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("PriorModelOffsetRightPosition", PriorModelOffsetRightPosition);
    v.Field("NewModelOffsetRightPosition", NewModelOffsetRightPosition);
    v.Field("PriorModelOffsetRightRotation", PriorModelOffsetRightRotation);
    v.Field("NewModelOffsetRightRotation", NewModelOffsetRightRotation);
    v.Field("PriorModelOffsetLeftPosition", PriorModelOffsetLeftPosition);
    v.Field("NewModelOffsetLeftPosition", NewModelOffsetLeftPosition);
    v.Field("PriorModelOffsetLeftRotation", PriorModelOffsetLeftRotation);
    v.Field("NewModelOffsetLeftRotation", NewModelOffsetLeftRotation);
}

void VeskoGrabpointUpdater::Start() {
    ApplyGrabPointUpdate();
}

void VeskoGrabpointUpdater::ApplyGrabPointUpdate() {
    for (const Vector3* offset :
         {&PriorModelOffsetRightPosition, &NewModelOffsetRightPosition, &PriorModelOffsetRightRotation,
          &NewModelOffsetRightRotation, &PriorModelOffsetLeftPosition, &NewModelOffsetLeftPosition,
          &PriorModelOffsetLeftRotation, &NewModelOffsetLeftRotation}) {
        // All eight offsets are checked before any point is touched, so a bad value leaves every
        // point unmoved rather than some of them converted.
        if (!offset->IsFinite()) {
            engine::Debug::LogWarning(
                "Hand-model offsets are not finite; the grab points are left as they are.", this);
            return;
        }
    }
    std::vector<GrabPoint*> found;
    GetComponentsInChildren(found, false);
    for (GrabPoint* point : found) {
        // A point valid for both hands is converted with the right-hand values; a point valid for
        // neither is skipped.
        const bool right = point->RightHandIsValid;
        if (!right && !point->LeftHandIsValid) {
            continue;
        }
        const Vector3& priorPosition = right ? PriorModelOffsetRightPosition : PriorModelOffsetLeftPosition;
        const Vector3& newPosition = right ? NewModelOffsetRightPosition : NewModelOffsetLeftPosition;
        const Vector3& priorRotation = right ? PriorModelOffsetRightRotation : PriorModelOffsetLeftRotation;
        const Vector3& newRotation = right ? NewModelOffsetRightRotation : NewModelOffsetLeftRotation;
        engine::Transform* t = point->transform();
        // With the default right-hand values, the point moves by (-0.018, 0.051, 0.041) along its
        // parent's axes.
        t->SetLocalPosition(t->localPosition() + priorPosition - newPosition);
        // The turns are applied on the right, so they act in the point's own frame: the prior
        // offset is added and the new one taken off. Equal prior and new angles cancel and leave
        // the rotation unchanged.
        t->SetLocalRotation(t->localRotation() * Quaternion::Euler(priorRotation) *
                            Quaternion::Inverse(Quaternion::Euler(newRotation)));
    }
}

}  // namespace Tovek
