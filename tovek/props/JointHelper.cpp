/*
 * Records the local position, Euler angles and scale once in Start, then writes the locked axes
 * back from that record in LateUpdate and FixedUpdate alike. A free axis keeps the value just
 * read, so movement from elsewhere survives on it. The flags are read on each pass and can be
 * switched at run time, but the values held stay those from Start.
 */
#include "tovek/props/JointHelper.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace Tovek {

namespace {
// Sets each locked axis of `value` back to its start value; true when any axis is locked.
bool Lock(engine::Vector3& value, const engine::Vector3& start, bool x, bool y, bool z) {
    if (x) {
        value.x = start.x;
    }
    if (y) {
        value.y = start.y;
    }
    if (z) {
        value.z = start.z;
    }
    // Lets the caller skip the transform write when nothing is locked.
    return x || y || z;
}
}  // namespace

void JointHelper::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("LockXPosition", LockXPosition);
    v.Field("LockYPosition", LockYPosition);
    v.Field("LockZPosition", LockZPosition);
    v.Field("LockXScale", LockXScale);
    v.Field("LockYScale", LockYScale);
    v.Field("LockZScale", LockZScale);
    v.Field("LockXRotation", LockXRotation);
    v.Field("LockYRotation", LockYRotation);
    v.Field("LockZRotation", LockZRotation);
}

void JointHelper::Start() {
    engine::Transform* self = transform();
    initialPosition = self->localPosition();
    initialRotation = self->localEulerAngles();
    initialScale = self->localScale();
}

void JointHelper::LateUpdate() {
    ApplyLocks();
}

void JointHelper::FixedUpdate() {
    ApplyLocks();
}

void JointHelper::ApplyLocks() {
    engine::Transform* self = transform();
    engine::Vector3 position = self->localPosition();
    if (Lock(position, initialPosition, LockXPosition, LockYPosition, LockZPosition)) {
        self->SetLocalPosition(position);
    }
    engine::Vector3 scale = self->localScale();
    if (Lock(scale, initialScale, LockXScale, LockYScale, LockZScale)) {
        self->SetLocalScale(scale);
    }
    // The lock works on the Euler triple: with only Y locked and a start of (0, 90, 0), a read of
    // (10, 95, 0) is written back as (10, 90, 0).
    engine::Vector3 rotation = self->localEulerAngles();
    if (Lock(rotation, initialRotation, LockXRotation, LockYRotation, LockZRotation)) {
        self->SetLocalEulerAngles(rotation);
    }
}

}  // namespace Tovek
