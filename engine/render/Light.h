#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
ENGINE_ENUM_VALUES(LightType, 0, 1, 2, 3)

enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
ENGINE_ENUM_VALUES(LightShadows, 0, 1, 2)

/// A light source as settings; nothing is lit.
class Light final : public Behaviour {
public:
    static constexpr bool cDisallowMultiple = true;

    LightType type = LightType::Point;
    Color color = Color::white;
    float intensity = 1.0f;
    /// Metres (point and spot).
    float range = 10.0f;
    /// Degrees, full cone (spot).
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    LayerMask cullingMask{-1};

    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace engine
