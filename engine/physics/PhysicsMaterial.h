#pragma once

#include <string>

#include "engine/core/EnumValues.h"
#include "engine/core/Object.h"

namespace engine {

class FieldVisitor;

/// How two colliders' values meet in a contact. When the two sides differ, the later one in this
/// list wins (Maximum over Multiply over Minimum over Average).
enum class PhysicsMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };
ENGINE_ENUM_VALUES(PhysicsMaterialCombine, 0, 1, 2, 3)

/// Surface settings of a collider: an asset shared by the colliders that use it. Changes take
/// effect at the next step.
class PhysicsMaterial : public Object {
public:
    PhysicsMaterial() = default;
    explicit PhysicsMaterial(std::string materialName) { SetName(std::move(materialName)); }

    /// Friction while sliding, 0 and up (1 is strong).
    float dynamicFriction = 0.6f;
    /// Friction at rest, 0 and up. The solver has one coefficient, so this is stored and the
    /// dynamic value is used.
    float staticFriction = 0.6f;
    /// 0 (no bounce) to 1 (elastic).
    float bounciness = 0.0f;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    void VisitFields(FieldVisitor& v);

    /// The combined value of a contact between a surface with (a, modeA) and one with (b, modeB).
    static float Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB);
};

}  // namespace engine
