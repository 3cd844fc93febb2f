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
        {.value = 1.125f, .text = "1.13"},
        {.value = -1.125f, .text = "-1.13"},
        {.value = 0.125f, .text = "0.13"},
        {.value = 1.0625f, .text = "1.06"},    // 1.0625 is exact: the third digit is 2
        {.value = 1.005f, .text = "1.00"},     // really 1.00499999523...
        {.value = 2.675f, .text = "2.67"},     // really 2.67499995...
        {.value = 0.995f, .text = "1.00"},     // really 0.99500000476...: rounds up and carries
        {.value = 99.995f, .text = "100.00"},  // really 99.9950027...: carries into a new digit
        {.value = 9.995f, .text = "9.99"},     // really 9.99499988...
        {.value = 123456.789f, .text = "123456.79"},
        {.value = 1e10f, .text = "10000000000.00"},
        {.value = 0.0f, .text = "0.00"},
        {.value = 7.0f, .text = "7.00"},
        // Anything printing as zero has no sign.
        {.value = -0.0f, .text = "0.00"},
        {.value = -0.001f, .text = "0.00"},
        {.value = -0.005f, .text = "0.00"},
        {.value = -0.015f, .text = "-0.01"},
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
        {.value = 1234567.0f, .text = "1,234,567"},
        {.value = 999.5f, .text = "1,000"},
        {.value = -1234.5f, .text = "-1,235"},
        {.value = 100.0f, .text = "100"},
        {.value = 12.4f, .text = "12"},
        {.value = 2.5f, .text = "3"},
        {.value = 0.4f, .text = "0"},
        {.value = -0.4f, .text = "0"},
        {.value = 123456.0f, .text = "123,456"},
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
        {.value = -9.81f, .text = "-9.81"},
        {.value = 0.5f, .text = "0.5"},
        {.value = 1.0f, .text = "1"},
        {.value = 0.1f, .text = "0.1"},
        {.value = -0.0f, .text = "0"},
        {.value = 1e10f, .text = "1e+10"},
        {.value = 16777216.0f, .text = "16777216"},
        {.value = kInf, .text = "Infinity"},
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
        {.text = "1.5", .ok = true, .value = 1.5f},
        {.text = " 2.25\t", .ok = true, .value = 2.25f},
        {.text = "+3", .ok = true, .value = 3.0f},
        {.text = "-0.5", .ok = true, .value = -0.5f},
        {.text = "1e3", .ok = true, .value = 1000.0f},
        {.text = ".5", .ok = true, .value = 0.5f},
        {.text = "1e50", .ok = true, .value = kInf},
        {.text = "1,5", .value = 0.0f},
        {.text = "abc", .value = 0.0f},
        {.text = "", .value = 0.0f},
        {.text = "   ", .value = 0.0f},
        {.text = "1.5x", .value = 0.0f},
        {.text = "+-1", .value = 0.0f},
        {.text = "+", .value = 0.0f},
        {.text = "1 2", .value = 0.0f},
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
        {.text = "42", .ok = true, .value = 42},
        {.text = " -7 ", .ok = true, .value = -7},
        {.text = "+5", .ok = true, .value = 5},
        {.text = "-2147483648", .ok = true, .value = INT_MIN},
        {.text = "2147483648", .value = 0},
        {.text = "1.0", .value = 0},
        {.text = "0x10", .value = 0},
        {.text = "", .value = 0},
        {.text = "12a", .value = 0},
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
