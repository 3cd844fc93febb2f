#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// Column-major 4x4 matrix; m[column][row]. Points are column vectors: p' = M * p.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static const Matrix4x4 identity;

    /// Element at row r, column c.
    float operator()(int r, int c) const { return m[c][r]; }
    float& operator()(int r, int c) { return m[c][r]; }

    static Matrix4x4 TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    /// Left-handed perspective projection (vertical field of view in degrees).
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);

    /// General inverse; an affine matrix with a zero scale axis maps that axis to 0 instead of NaN.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }
    Vector4 GetColumn(int c) const { return {m[c][0], m[c][1], m[c][2], m[c][3]}; }
    Vector4 GetRow(int r) const { return {m[0][r], m[1][r], m[2][r], m[3][r]}; }

    /// Full projective transform (divides by w).
    Vector3 MultiplyPoint(const Vector3& p) const;
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    Vector4 operator*(const Vector4& v) const;
    Matrix4x4 operator*(const Matrix4x4& o) const;
};

inline constexpr Matrix4x4 Matrix4x4::identity{};

}  // namespace engine
