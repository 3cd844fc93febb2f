/*
 * Clamps the selected local axes once per frame, leaving the transform unwritten when no axis is
 * selected.
 */
#include "tovek/props/ConstrainLocalPosition.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace Tovek {

namespace {
// The lower bound is tested first, so it wins for a small value if the bounds are reversed. With
// -1 and 1, 1.4 becomes 1 and 0.3 is unchanged.
float Constrain(float value, float minimum, float maximum) {
    if (value < minimum) {
        return minimum;
    }
    return value > maximum ? maximum : value;
}
}  // namespace

void ConstrainLocalPosition::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("ConstrainLocalX", ConstrainLocalX);
    v.Field("LocalXMin", LocalXMin);
    v.Field("LocalXMax", LocalXMax);
    v.Field("ConstrainLocalY", ConstrainLocalY);
    v.Field("LocalYMin", LocalYMin);
    v.Field("LocalYMax", LocalYMax);
    v.Field("ConstrainLocalZ", ConstrainLocalZ);
    v.Field("LocalZMin", LocalZMin);
    v.Field("LocalZMax", LocalZMax);
}

void ConstrainLocalPosition::Update() {
    if (!ConstrainLocalX && !ConstrainLocalY && !ConstrainLocalZ) {
        return;
    }
    // Works on the whole vector, so unselected axes are written back exactly as they were read.
    engine::Vector3 local = transform()->localPosition();
    if (ConstrainLocalX) {
        local.x = Constrain(local.x, LocalXMin, LocalXMax);
    }
    if (ConstrainLocalY) {
        local.y = Constrain(local.y, LocalYMin, LocalYMax);
    }
    if (ConstrainLocalZ) {
        local.z = Constrain(local.z, LocalZMin, LocalZMax);
    }
    transform()->SetLocalPosition(local);
}

}  // namespace Tovek
