/*
 * Checks the scalar helpers in Math against exact or hand-worked values, with most effort on the
 * places where float arithmetic has an edge: ties, the int range, denormals, angle wrap and zero
 * time steps. Most tests loop over a table and trace the input, so a failure names its row.
 * SmoothDamp keeps its velocity in a variable owned by the caller, so those tests carry it from
 * call to call or reset it between independent steps.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/Math.h"

using engine::Math;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(MathRound, TiesGoToEven) {
    struct Case {
        float in;
        float out;
    };
    const Case cases[] = {{.in = 0.5f, .out = 0.0f},   {.in = 1.5f, .out = 2.0f},
                          {.in = 2.5f, .out = 2.0f},   {.in = 3.5f, .out = 4.0f},
                          {.in = -0.5f, .out = 0.0f},  {.in = -1.5f, .out = -2.0f},
                          {.in = -2.5f, .out = -2.0f}, {.in = 2.4999998f, .out = 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // The row for -0.5 passes with either sign of zero, since -0 compares equal to 0.
        EXPECT_EQ(Math::Round(c.in), c.out);
        EXPECT_EQ(Math::RoundToInt(c.in), static_cast<int>(c.out));
    }
}

// Multiplying by 1000 in float rounds 0.0055 to exactly 5.5, a tie that goes to 6. In double the
// small error of the stored float survives, no tie is seen, and the result can differ by a
// thousandth.
TEST(MathRound, ThousandthsUseAFloatProduct) {
    struct Case {
        float in;
        float out;
    };
    const Case cases[] = {{.in = 0.0025f, .out = 0.002f},
                          {.in = 0.0035f, .out = 0.004f},
                          {.in = -0.0025f, .out = -0.002f},
                          {.in = 0.0005f, .out = 0.0f},
                          {.in = 0.0015f, .out = 0.002f},
                          {.in = 1.23456f, .out = 1.235f},
                          // A product in double would give 0.005 and 0.007 here.
                          {.in = 0.0055f, .out = 0.006f},
                          {.in = 0.0065f, .out = 0.006f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Math::RoundThousandths(c.in), c.out);
    }
}

TEST(MathConversions, DirectionOfEachConversion) {
    struct Case {
        float in;
        int floor, ceil, round, trunc;
    };
    // clang-format off
    const Case cases[] = {
        {.in = -1.5f, .floor = -2, .ceil = -1, .round = -2, .trunc = -1},
        {.in = 2.5f, .floor = 2, .ceil = 3, .round = 2, .trunc = 2},
        {.in = -0.2f, .floor = -1, .ceil = 0, .round = 0, .trunc = 0},
        {.in = 2147483520.0f, .floor = 2147483520, .ceil = 2147483520, .round = 2147483520,
         .trunc = 2147483520},  // largest float below 2^31
        // representable, not an error
        {.in = -2147483648.0f, .floor = INT_MIN, .ceil = INT_MIN, .round = INT_MIN, .trunc = INT_MIN},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Math::FloorToInt(c.in), c.floor);
        EXPECT_EQ(Math::CeilToInt(c.in), c.ceil);
        EXPECT_EQ(Math::RoundToInt(c.in), c.round);
        EXPECT_EQ(Math::TruncToInt(c.in), c.trunc);
    }
}

TEST(MathConversions, UnrepresentableGiveIntMin) {
    // The finite edges are 2^31, one past INT_MAX, and -2147483904, the next float below -2^31. A
    // plain cast of these values is undefined in C++, so they must be caught beforehand. INT_MIN
    // is also a valid result for -2^31, so callers cannot tell the two apart by value.
    const float cases[] = {kNaN, kInf, -kInf, 2147483648.0f, -2147483904.0f, 3e9f, -3e9f, Math::MaxValue};
    for (float v : cases) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Math::FloorToInt(v), INT_MIN);
        EXPECT_EQ(Math::CeilToInt(v), INT_MIN);
        EXPECT_EQ(Math::RoundToInt(v), INT_MIN);
        EXPECT_EQ(Math::TruncToInt(v), INT_MIN);
    }
}

TEST(MathApproximately, RelativeAndDenormalTolerance) {
    struct Case {
        float a, b;
        // Rows that leave this out get false, so they expect the two values to differ.
        bool equal;
    };
    // The tolerance grows with the inputs: a gap of 0.5 is equal at 1e6, but 1e-5 is not at 1.
    // Near zero it shrinks to a denormal size, so even 1e-40 differs from 0.
    const Case cases[] = {
        {.a = 1.0f, .b = 1.0000001f, .equal = true},
        {.a = 1.0f, .b = 1.00001f},
        {.a = 1e6f, .b = 1e6f + 0.5f, .equal = true},
        {.a = 1e6f, .b = 1e6f + 2.0f},
        {.a = 0.0f, .b = Math::Epsilon, .equal = true},
        {.a = 0.0f, .b = 1e-40f},
        {.a = 0.0f, .b = 1e-7f},
        {.a = -1.0f, .b = -1.0000001f, .equal = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Math::Approximately(c.a, c.b), c.equal);
    }
    EXPECT_GT(Math::Epsilon, 0.0f);
    // Epsilon lies below the smallest normal float, so it is a denormal and not the machine
    // epsilon of about 1.2e-7.
    EXPECT_LT(Math::Epsilon, std::numeric_limits<float>::min());
}

TEST(MathStep, MoveTowardsAndInverseLerp) {
    EXPECT_EQ(Math::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Math::MoveTowards(5.0f, 0.0f, 2.0f), 3.0f);
    // The step of 3 is longer than the 2 left, so the result stops at the target.
    EXPECT_EQ(Math::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
    // Both ends are equal, so the division would be by zero; the defined result is 0.
    EXPECT_EQ(Math::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(Math::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Math::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
}

// The normalised range excludes -180 and includes 180, so both inputs give 180. Larger angles drop
// whole turns: -725 + 720 = -5.
TEST(MathAngles, WrapAndShortestDifference) {
    struct Case {
        float in;
        float normalized;
    };
    const Case cases[] = {{.in = 190.0f, .normalized = -170.0f}, {.in = 180.0f, .normalized = 180.0f},
                          {.in = -180.0f, .normalized = 180.0f}, {.in = 540.0f, .normalized = 180.0f},
                          {.in = -190.0f, .normalized = 170.0f}, {.in = 360.0f, .normalized = 0.0f},
                          {.in = -725.0f, .normalized = -5.0f},  {.in = 45.0f, .normalized = 45.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_FLOAT_EQ(Math::NormalizeAngle180(c.in), c.normalized);
    }
    // The result is second minus first by the short way: 350 - 10 = 340, which wraps to -20.
    EXPECT_FLOAT_EQ(Math::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Math::DeltaAngle(350.0f, 10.0f), 20.0f);
    // The result is not wrapped: 350 plus half of the 20 degree difference is 360, not 0.
    EXPECT_FLOAT_EQ(Math::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Math::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // Negative input wraps upward into the range, unlike fmod, which would give -1.
    EXPECT_FLOAT_EQ(Math::Repeat(-1.0f, 3.0f), 2.0f);
    // The value climbs to 3 and then comes back: 4 is one past the peak, so 3 - 1 = 2.
    EXPECT_FLOAT_EQ(Math::PingPong(4.0f, 3.0f), 2.0f);
}

TEST(MathSmoothDamp, OneStepMatchesTheCriticallyDampedForm) {
    // smoothTime 1, dt 0.1: omega 2, x 0.2, e = 1 / 1.22108 = 0.8189471.
    // From 0 toward 1: output = 1 - 1.2 e = 0.0172634, velocity = 0.4 e = 0.3275788.
    float velocity = 0.0f;
    EXPECT_NEAR(Math::SmoothDamp(0.0f, 1.0f, velocity, 1.0f, Math::Infinity, 0.1f), 0.0172634f, 1e-6f);
    EXPECT_NEAR(velocity, 0.3275788f, 1e-6f);

    // maxSpeed 1 over smoothTime 1 limits the change to 1: the same step as a target at 1.
    velocity = 0.0f;
    // Velocity had to be cleared first, because the call above left 0.3275788 in it and SmoothDamp
    // reads it as the starting speed.
    EXPECT_NEAR(Math::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 1.0f, 0.1f), 0.0172634f, 1e-6f);
}

TEST(MathSmoothDamp, ConvergesWithoutOvershoot) {
    float current = 0.0f;
    float velocity = 0.0f;
    // 180 frames at 60 Hz are 3 seconds, ten times the smoothTime, which is ample to settle. The
    // check inside the loop catches an overshoot that would have died away by the end.
    for (int i = 0; i < 180; ++i) {
        current = Math::SmoothDamp(current, 10.0f, velocity, 0.3f, Math::Infinity, 1.0f / 60.0f);
        ASSERT_LE(current, 10.0f);
    }
    EXPECT_NEAR(current, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(MathSmoothDamp, ZeroDeltaTimeAndZeroSmoothTime) {
    float velocity = 2.0f;
    // With no time passed nothing may change. Position already equals the target here, so a
    // velocity worked out as distance over time would be 0 / 0; the 2 must survive instead.
    EXPECT_EQ(Math::SmoothDamp(3.0f, 3.0f, velocity, 0.5f, Math::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);
    EXPECT_EQ(Math::SmoothDamp(1.0f, 7.0f, velocity, 0.5f, Math::Infinity, 0.0f), 1.0f);

    // smoothTime 0 is raised to 1e-4 and all but snaps: omega 20000, x = 222.22, e = 3.84201e-7,
    // so one frame at 90 Hz leaves 1339.33 e = 5.146e-4 of the 6 m to go.
    velocity = 0.0f;
    EXPECT_NEAR(Math::SmoothDamp(1.0f, 7.0f, velocity, 0.0f, Math::Infinity, 1.0f / 90.0f), 6.9994854f,
                1e-5f);
    // Velocity is omega squared times distance times dt times e: 4e8 * 6 / 90 * 3.84201e-7 =
    // 10.2454.
    EXPECT_NEAR(velocity, 10.2454f, 1e-3f);
}

}  // namespace
