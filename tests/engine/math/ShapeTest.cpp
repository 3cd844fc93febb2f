#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"

using engine::Bounds;
using engine::Color;
using engine::Plane;
using engine::Ray;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(BoundsTest, EncapsulateContainsAndDistance) {
    Bounds box(Vector3::zero, {2.0f, 2.0f, 2.0f});
    EXPECT_TRUE(box.Contains(Vector3::one));  // faces count as inside
    EXPECT_FALSE(box.Contains({1.01f, 0.0f, 0.0f}));
    ExpectNear(box.ClosestPoint({5.0f, 0.5f, -3.0f}), {1.0f, 0.5f, -1.0f});
    EXPECT_FLOAT_EQ(box.SqrDistance({5.0f, 0.5f, -3.0f}), 20.0f);
    EXPECT_TRUE(box.Intersects(Bounds({2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f})));  // touching
    EXPECT_FALSE(box.Intersects(Bounds({2.5f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f})));

    box.Encapsulate(Vector3(3.0f, 0.0f, 0.0f));
    ExpectNear(box.center, {1.0f, 0.0f, 0.0f});
    ExpectNear(box.extents, {2.0f, 1.0f, 1.0f});
    box.Encapsulate(Bounds({0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 2.0f}));
    ExpectNear(box.min(), {-1.0f, -1.0f, -1.0f});
    ExpectNear(box.max(), {3.0f, 1.0f, 6.0f});
}

TEST(PlaneTest, DistanceAndRaycast) {
    const Plane floor(Vector3(0.0f, 3.0f, 0.0f), Vector3(0.0f, 2.0f, 0.0f));  // y = 2, normal normalised
    EXPECT_FLOAT_EQ(floor.distance, -2.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({4.0f, 5.0f, 1.0f}), 3.0f);
    EXPECT_TRUE(floor.GetSide({0.0f, 5.0f, 0.0f}));
    ExpectNear(floor.ClosestPointOnPlane({4.0f, 5.0f, 1.0f}), {4.0f, 2.0f, 1.0f});

    float enter = -1.0f;
    EXPECT_TRUE(floor.Raycast(Ray({0.0f, 5.0f, 0.0f}, {0.0f, -2.0f, 0.0f}), enter));
    EXPECT_FLOAT_EQ(enter, 3.0f);
    EXPECT_FALSE(floor.Raycast(Ray({0.0f, 5.0f, 0.0f}, Vector3::up), enter));
    EXPECT_FLOAT_EQ(enter, -3.0f);
    EXPECT_FALSE(floor.Raycast(Ray({0.0f, 5.0f, 0.0f}, Vector3::right), enter));
    EXPECT_EQ(enter, 0.0f);
}

TEST(ColorTest, LerpIsClamped) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    EXPECT_EQ(Color::Lerp(Color::red, Color::clear, -1.0f), Color::red);
}

}  // namespace
