/*
 * Holds a colour as four floats, with constants and simple arithmetic for blending and scaling.
 */
#pragma once

namespace engine {

/// RGBA, each 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // A default colour is opaque black, not transparent.
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float inR, float inG, float inB, float inA = 1.0f) : r(inR), g(inG), b(inB), a(inA) {}

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color clear;

    /// t clamped to [0, 1].
    static Color Lerp(const Color& from, const Color& to, float t);

    // Scales alpha along with the colour. Neither operator clamps, so results can leave the 0 to 1
    // range.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    bool operator==(const Color& o) const = default;
};

// Defined outside the struct because Color is still incomplete inside its own body, where a
// constexpr member of that type cannot be initialised.
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

}  // namespace engine
