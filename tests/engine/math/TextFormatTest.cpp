#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <limits>
#include <string>

#include "engine/math/TextFormat.h"

using engine::Quaternion;
using engine::TextFormat;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(TextFixed, TiesAwayFromZeroOnTheExactBinaryValue) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {1.125f, "1.13"},
        {-1.125f, "-1.13"},
        {0.125f, "0.13"},
        {1.0625f, "1.06"},    // 1.0625 is exact: the third digit is 2
        {1.005f, "1.00"},     // really 1.00499999523...
        {2.675f, "2.67"},     // really 2.67499995...
        {0.995f, "1.00"},     // really 0.99500000476...: rounds up and carries
        {99.995f, "100.00"},  // really 99.9950027...: carries into a new digit
        {9.995f, "9.99"},     // really 9.99499988...
        {123456.789f, "123456.79"},
        {1e10f, "10000000000.00"},
        {0.0f, "0.00"},
        {7.0f, "7.00"},
        // Anything printing as zero has no sign.
        {-0.0f, "0.00"},
        {-0.001f, "0.00"},
        {-0.005f, "0.00"},
        {-0.015f, "-0.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextFormat::F2(c.value), c.text);
    }
}

TEST(TextFixed, OtherPlacesAndNonFinite) {
    EXPECT_EQ(TextFormat::Fixed(2.5f, 0), "3");
    EXPECT_EQ(TextFormat::Fixed(0.5f, 0), "1");
    EXPECT_EQ(TextFormat::Fixed(-0.4f, 0), "0");
    EXPECT_EQ(TextFormat::Fixed(1.5f, 1), "1.5");
    EXPECT_EQ(TextFormat::Fixed(0.1f, 10), "0.1000000015");
    EXPECT_EQ(TextFormat::Fixed(std::numeric_limits<float>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(TextFormat::Fixed(kInf, 2), "Infinity");
    EXPECT_EQ(TextFormat::Fixed(-kInf, 2), "-Infinity");
}

TEST(TextN0, RoundsAndGroups) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {1234567.0f, "1,234,567"},
        {999.5f, "1,000"},
        {-1234.5f, "-1,235"},
        {100.0f, "100"},
        {12.4f, "12"},
        {2.5f, "3"},
        {0.4f, "0"},
        {-0.4f, "0"},
        {123456.0f, "123,456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextFormat::N0(c.value), c.text);
    }
}

TEST(TextFloat, ShortestRoundTrip) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {-9.81f, "-9.81"},
        {0.5f, "0.5"},
        {1.0f, "1"},
        {0.1f, "0.1"},
        {-0.0f, "0"},
        {1e10f, "1e+10"},
        {16777216.0f, "16777216"},
        {kInf, "Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextFormat::Float(c.value), c.text);
    }
    const float awkward[] = {1.0f / 3.0f, std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::denorm_min(), -123.456f};
    for (float v : awkward) {
        SCOPED_TRACE(v);
        float back = 0.0f;
        ASSERT_TRUE(TextFormat::TryParseFloat(TextFormat::Float(v), back));
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0);
    }
}

TEST(TextVector, ComponentsInF2) {
    EXPECT_EQ(TextFormat::Vector(Vector3(1.03f, 1.03f, 1.03f)), "(1.03, 1.03, 1.03)");
    EXPECT_EQ(TextFormat::Vector(Vector3(1.0f, -0.001f, 2.125f)), "(1.00, 0.00, 2.13)");
    EXPECT_EQ(TextFormat::Vector(Vector2(0.5f, -2.0f)), "(0.50, -2.00)");
    EXPECT_EQ(TextFormat::Rotation(Quaternion::identity), "(0.00000, 0.00000, 0.00000, 1.00000)");
}

TEST(TextParse, FloatIsInvariantAndWhole) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5f},    {" 2.25\t", true, 2.25f}, {"+3", true, 3.0f},   {"-0.5", true, -0.5f},
        {"1e3", true, 1000.0f}, {".5", true, 0.5f},       {"1e50", true, kInf}, {"1,5", false, 0.0f},
        {"abc", false, 0.0f},   {"", false, 0.0f},        {"   ", false, 0.0f}, {"1.5x", false, 0.0f},
        {"+-1", false, 0.0f},   {"+", false, 0.0f},       {"1 2", false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float out = 7.0f;
        EXPECT_EQ(TextFormat::TryParseFloat(c.text, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.value : 7.0f);
    }
}

TEST(TextParse, IntIsWholeAndInRange) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"42", true, 42},         {" -7 ", true, -7}, {"+5", true, 5},    {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0}, {"1.0", false, 0},  {"0x10", false, 0}, {"", false, 0},
        {"12a", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int out = 99;
        EXPECT_EQ(TextFormat::TryParseInt(c.text, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.value : 99);
    }
}

TEST(TextCase, AsciiOnly) {
    EXPECT_EQ(TextFormat::ToLower("HeLLo World_42 \xC3\x84"), "hello world_42 \xC3\x84");
    EXPECT_EQ(TextFormat::ToUpper("Mix3d \xC3\xA4"), "MIX3D \xC3\xA4");
    EXPECT_TRUE(TextFormat::Contains("Grab Transform Secondary", "Transform"));
    EXPECT_FALSE(TextFormat::Contains("Grab Transform", "transform"));
}

}  // namespace
