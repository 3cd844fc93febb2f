/*
 * Schedules the whole object's destruction once, in Start, so changing DestroySeconds afterwards
 * does not move the moment.
 */
#include "tovek/core/DestroyObjectWithDelay.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Tovek {

void DestroyObjectWithDelay::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("DestroySeconds", DestroySeconds);
}

void DestroyObjectWithDelay::Start() {
    engine::Destroy(gameObject(), DestroySeconds);
}

}  // namespace Tovek
