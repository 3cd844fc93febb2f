/*
 * Checks Quaternion by rotating axis vectors and comparing them with hand-worked directions, and
 * by comparing components where the exact quaternion matters. The early tests fix the turn
 * directions, the Euler order and the product order that the later expectations rest on. The rest
 * cover reading angles back, building rotations from directions, and interpolating, with the
 * degenerate inputs of each given a defined result. Tables of cases carry a trace, so a failure
 * names its row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Sine and cosine of 45 degrees, which are the x and z of a unit vector halfway between +X and +Z.
constexpr float kHalfSqrt2 = 0.70710678f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares component by component, so q and -q count as different although they are the same
// rotation. Use it where the sign is part of the expectation, and rotate a vector where it is not.
void ExpectNear(const Quaternion& actual, const Quaternion& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// Length of the quaternion, taken from its dot product with itself; 1 for a rotation and 0 for the
// all-zero value.
float Norm(const Quaternion& q) {
    return std::sqrt(Quaternion::Dot(q, q));
}

// Each row sends one axis to another, so a flipped sign or a swapped axis gives a clearly wrong
// vector. The single-angle Euler rows must agree with the AngleAxis rows above them, and the
// two-angle rows then settle the order.
TEST(QuaternionFrame, RotationsFollowTheWorldConventions) {
    struct Case {
        const char* name;
        Quaternion q;
        Vector3 in, out;
    };
    // clang-format off
    const Case cases[] = {
        {.name = "+90 about Y", .q = Quaternion::AngleAxis(90.0f, Vector3::up), .in = Vector3::forward,
         .out = Vector3::right},
        {.name = "+90 about X", .q = Quaternion::AngleAxis(90.0f, Vector3::right), .in = Vector3::forward,
         .out = Vector3::down},
        {.name = "+90 about Z", .q = Quaternion::AngleAxis(90.0f, Vector3::forward), .in = Vector3::right,
         .out = Vector3::up},
        {.name = "Euler y", .q = Quaternion::Euler(0.0f, 90.0f, 0.0f), .in = Vector3::forward,
         .out = Vector3::right},
        {.name = "Euler x", .q = Quaternion::Euler(90.0f, 0.0f, 0.0f), .in = Vector3::forward,
         .out = Vector3::down},
        {.name = "Euler z", .q = Quaternion::Euler(0.0f, 0.0f, 90.0f), .in = Vector3::right,
         .out = Vector3::up},
        // Z first, then X, then Y: X first would give +X and +Y here.
        {.name = "Euler x then y", .q = Quaternion::Euler(90.0f, 90.0f, 0.0f), .in = Vector3::forward,
         .out = Vector3::down},
        {.name = "Euler z then x", .q = Quaternion::Euler(90.0f, 0.0f, 90.0f), .in = Vector3::right,
         .out = Vector3::forward},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the row with x and y both 90, X takes +Z to -Y and Y leaves -Y alone. In the row with
        // z and x, Z takes +X to +Y and X takes +Y to +Z.
        ExpectNear(c.q * c.in, c.out);
    }
}

TEST(QuaternionFrame, ProductAppliesTheRightFactorFirst) {
    const Quaternion a = Quaternion::AngleAxis(90.0f, Vector3::up);
    const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::right);
    // b takes +Z to -Y, then a leaves -Y alone.
    ExpectNear((a * b) * Vector3::forward, Vector3::down);
    // Swapped, a runs first and takes +Z to +X, which b leaves alone because +X is its own axis.
    ExpectNear((b * a) * Vector3::forward, Vector3::right);
}

// Angles read back as non-negative values, so -10 returns as 350. The read triple need not equal
// the one set; it has to describe the same rotation with x within 90 degrees of level.
TEST(QuaternionEuler, ReadBackRoundTripsAndWraps) {
    struct Case {
        Vector3 set, read;
    };
    // The y values 190 and 100 check that yaw and roll cover the full circle, while x stays in 0
    // to 90 or 270 to 360.
    const Case cases[] = {
        {.set = {10.0f, 20.0f, 30.0f}, .read = {10.0f, 20.0f, 30.0f}},
        {.set = {-10.0f, -20.0f, -30.0f}, .read = {350.0f, 340.0f, 330.0f}},
        {.set = {80.0f, 190.0f, 5.0f}, .read = {80.0f, 190.0f, 5.0f}},
        {.set = {-60.0f, 100.0f, 200.0f}, .read = {300.0f, 100.0f, 200.0f}},
        {.set = {0.0f, 0.0f, 0.0f}, .read = {0.0f, 0.0f, 0.0f}},
        {.set = {45.0f, 0.0f, 0.0f}, .read = {45.0f, 0.0f, 0.0f}},
        // x beyond 90 reads back as the equivalent x in range, with y and z turned by half a turn.
        {.set = {120.0f, 0.0f, 0.0f}, .read = {60.0f, 180.0f, 180.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set.x << ", " << c.set.y << ", " << c.set.z);
        // The tolerance is in degrees and is wide because pitch is poorly conditioned near 90,
        // where a small rounding in the quaternion moves the angle a lot.
        ExpectNear(Quaternion::Euler(c.set).eulerAngles(), c.read, 2e-3f);
    }
}

// At a pitch of 90 degrees yaw and roll turn about the same axis, so just their sum or difference
// can be recovered. The whole turn goes into y and z is reported as 0.
TEST(QuaternionEuler, GimbalPutsTheTurnIntoY) {
    // Pitch +90: Ry(a) Rx(90) Rz(c) = Ry(a - c) Rx(90). Pitch -90: Ry(a + c) Rx(-90).
    struct Case {
        Vector3 set, read;
    };
    // With 30 and 20 set, pitch +90 gives y = 30 - 20 = 10 and pitch -90 gives y = 30 + 20 = 50.
    // The 89.99 row shows that the rule starts slightly before the pole, while x is still read as
    // 89.99.
    const Case cases[] = {
        {.set = {90.0f, 30.0f, 20.0f}, .read = {90.0f, 10.0f, 0.0f}},
        {.set = {-90.0f, 30.0f, 20.0f}, .read = {270.0f, 50.0f, 0.0f}},
        {.set = {89.99f, 30.0f, 20.0f}, .read = {89.99f, 10.0f, 0.0f}},
        {.set = {90.0f, 0.0f, 0.0f}, .read = {90.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set.x << ", " << c.set.y << ", " << c.set.z);
        const Vector3 read = Quaternion::Euler(c.set).eulerAngles();
        ExpectNear(read, c.read, 2e-3f);
        // Exact, not near: z is set to 0 in this case rather than computed as a small remainder.
        EXPECT_EQ(read.z, 0.0f);
    }
}

// The upper end of the range is reachable. Floats near 360 are about 3e-5 apart, so -1e-5 + 360
// rounds to 360 itself. Code that reads these angles must accept 360 as well as 0.
TEST(QuaternionEuler, TinyNegativeReadsExactly360) {
    const Vector3 read = Quaternion::Euler(0.0f, -1e-5f, 0.0f).eulerAngles();
    EXPECT_EQ(read.y, 360.0f);
    EXPECT_EQ(read.x, 0.0f);
    // EXPECT_EQ treats -0 and 0 as equal, so the sign needs its own check.
    EXPECT_FALSE(std::signbit(read.x));
}

TEST(QuaternionLook, BuildsTheBasisFromForwardAndUp) {
    // The forward argument has length sqrt(2) and no up is given, so this covers normalising and
    // the default up of +Y.
    const Quaternion diagonal = Quaternion::LookRotation({1.0f, 0.0f, 1.0f});
    ExpectNear(diagonal * Vector3::forward, {kHalfSqrt2, 0.0f, kHalfSqrt2});
    ExpectNear(diagonal * Vector3::up, Vector3::up);
    // With up along +X, local up maps to +X and local right to Cross(X, Z) = -Y.
    const Quaternion tilted = Quaternion::LookRotation(Vector3::forward, Vector3::right);
    ExpectNear(tilted * Vector3::up, Vector3::right);
    ExpectNear(tilted * Vector3::right, Vector3::down);
    // Looking along +Z with the default up is the rest pose, and the component check also pins the
    // sign of w to +1.
    ExpectNear(Quaternion::LookRotation(Vector3::forward), Quaternion::identity);
}

// With forward parallel to up, or either one zero, the cross product that gives the right axis
// vanishes. Each such input still has to return a finite rotation that honours forward where there
// is one.
TEST(QuaternionLook, DegenerateInputs) {
    struct Case {
        const char* name;
        Vector3 forward, up;
        Vector3 expectedForward, expectedUp;
    };
    // clang-format off
    const Case cases[] = {
        // A zero forward gives identity.
        {.name = "zero forward", .forward = Vector3::zero, .up = Vector3::up,
         .expectedForward = Vector3::forward, .expectedUp = Vector3::up},
        // Forward along up: the shortest turn from +Z, a quarter turn about Cross(Z, Y) = -X.
        {.name = "forward = up", .forward = Vector3::up, .up = Vector3::up, .expectedForward = Vector3::up,
         .expectedUp = Vector3::back},
        {.name = "forward = -up", .forward = Vector3::down, .up = Vector3::up,
         .expectedForward = Vector3::down, .expectedUp = Vector3::forward},
        // No up at all: the quarter turn about +Y from +Z to +X.
        {.name = "zero up", .forward = Vector3::right, .up = Vector3::zero, .expectedForward = Vector3::right,
         .expectedUp = Vector3::up},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(q.IsFinite());
        ExpectNear(q * Vector3::forward, c.expectedForward);
        // Forward alone would leave the roll open, so up is checked too. For forward = up the turn
        // takes +Z to +Y and carries +Y on to -Z, which is Vector3::back.
        ExpectNear(q * Vector3::up, c.expectedUp);
    }
}

TEST(QuaternionFromTo, ShortestArcAndDefinedHalfTurns) {
    ExpectNear(Quaternion::FromToRotation(Vector3::right, Vector3::up) * Vector3::right, Vector3::up);
    // Just the directions count: lengths 2 and 5 along the same axis need no turn.
    ExpectNear(Quaternion::FromToRotation({0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 5.0f}), Quaternion::identity);
    // A zero vector has no direction, so the answer is identity rather than a division by zero.
    ExpectNear(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);

    // Opposite vectors have no single shortest arc, since a half turn about any perpendicular axis
    // fits. The expected values fix which axis is picked: for +Z it is Cross(Z, X) = +Y, and for
    // +X, where Cross(a, X) is zero, it is Cross(X, Y) = +Z.
    struct Case {
        Vector3 from;
        Quaternion expected;
    };
    // Half turns about Cross(a, X), or Cross(a, Y) when a lies along X.
    const Case cases[] = {
        {.from = Vector3::forward, .expected = {0.0f, 1.0f, 0.0f, 0.0f}},
        {.from = Vector3::up, .expected = {0.0f, 0.0f, -1.0f, 0.0f}},
        {.from = Vector3::right, .expected = {0.0f, 0.0f, 1.0f, 0.0f}},
        {.from = Vector3::left, .expected = {0.0f, 0.0f, -1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.y << ", " << c.from.z);
        const Quaternion q = Quaternion::FromToRotation(c.from, -c.from);
        ExpectNear(q, c.expected);
        // The component check fixes the chosen axis; this one confirms that the half turn does
        // reach the opposite vector.
        ExpectNear(q * c.from, -c.from);
    }
}

TEST(QuaternionInverse, ConjugateOverNormAndZeroStaysZero) {
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    ExpectNear(Quaternion::Inverse(q) * q, Quaternion::identity);
    // The divisor is the squared length: w = 2 gives 2 / 4 = 0.5. A plain conjugate would return 2
    // and pass for unit input alone.
    ExpectNear(Quaternion::Inverse({0.0f, 0.0f, 0.0f, 2.0f}), {0.0f, 0.0f, 0.0f, 0.5f});
    // The squared length is 0 here, so dividing would give NaN. Inverse returns zero, unlike
    // normalized below, which returns identity.
    const Quaternion zero = Quaternion::Inverse({0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(zero.IsFinite());
    EXPECT_EQ(Norm(zero), 0.0f);
    // Normalising a zero quaternion gives identity, not NaN.
    ExpectNear(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).normalized(), Quaternion::identity);
}

// Very small angles read as exactly 0, which is why the first two rows have no tolerance. Just
// outside that zone the result must be precise: float steps near a dot product of 1 are worth
// about 0.004 degrees at 0.2 degrees, far coarser than the 1e-5 asked for here.
TEST(QuaternionAngle, DeadZoneThenPreciseAtSmallAngles) {
    struct Case {
        float degrees;
        float expected;
        float tolerance;
    };
    const Case cases[] = {
        {.degrees = 0.01f, .expected = 0.0f, .tolerance = 0.0f},
        {.degrees = 0.1f, .expected = 0.0f, .tolerance = 0.0f},  // inside the dead zone (about 0.16 degrees)
        {.degrees = 0.2f, .expected = 0.2f, .tolerance = 1e-5f},
        {.degrees = 0.5f, .expected = 0.5f, .tolerance = 1e-5f},
        {.degrees = 1.0f, .expected = 1.0f, .tolerance = 1e-5f},
        {.degrees = 90.0f, .expected = 90.0f, .tolerance = 1e-4f},
        {.degrees = 180.0f, .expected = 180.0f, .tolerance = 1e-4f},
        {.degrees = 350.0f, .expected = 10.0f, .tolerance = 1e-4f},
    };
    // An axis off all three coordinate axes makes every component take part in the result.
    const Vector3 axis = Vector3(1.0f, 2.0f, -2.0f).normalized();
    const Quaternion base = Quaternion::Euler(30.0f, -40.0f, 10.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(c.degrees, axis)),
                    c.expected, c.tolerance);
        const Quaternion turned = base * Quaternion::AngleAxis(c.degrees, axis);
        // Turning from a tilted base must give the same angle as turning from identity. The
        // product adds rounding, so the tolerance grows tenfold, and the added 1e-6 keeps it above
        // zero for the dead-zone rows.
        EXPECT_NEAR(Quaternion::Angle(base, turned), c.expected, c.tolerance * 10.0f + 1e-6f);
    }
    const Quaternion q = Quaternion::AngleAxis(40.0f, Vector3::up);
    // Negating all four components leaves the rotation unchanged, so the angle is 0. The same rule
    // makes 350 degrees read as 10 in the table above.
    EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f);
}

// The angle is read as stored, not shortened: 300 about +Y stays 300 rather than becoming 60 about
// -Y. The doubled quaternion must be normalised first to give 60. With no turn the axis is
// undefined, and +X is returned.
TEST(QuaternionAngleAxis, ToAngleAxisReadsUnitAxisAndDegrees) {
    struct Case {
        Quaternion q;
        float degrees;
        Vector3 axis;
    };
    const Quaternion sixtyAboutX = Quaternion::AngleAxis(60.0f, Vector3::right);
    // clang-format off
    const Case cases[] = {
        {.q = Quaternion::AngleAxis(30.0f, {0.0f, 2.0f, 0.0f}), .degrees = 30.0f, .axis = Vector3::up},
        {.q = Quaternion::AngleAxis(300.0f, Vector3::up), .degrees = 300.0f, .axis = Vector3::up},
        {.q = {sixtyAboutX.x * 2.0f, 0.0f, 0.0f, sixtyAboutX.w * 2.0f}, .degrees = 60.0f,
         .axis = Vector3::right},
        {.q = Quaternion::identity, .degrees = 0.0f, .axis = Vector3::right},
        {.q = Quaternion::AngleAxis(45.0f, Vector3::zero), .degrees = 0.0f, .axis = Vector3::right},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // Starts at a value no row expects, so an output that was never written fails the check.
        float degrees = -1.0f;
        Vector3 axis;
        c.q.ToAngleAxis(degrees, axis);
        EXPECT_NEAR(degrees, c.degrees, 1e-4f);
        ExpectNear(axis, c.axis);
    }
}

TEST(QuaternionInterpolate, SlerpTakesTheShortestArc) {
    // 270 about Y is -90 about Y the short way: halfway is -45, not +135.
    const Quaternion longWay = Quaternion::AngleAxis(270.0f, Vector3::up);
    // The dot product with identity is cos(135), which is negative, so one end has to be negated
    // before blending. Lerp needs the same step.
    ExpectNear(Quaternion::Slerp(Quaternion::identity, longWay, 0.5f) * Vector3::forward,
               {-kHalfSqrt2, 0.0f, kHalfSqrt2});
    ExpectNear(Quaternion::Lerp(Quaternion::identity, longWay, 0.5f) * Vector3::forward,
               {-kHalfSqrt2, 0.0f, kHalfSqrt2});

    const Quaternion quarter = Quaternion::AngleAxis(90.0f, Vector3::up);
    // A quarter of the way along a right angle is 22.5 degrees.
    ExpectNear(Quaternion::Slerp(Quaternion::identity, quarter, 0.25f) * Vector3::forward,
               {0.38268343f, 0.0f, 0.92387953f});
    // t is clamped.
    ExpectNear(Quaternion::Slerp(Quaternion::identity, quarter, 3.0f) * Vector3::forward, Vector3::right);
    // A t of -1 is clamped to 0 and returns the start, as 3 is clamped to 1 above.
    ExpectNear(Quaternion::Lerp(Quaternion::identity, quarter, -1.0f), Quaternion::identity);
    // Results are unit length even from scaled inputs.
    const Quaternion doubled(0.0f, 0.0f, 0.0f, 2.0f);
    // One input has length 2, so a blend without normalising the inputs or the result would not
    // have length 1.
    EXPECT_NEAR(Norm(Quaternion::Slerp(doubled, quarter, 0.3f)), 1.0f, 1e-6f);
    EXPECT_NEAR(Norm(Quaternion::Lerp(doubled, quarter, 0.3f)), 1.0f, 1e-6f);
}

TEST(QuaternionInterpolate, RotateTowardsStepsByAtMostMaxDegrees) {
    const Quaternion to = Quaternion::AngleAxis(90.0f, Vector3::up);
    const Quaternion step = Quaternion::RotateTowards(Quaternion::identity, to, 30.0f);
    // 30 of the 90 degrees are covered, so +Z moves to (sin 30, 0, cos 30) = (0.5, 0, 0.866).
    ExpectNear(step * Vector3::forward, {0.5f, 0.0f, 0.86602540f});
    // The allowed step of 100 exceeds the 90 degrees left, so the result stops at the target
    // instead of passing it.
    const Quaternion reached = Quaternion::RotateTowards(Quaternion::identity, to, 100.0f);
    ExpectNear(reached, to);
    // Inside the dead zone the target is returned as is.
    const Quaternion nearly = Quaternion::AngleAxis(0.05f, Vector3::up);
    // The 0.05 degree gap reads as 0, so even a step of 0 lands on the target. The exact
    // comparisons below show that it is returned without blending or normalising.
    const Quaternion same = Quaternion::RotateTowards(Quaternion::identity, nearly, 0.0f);
    EXPECT_EQ(same.y, nearly.y);
    EXPECT_EQ(same.w, nearly.w);
}

}  // namespace
