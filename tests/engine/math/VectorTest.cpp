#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

using engine::Math;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kHalfSqrt2 = 0.70710678f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vector3Basics, CrossFollowsTheLeftHandedFrame) {
    ExpectNear(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    ExpectNear(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    ExpectNear(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
    EXPECT_EQ(Vector3::left.x, -1.0f);
    EXPECT_EQ(Vector3::back.z, -1.0f);
}

TEST(Vector3Basics, NormalizedCollapsesTinyVectors) {
    const Vector3 tiny(1e-6f, 0.0f, 0.0f);
    EXPECT_EQ(tiny.normalized().x, 0.0f);
    ExpectNear(Vector3(3.0f, 4.0f, 0.0f).normalized(), {0.6f, 0.8f, 0.0f});
    EXPECT_TRUE(Vector2(0.0f, -5.0f).normalized() == Vector2(0.0f, -1.0f));
    EXPECT_EQ(Vector2(1e-6f, 0.0f).normalized().x, 0.0f);
}

TEST(Vector3Basics, EqualityIsApproximate) {
    EXPECT_TRUE(Vector3(1.0f, 2.0f, 3.0f) == Vector3(1.000001f, 2.0f, 3.0f));
    EXPECT_FALSE(Vector3(1.0f, 2.0f, 3.0f) == Vector3(1.0001f, 2.0f, 3.0f));
}

TEST(Vector3Measure, AngleAndSignedAngle) {
    struct Case {
        Vector3 from, to, axis;
        float unsignedDeg, signedDeg;
    };
    // clang-format off
    const Case cases[] = {
        {.from = Vector3::forward, .to = Vector3::right, .axis = Vector3::up, .unsignedDeg = 90.0f,
         .signedDeg = 90.0f},
        {.from = Vector3::right, .to = Vector3::forward, .axis = Vector3::up, .unsignedDeg = 90.0f,
         .signedDeg = -90.0f},
        {.from = Vector3::right, .to = {1.0f, 1.0f, 0.0f}, .axis = Vector3::forward, .unsignedDeg = 45.0f,
         .signedDeg = 45.0f},
        {.from = Vector3::right, .to = {1.0f, 1.0f, 0.0f}, .axis = Vector3::back, .unsignedDeg = 45.0f,
         .signedDeg = -45.0f},
        // A zero cross product or an axis in the plane counts as positive.
        {.from = Vector3::right, .to = Vector3::left, .axis = Vector3::up, .unsignedDeg = 180.0f,
         .signedDeg = 180.0f},
        {.from = Vector3::forward, .to = Vector3::right, .axis = Vector3::right, .unsignedDeg = 90.0f,
         .signedDeg = 90.0f},
        // Degenerate lengths read 0.
        {.from = Vector3::zero, .to = Vector3::right, .axis = Vector3::up, .unsignedDeg = 0.0f,
         .signedDeg = 0.0f},
        {.from = {1e-8f, 0.0f, 0.0f}, .to = {0.0f, 1e-8f, 0.0f}, .axis = Vector3::forward,
         .unsignedDeg = 0.0f, .signedDeg = 0.0f},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unsignedDeg << " / " << c.signedDeg);
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.unsignedDeg, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedDeg, 1e-3f);
    }
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-3f);
}

TEST(Vector3Step, MoveTowardsClampAndProject) {
    ExpectNear(Vector3::MoveTowards(Vector3::zero, {10.0f, 0.0f, 0.0f}, 3.0f), {3.0f, 0.0f, 0.0f});
    ExpectNear(Vector3::MoveTowards(Vector3::zero, {0.0f, 3.0f, 4.0f}, 20.0f), {0.0f, 3.0f, 4.0f});
    ExpectNear(Vector3::MoveTowards(Vector3::one, Vector3::one, 0.0f), Vector3::one);
    ExpectNear(Vector3::ClampMagnitude({3.0f, 4.0f, 0.0f}, 2.5f), {1.5f, 2.0f, 0.0f});
    ExpectNear(Vector3::ClampMagnitude({3.0f, 4.0f, 0.0f}, 6.0f), {3.0f, 4.0f, 0.0f});
    ExpectNear(Vector3::Project({1.0f, 2.0f, 3.0f}, {0.0f, 2.0f, 0.0f}), {0.0f, 2.0f, 0.0f});
    ExpectNear(Vector3::Project({1.0f, 2.0f, 3.0f}, Vector3::zero), Vector3::zero);
    ExpectNear(Vector3::ProjectOnPlane({1.0f, 2.0f, 3.0f}, Vector3::up), {1.0f, 0.0f, 3.0f});
    ExpectNear(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up), {1.0f, 1.0f, 0.0f});
}

TEST(Vector3Rotate, RotateTowardsTurnsAndScales) {
    // Half a right angle from (2,0,0) toward +Z, length kept, then allowed to grow by 1.
    ExpectNear(Vector3::RotateTowards({2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, Math::PI / 4.0f, 0.0f),
               {2.0f * kHalfSqrt2, 0.0f, 2.0f * kHalfSqrt2});
    ExpectNear(Vector3::RotateTowards({2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, Math::PI / 4.0f, 1.0f),
               {3.0f * kHalfSqrt2, 0.0f, 3.0f * kHalfSqrt2});
    // Within reach: target's direction, current's length.
    ExpectNear(Vector3::RotateTowards(Vector3::right, {0.0f, 0.0f, 5.0f}, Math::PI, 0.0f), Vector3::forward);
    // Near-zero inputs leave current alone.
    ExpectNear(Vector3::RotateTowards(Vector3::zero, Vector3::right, 1.0f, 1.0f), Vector3::zero);
    ExpectNear(Vector3::RotateTowards(Vector3::up, Vector3::zero, 1.0f, 1.0f), Vector3::up);
}

TEST(Vector3Rotate, AntiparallelTurnsAboutAFixedPerpendicular) {
    // Cross(+Z, +X) = +Y is the turning axis, and a quarter turn about +Y takes +Z to +X.
    const Vector3 first = Vector3::RotateTowards(Vector3::forward, Vector3::back, Math::PI / 2.0f, 0.0f);
    ExpectNear(first, Vector3::right);
    // Along X the axis falls back to Cross(+X, +Y) = +Z: a quarter turn takes +X to +Y.
    ExpectNear(Vector3::RotateTowards(Vector3::right, Vector3::left, Math::PI / 2.0f, 0.0f), Vector3::up);
    // Slerp of opposite directions goes through the same perpendicular.
    ExpectNear(Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f), Vector3::right);
}

TEST(Vector3Rotate, SlerpInterpolatesDirectionAndLength) {
    ExpectNear(Vector3::Slerp(Vector3::right, {0.0f, 0.0f, 3.0f}, 0.5f),
               {2.0f * kHalfSqrt2, 0.0f, 2.0f * kHalfSqrt2});
    ExpectNear(Vector3::Slerp(Vector3::right, Vector3::up, 2.0f), Vector3::up);
    ExpectNear(Vector3::Lerp(Vector3::zero, {2.0f, 4.0f, 6.0f}, -1.0f), Vector3::zero);
}

TEST(Vector3SmoothDamp, ConvergesAndStopsOnTarget) {
    const Vector3 target(1.0f, 2.0f, 3.0f);
    Vector3 current;
    Vector3 velocity;
    for (int i = 0; i < 200; ++i) {
        current = Vector3::SmoothDamp(current, target, velocity, 0.2f, Math::Infinity, 0.02f);
        // Never past the target along the approach direction.
        ASSERT_LE(Vector3::Dot(current - target, target), 1e-5f);
    }
    ExpectNear(current, target, 1e-4f);
    EXPECT_LT(velocity.magnitude(), 1e-2f);

    // dt 0 returns current and leaves the velocity alone.
    Vector3 keep(1.0f, 0.0f, 0.0f);
    ExpectNear(Vector3::SmoothDamp(Vector3::one, target, keep, 0.2f, Math::Infinity, 0.0f), Vector3::one);
    ExpectNear(keep, {1.0f, 0.0f, 0.0f});
    // smoothTime 0 all but snaps: 1 - 1339.33 / 6 * 3.84201e-7 of the way (see the scalar test).
    Vector3 v;
    ExpectNear(Vector3::SmoothDamp(Vector3::zero, target * 2.0f, v, 0.0f, Math::Infinity, 1.0f / 90.0f),
               target * (2.0f * 0.99991424f), 1e-5f);
}

TEST(Vector3SmoothDamp, MaxSpeedLimitsTheChangeByLength) {
    // The change is clamped to maxSpeed * smoothTime = 1 along the direction to the target; the step then
    // matches the scalar form toward a target at distance 1 (0.0172634 of the way, see the scalar test).
    Vector3 velocity;
    const Vector3 out = Vector3::SmoothDamp(Vector3::zero, {0.0f, 0.0f, 100.0f}, velocity, 1.0f, 1.0f, 0.1f);
    ExpectNear(out, {0.0f, 0.0f, 0.0172634f}, 1e-6f);
    ExpectNear(velocity, {0.0f, 0.0f, 0.3275789f}, 1e-6f);
}

}  // namespace
