#pragma once

#include <filesystem>
#include <memory>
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
    /// Friction at rest, 0 and up: used while the surfaces slide slower than 0.01 m/s against each
    /// other at the start of the step, so a body held by it stays put.
    float staticFriction = 0.6f;
    /// 0 (no bounce) to 1 (elastic).
    float bounciness = 0.0f;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    void VisitFields(FieldVisitor& v);

    /// A new material with the same settings, named `copyName`.
    std::unique_ptr<PhysicsMaterial> Clone(std::string copyName) const;

    /// A ".physicmaterial.json" record: {"dynamicFriction", "staticFriction", "bounciness": number,
    /// "frictionCombine", "bounceCombine": 0-3}, each optional. The asset is named after the file.
    /// A bad value is logged and keeps its default; an unreadable file gives null after one log line.
    static std::unique_ptr<PhysicsMaterial> Load(const std::filesystem::path& file);

    /// The combined value of a contact between a surface with (a, modeA) and one with (b, modeB).
    static float Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB);
};

}  // namespace engine
