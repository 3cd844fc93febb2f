/*
 * Checks Matrix4x4 by sending hand-worked points and directions through it and comparing the
 * results within a small tolerance. Pose fixes the translation and the quarter turn and leaves the
 * scale open, so the TRS and inverse tests work from the same numbers. Inverses are checked by
 * multiplying back to identity and by mapping a known result to its source point. The tests share
 * no mutable state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Matrix4x4.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectIdentity(const Matrix4x4& m, float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Without the trace a failure would give two floats but not which of the 16 elements
            // they came from.
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            EXPECT_NEAR(m(r, c), r == c ? 1.0f : 0.0f, tolerance);
        }
    }
}

bool AllFinite(const Matrix4x4& m) {
    for (const auto& column : m.m) {
        for (float v : column) {
            if (!std::isfinite(v)) {
                return false;
            }
        }
    }
    return true;
}

// Translation (1,2,3), a quarter turn about +Y (+Z to +X, +X to -Z) and the given scale.
Matrix4x4 Pose(const Vector3& scale) {
    return Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::AngleAxis(90.0f, Vector3::up), scale);
}

TEST(MatrixTrs, ScalesThenRotatesThenTranslates) {
    const Matrix4x4 m = Pose({2.0f, 2.0f, 2.0f});
    ExpectNear(m.MultiplyPoint3x4(Vector3::forward), {3.0f, 2.0f, 3.0f});
    // MultiplyVector leaves the translation out: +Z is scaled to (0,0,2) and turned to (2,0,0),
    // while the point version above goes on to (3,2,3).
    ExpectNear(m.MultiplyVector(Vector3::forward), {2.0f, 0.0f, 0.0f});
    ExpectNear(m.MultiplyPoint3x4(Vector3::right), {1.0f, 2.0f, 1.0f});
    ExpectNear(m.GetPosition(), {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(m.GetColumn(3), Vector4(1.0f, 2.0f, 3.0f, 1.0f));
    // Translation sits in column 3, so the transpose must show the same four values in row 3.
    EXPECT_EQ(m.transpose().GetRow(3), Vector4(1.0f, 2.0f, 3.0f, 1.0f));
}

TEST(MatrixProduct, RightFactorAppliesFirst) {
    const Matrix4x4 t = Matrix4x4::Translate({1.0f, 0.0f, 0.0f});
    const Matrix4x4 s = Matrix4x4::Scale({2.0f, 2.0f, 2.0f});
    // Scale first gives (2,2,2), then the move gives (3,2,2). In the swapped product below the
    // move comes first, so (2,1,1) doubles to (4,2,2).
    ExpectNear((t * s).MultiplyPoint3x4(Vector3::one), {3.0f, 2.0f, 2.0f});
    ExpectNear((s * t).MultiplyPoint3x4(Vector3::one), {4.0f, 2.0f, 2.0f});
    ExpectNear(
        Matrix4x4::Rotate(Quaternion::AngleAxis(90.0f, Vector3::right)).MultiplyVector(Vector3::forward),
        Vector3::down);
}

TEST(MatrixInverse, UndoesAnAffineTransform) {
    const Matrix4x4 m = Pose({2.0f, 0.5f, 4.0f});
    // Three different scale factors catch an inverse that assumes uniform scale or merely
    // transposes the rotation part.
    ExpectIdentity(m * m.inverse());
    ExpectNear(Pose({2.0f, 2.0f, 2.0f}).inverse().MultiplyPoint3x4({3.0f, 2.0f, 3.0f}), Vector3::forward);

    // A shear: column 1 is (1,1,0), so (1,1,0) comes back to +Y.
    Matrix4x4 shear;
    // Relies on a default-constructed matrix being identity; this sets row 0, column 1.
    shear(0, 1) = 1.0f;
    ExpectNear(shear.inverse().MultiplyPoint3x4({1.0f, 1.0f, 0.0f}), Vector3::up);
    ExpectIdentity(shear * shear.inverse());
}

TEST(MatrixInverse, ZeroScaleAxisMapsToZero) {
    // Local (7,4,5) collapses to (0,4,5), turns to (5,4,0) and moves to (6,6,3).
    const Matrix4x4 flat = Pose({0.0f, 1.0f, 1.0f});
    ExpectNear(flat.MultiplyPoint3x4({7.0f, 4.0f, 5.0f}), {6.0f, 6.0f, 3.0f});
    const Matrix4x4 inverse = flat.inverse();
    EXPECT_TRUE(AllFinite(inverse));
    // The lost x of 7 cannot be recovered. Undoing the move gives (5,4,0), undoing the turn gives
    // (0,4,5), and x stays 0.
    ExpectNear(inverse.MultiplyPoint3x4({6.0f, 6.0f, 3.0f}), {0.0f, 4.0f, 5.0f});
    // Off the plane, the collapsed axis still reads 0.
    EXPECT_EQ(inverse.MultiplyPoint3x4({9.0f, -1.0f, 8.0f}).x, 0.0f);

    const Matrix4x4 allZero = Matrix4x4::Scale(Vector3::zero);
    EXPECT_TRUE(AllFinite(allZero.inverse()));
    ExpectNear(allZero.inverse().MultiplyPoint3x4({1.0f, 2.0f, 3.0f}), Vector3::zero);
}

TEST(MatrixInverse, NormalsUseTheInverseTranspose) {
    // A 45-degree face stretched by 2 along X tilts its normal toward Y: (1,1,0) becomes (0.5,1,0).
    const Matrix4x4 normalMatrix = Matrix4x4::Scale({2.0f, 1.0f, 1.0f}).inverse().transpose();
    // The face direction (1,-1,0) stretches to (2,-1,0), and its dot product with (0.5,1,0) is 1 -
    // 1 = 0, so the normal is still perpendicular.
    ExpectNear(normalMatrix.MultiplyVector({1.0f, 1.0f, 0.0f}), {0.5f, 1.0f, 0.0f});
}

// Near maps to -1 and far to 1: (11 - 20) / 9 = -1 and (110 - 20) / 90 = 1. With 90 degrees the
// visible half height equals the depth, and aspect 2 doubles the half width, so x = 2 at depth 1
// lands on the edge.
TEST(MatrixPerspective, LeftHandedDepthIntoMinusOneToOne) {
    struct Case {
        float aspect;
        Vector3 view, clip;
    };
    // 90 degrees, near 1, far 10: z' = (11 z - 20) / (9 z).
    const Case cases[] = {
        {.aspect = 1.0f, .view = {0.0f, 0.0f, 1.0f}, .clip = {0.0f, 0.0f, -1.0f}},
        {.aspect = 1.0f, .view = {0.0f, 0.0f, 10.0f}, .clip = {0.0f, 0.0f, 1.0f}},
        {.aspect = 1.0f, .view = {0.0f, 0.0f, 5.0f}, .clip = {0.0f, 0.0f, 35.0f / 45.0f}},
        {.aspect = 1.0f, .view = {1.0f, 1.0f, 1.0f}, .clip = {1.0f, 1.0f, -1.0f}},
        {.aspect = 2.0f, .view = {2.0f, 1.0f, 1.0f}, .clip = {1.0f, 1.0f, -1.0f}},
        {.aspect = 1.0f, .view = {5.0f, -5.0f, 10.0f}, .clip = {0.5f, -0.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view.x << ", " << c.view.y << ", " << c.view.z);
        const Matrix4x4 p = Matrix4x4::Perspective(90.0f, c.aspect, 1.0f, 10.0f);
        ExpectNear(p.MultiplyPoint(c.view), c.clip);
        // Uses MultiplyPoint in both directions because the divide by w matters on the way back
        // too. The tolerance is wider since depth is recovered through two roundings and a divide.
        ExpectNear(p.inverse().MultiplyPoint(c.clip), c.view, 1e-4f);
    }
}

}  // namespace
