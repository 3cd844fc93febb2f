#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

#include "engine/core/Fields.h"

namespace engine {

void PhysicsMaterial::VisitFields(FieldVisitor& v) {
    v.Field("dynamicFriction", dynamicFriction);
    v.Field("staticFriction", staticFriction);
    v.Field("bounciness", bounciness);
    v.Field("frictionCombine", frictionCombine);
    v.Field("bounceCombine", bounceCombine);
}

float PhysicsMaterial::Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB) {
    switch (std::max(modeA, modeB)) {
        case PhysicsMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicsMaterialCombine::Multiply:
            return a * b;
        case PhysicsMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicsMaterialCombine::Average:
            break;
    }
    return (a + b) * 0.5f;
}

}  // namespace engine
