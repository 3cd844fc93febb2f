#include "tovek/props/SlidingDoorMover.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Tovek {

void SlidingDoorMover::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("DoorSpeed", DoorSpeed);
    v.Field("OpenXValue", OpenXValue);
}

void SlidingDoorMover::SetTargetPosition(float value) {
    // A value that is not a number would leave the door nowhere; keep the last target.
    if (std::isfinite(value)) {
        targetXPosition = OpenXValue * value;
    }
}

void SlidingDoorMover::Update() {
    currentXPosition +=
        (targetXPosition - currentXPosition) * engine::Math::Clamp01(engine::Time::deltaTime() * DoorSpeed);
    transform()->SetLocalPosition({currentXPosition, 0.0f, 0.0f});
}

}  // namespace Tovek
