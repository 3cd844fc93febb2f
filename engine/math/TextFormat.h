#pragma once

#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Numbers as text and text as numbers, with the invariant culture ('.' decimal, ',' groups).
struct TextFormat {
    /// Fixed point with `decimals` places, ties away from zero on the exact binary value; no "-0.00".
    static std::string Fixed(float value, int decimals);
    /// "F2".
    static std::string F2(float value) { return Fixed(value, 2); }
    /// "n0": rounded whole number with ',' groups.
    static std::string N0(float value);
    /// Shortest text that reads back as the same float ("-9.81", "0.5", "1e+10"); negative zero prints "0".
    static std::string Float(float value);
    /// "(x, y, z)" with F2 components.
    static std::string Vector(const Vector3& v);
    static std::string Vector(const Vector2& v);
    /// "(x, y, z, w)" with five decimals.
    static std::string Rotation(const Quaternion& q);

    /// Culture-invariant parses; false (and out untouched) on anything but a whole valid number.
    static bool TryParseFloat(std::string_view text, float& out);
    static bool TryParseInt(std::string_view text, int& out);

    /// Locale-independent ASCII lower and upper case.
    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
    static bool Contains(std::string_view text, std::string_view part) {
        return text.find(part) != std::string_view::npos;
    }
    static bool StartsWith(std::string_view text, std::string_view prefix) {
        return text.starts_with(prefix);
    }
    static bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }
};

}  // namespace engine
