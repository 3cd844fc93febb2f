#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A set of the 32 layers, as bits. The layer names come from the project settings.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0;
    }

    /// -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    /// "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    /// Unknown names are skipped.
    static int GetMask(std::initializer_list<std::string_view> names);

    static constexpr int cLayerCount = 32;
    /// The names in force; the project settings fill them.
    static std::array<std::string, cLayerCount>& Names();
    static void ResetNames();
};

/// The tags the project defines.
struct Tags {
    static bool IsDefined(std::string_view tag);
    static void Define(std::string_view tag);
    /// The built-in tags, then the project's, in the order they were defined.
    static const std::vector<std::string>& All();
    /// Back to the built-in tags only.
    static void Reset();
};

}  // namespace engine
