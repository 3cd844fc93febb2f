/*
 * Builds, combines, inverts and applies 4x4 transforms. The builders fill cells of an identity or
 * cleared matrix, and products and point transforms run in float. Inversion widens to double
 * through glm, picks an affine or a general route from the bottom row, and narrows the result at
 * the end.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <glm/glm.hpp>

namespace engine {

namespace {

// Both layouts are column-major with [column][row] indexing.
glm::dmat4 ToGlm(const Matrix4x4& a) {
    glm::dmat4 out(0.0);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            out[c][r] = a.m[c][r];
        }
    }
    return out;
}

Matrix4x4 FromGlm(const glm::dmat4& a) {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            out.m[c][r] = static_cast<float>(a[c][r]);
        }
    }
    return out;
}

// A default Matrix4x4 is the identity, so code that needs a blank start has to clear it.
Matrix4x4 Zero() {
    Matrix4x4 out;
    for (auto& column : out.m) {
        for (float& value : column) {
            value = 0.0f;
        }
    }
    return out;
}

// Inverse of an affine matrix. A singular linear part (a zero scale axis) falls back to a per-column
// pseudo-inverse, exact for the orthogonal columns a TRS produces: a collapsed axis maps to 0.
Matrix4x4 AffineInverse(const Matrix4x4& a) {
    const glm::dmat4 g = ToGlm(a);
    const glm::dmat3 linear(g);
    const glm::dvec3 translation(g[3]);
    const double det = glm::determinant(linear);
    // The determinant is judged against the product of the column lengths, so small scales are not
    // mistaken for singular ones: a uniform scale of 0.001 gives 1e-9 for both, a ratio of 1.
    const double scale = glm::length(linear[0]) * glm::length(linear[1]) * glm::length(linear[2]);
    glm::dmat3 inverseLinear(0.0);
    if (scale > 0.0 && std::fabs(det) > 1e-9 * scale) {
        inverseLinear = glm::inverse(linear);
    } else {
        // Row i of the pseudo-inverse is column i over its squared length.
        for (int i = 0; i < 3; ++i) {
            // A column (2, 0, 0) gives the row (0.5, 0, 0). A zero column is skipped and its row
            // stays 0, which avoids dividing by zero.
            const double sqrLength = glm::dot(linear[i], linear[i]);
            if (sqrLength > 0.0) {
                for (int c = 0; c < 3; ++c) {
                    inverseLinear[c][i] = linear[i][c] / sqrLength;
                }
            }
        }
    }
    glm::dmat4 out(inverseLinear);
    // Undoing p' = L * p + t gives p = inverse(L) * p' - inverse(L) * t, so the new translation is
    // the old one passed through the inverse linear part and negated.
    out[3] = glm::dvec4(-(inverseLinear * translation), 1.0);
    return FromGlm(out);
}

}  // namespace

Matrix4x4 Matrix4x4::TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale) {
    // Scaling the columns of the rotation equals Rotate * Scale, so a point is scaled first, then
    // rotated, then moved.
    Matrix4x4 out = Rotate(rotation);
    for (int r = 0; r < 3; ++r) {
        out.m[0][r] *= scale.x;
        out.m[1][r] *= scale.y;
        out.m[2][r] *= scale.z;
    }
    out.m[3][0] = translation.x;
    out.m[3][1] = translation.y;
    out.m[3][2] = translation.z;
    return out;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
    Matrix4x4 out;
    out.m[3][0] = t.x;
    out.m[3][1] = t.y;
    out.m[3][2] = t.z;
    return out;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    // The formulas below hold only for a unit quaternion. A zero one normalises to identity and
    // gives no rotation.
    const Quaternion u = q.normalized();
    const float x = u.x, y = u.y, z = u.z, w = u.w;
    Matrix4x4 out;
    // For 90 degrees about Y, y and w are both about 0.7071, so cell (0, 2) is 1 and (2, 0) is -1:
    // +Z turns to +X.
    out(0, 0) = 1.0f - 2.0f * (y * y + z * z);
    out(0, 1) = 2.0f * (x * y - w * z);
    out(0, 2) = 2.0f * (x * z + w * y);
    out(1, 0) = 2.0f * (x * y + w * z);
    out(1, 1) = 1.0f - 2.0f * (x * x + z * z);
    out(1, 2) = 2.0f * (y * z - w * x);
    out(2, 0) = 2.0f * (x * z - w * y);
    out(2, 1) = 2.0f * (y * z + w * x);
    out(2, 2) = 1.0f - 2.0f * (x * x + y * y);
    return out;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    Matrix4x4 out;
    out.m[0][0] = s.x;
    out.m[1][1] = s.y;
    out.m[2][2] = s.z;
    return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // The camera looks down +Z; view depth zNear maps to clip z -1 and zFar to +1, with w = view z.
    const double focal = 1.0 / std::tan(fovDegrees * (3.14159265358979323846 / 360.0));
    // zNear and zFar must differ. With 1 and 3 the depth row is 2 * z - 3: z = 1 gives -1 / 1 = -1
    // and z = 3 gives 3 / 3 = 1.
    const double depth = static_cast<double>(zFar) - zNear;
    Matrix4x4 out = Zero();
    out(0, 0) = static_cast<float>(focal / aspect);
    out(1, 1) = static_cast<float>(focal);
    out(2, 2) = static_cast<float>((static_cast<double>(zFar) + zNear) / depth);
    out(2, 3) = static_cast<float>(-2.0 * zFar * zNear / depth);
    out(3, 2) = 1.0f;
    return out;
}

Matrix4x4 Matrix4x4::inverse() const {
    // The exact comparison works because the translate, rotate, scale and TRS builders leave this
    // row untouched, and products of such matrices with finite cells keep it exactly 0, 0, 0, 1.
    const bool affine = m[0][3] == 0.0f && m[1][3] == 0.0f && m[2][3] == 0.0f && m[3][3] == 1.0f;
    if (affine) {
        return AffineInverse(*this);
    }
    const glm::dmat4 g = ToGlm(*this);
    // A singular projective matrix gives all zeros instead of a division by zero.
    if (glm::determinant(g) == 0.0) {
        return Zero();
    }
    return FromGlm(glm::inverse(g));
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            out.m[c][r] = m[r][c];
        }
    }
    return out;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    // The divide is unguarded: where w comes out 0, as for a point at view z = 0 under
    // Perspective, the result is infinite or NaN.
    const Vector4 h = *this * Vector4{p.x, p.y, p.z, 1.0f};
    return {h.x / h.w, h.y / h.w, h.z / h.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    // The bottom row is ignored, so this matches MultiplyPoint only for affine matrices.
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    // The translation column is left out: directions and offsets turn and scale but do not move.
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    float out[4];
    for (int r = 0; r < 4; ++r) {
        out[r] = m[0][r] * v.x + m[1][r] * v.y + m[2][r] * v.z + m[3][r] * v.w;
    }
    return {out[0], out[1], out[2], out[3]};
}

// Column c of the result is this matrix applied to column c of o, so A * B applies B first and
// then A.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out = Zero();
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += m[k][r] * o.m[c][k];
            }
            out.m[c][r] = sum;
        }
    }
    return out;
}

}  // namespace engine
