#include "tovek/player/MovingPlatform.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace Tovek {

void MovingPlatform::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("MovementMethod", MovementMethod);
    v.Field("PositionDelta", PositionDelta);
    v.Field("RotationDelta", RotationDelta);
}

void MovingPlatform::Start() {
    // From the pose at start, not the origin: otherwise the first delta is the platform's whole
    // position and a player standing on it at start is thrown by that much.
    lastPosition = transform()->position();
    lastRotation = transform()->rotation();
}

void MovingPlatform::Update() {
    const engine::Vector3 position = transform()->position();
    const engine::Quaternion rotation = transform()->rotation();
    PositionDelta = position - lastPosition;
    RotationDelta = rotation * engine::Quaternion::Inverse(lastRotation);
    lastPosition = position;
    lastRotation = rotation;
}

}  // namespace Tovek
