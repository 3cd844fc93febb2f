/*
 * A two-component float vector with its constants and arithmetic. The compound assignments go
 * through the binary operators, so a change to one of those reaches both forms. Equality is
 * approximate, which makes it unfit for hashing or for exact change detection.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float inX, float inY) : x(inX), y(inY) {}

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    // Index 0 is x and any other index gives y; nothing checks the range.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    // Takes no square root, so prefer it for comparing lengths, against a squared limit.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
    /// The zero vector when the length is <= 1e-5.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    /// t clamped to [0, 1].
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    // Lands exactly on target when it is within maxDelta; a negative maxDelta steps away from it.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta);
    // Shortens v to maxLength along its own direction; a v within the limit comes back unchanged.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    /// Unsigned angle in degrees.
    static float Angle(const Vector2& from, const Vector2& to);
    // Degrees, positive when to lies counterclockwise of from, with +x right and +y up.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Rule out a zero s first, or the components become infinite or NaN.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    /// Approximate: squared difference below 1e-10.
    bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Vectors closer than about 1e-5 do not count as different, while a NaN component makes a
    // vector differ even from itself.
    bool operator!=(const Vector2& o) const { return !(*this == o); }
};

constexpr Vector2 operator*(float s, const Vector2& v) {
    return v * s;
}

// Defined after the struct because a constexpr member of its own type needs that type complete;
// inline lets many source files include the definitions.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

}  // namespace engine
