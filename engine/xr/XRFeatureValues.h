#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// The value type of a feature usage.
enum class XRFeatureType : uint8_t { Bool, Float, Vector2, Vector3, Quaternion };

/// Where a usage lives in XRFeatureValues: its type and its slot among the usages of that type.
struct XRFeatureSlot {
    XRFeatureType type = XRFeatureType::Bool;
    uint8_t index = 0;
    /// Bit in XRFeatureValues::present.
    uint8_t bit = 0;
};

/// Looks a usage name up; nullopt for a name the layer does not know.
std::optional<XRFeatureSlot> FindXRFeature(std::string_view usage);
std::string_view XRFeatureTypeName(XRFeatureType type);

/// One device's feature values for a frame, with a presence bit per usage (an absent feature fails
/// its read). Plain data: the runtime copies it once per frame.
struct XRFeatureValues {
    static constexpr int cBoolCount = 10;
    static constexpr int cFloatCount = 4;
    static constexpr int cVector2Count = 2;
    static constexpr int cVector3Count = 3;

    std::array<bool, cBoolCount> bools{};
    std::array<float, cFloatCount> floats{};
    std::array<Vector2, cVector2Count> vector2s{};
    std::array<Vector3, cVector3Count> vector3s{};
    Quaternion rotation = Quaternion::identity;
    uint32_t present = 0;

    bool Has(const XRFeatureSlot& slot) const { return (present & (1u << slot.bit)) != 0; }
    void SetPresent(const XRFeatureSlot& slot, bool isPresent) {
        present = isPresent ? (present | (1u << slot.bit)) : (present & ~(1u << slot.bit));
    }
};

}  // namespace engine
