#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// A rotation. Euler angles are degrees applied about Z, then X, then Y (q = qy * qx * qz).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    static const Quaternion identity;

    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    bool IsFinite() const;

    /// Each angle in [0, 360); x lies in [0, 90] or [270, 360).
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees) { *this = Euler(degrees); }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// A zero axis gives identity.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// Degrees in [0, 360] and a unit axis; a near-identity rotation gives 0 about (1, 0, 0).
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    /// Shortest arc; parallel gives identity, antiparallel a half turn about a defined axis.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    /// Maps +Z to forward and +Y as near to up as it can; identity for a zero forward (the caller logs it).
    /// Forward parallel to up gives FromToRotation(Vector3::forward, forward).
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    /// Conjugate divided by the squared norm; the zero quaternion gives zero.
    static Quaternion Inverse(const Quaternion& q);
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Degrees between two rotations; 0 inside the engine's dead zone (|dot| > 1 - 1e-6).
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// t clamped; shortest arc; normalised.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised lerp along the shortest arc, t clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
    /// Rotates a vector.
    Vector3 operator*(const Vector3& v) const;
    /// Approximate, as the engine compares: Dot > 1 - 1e-6.
    bool operator==(const Quaternion& o) const;
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
