/*
 * Checks the Random generator through its seed, its ranges and its sphere and rotation samples.
 * Its state is static and shared, so each test calls InitState first and does not depend on which
 * test ran before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/math/Random.h"

using engine::Quaternion;
using engine::Random;
using engine::Vector3;

namespace {

// Reseeds on every call, so two calls with one seed must return equal sequences.
std::vector<float> Draw(uint32_t seed, int count) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(Random::Range(0.75f, 1.5f));
    }
    return out;
}

TEST(RandomTest, SameSeedSameSequence) {
    EXPECT_EQ(Draw(42, 16), Draw(42, 16));
    EXPECT_NE(Draw(42, 16), Draw(43, 16));
}

TEST(RandomTest, RangesStayInBounds) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const float f = Random::Range(0.75f, 1.5f);
        ASSERT_GE(f, 0.75f);
        ASSERT_LE(f, 1.5f);
        // Float bounds may come in reverse order; the result still lies between them.
        const float reversed = Random::Range(90.0f, 0.0f);
        ASSERT_GE(reversed, 0.0f);
        ASSERT_LE(reversed, 90.0f);
        const int n = Random::Range(-1, 2);
        ASSERT_GE(n, -1);
        ASSERT_LT(n, 2);
        seen.insert(n);
    }
    // The integer maximum is excluded, so Range(-1, 2) yields -1, 0 and 1, and 2000 draws must
    // show all three.
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width here is 2^32 - 1, which overflows a signed int.
    const int wide = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, SpheresAndRotations) {
    Random::InitState(3);
    for (int i = 0; i < 200; ++i) {
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        const Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

}  // namespace
