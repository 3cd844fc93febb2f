/*
 * Passes the spring's stiffness, damping, distance limits and tolerance to a field visitor, after
 * the shared joint fields.
 */
#include "engine/physics/SpringJoint.h"

#include "engine/core/Fields.h"

namespace engine {

void SpringJoint::VisitFields(FieldVisitor& v) {
    Joint::VisitFields(v);
    v.Field("spring", spring);
    v.Field("damper", damper);
    v.Field("minDistance", minDistance);
    v.Field("maxDistance", maxDistance);
    v.Field("tolerance", tolerance);
}

}  // namespace engine
