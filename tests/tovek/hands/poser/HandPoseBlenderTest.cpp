#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/math/Math.h"
#include "tests/support/WorldFixture.h"
#include "tests/tovek/hands/poser/TestHand.h"
#include "tovek/hands/poser/HandPoseBlender.h"

namespace Tovek {
namespace {

using testing::TestHand;

enum Finger : size_t { Thumb, Index, Middle, Ring, Pinky };

// The angle a bone shows after a normalised lerp from straight toward the closed 80 degrees by t.
float NlerpDegrees(float t) {
    const float half = TestHand::cClosedDegrees * 0.5f * engine::Math::Deg2Rad;
    const float clamped = engine::Math::Clamp01(t);
    return 2.0f * std::atan2(clamped * std::sin(half), (1.0f - clamped) + clamped * std::cos(half)) *
           engine::Math::Rad2Deg;
}

class HandPoseBlenderTest : public engine::testing::WorldFixture {
protected:
    void SetUp() override {
        blender = hand.root->AddComponent<HandPoseBlender>();
        blender->UpdatePose = false;
        blender->Pose1 = hand.open.get();
        blender->Pose2 = hand.closed.get();
        StepFrames(1);  // Start: the blender takes the poser
    }

    void ExpectFinger(Finger finger, float t) const {
        for (size_t bone = 0; bone < 3; ++bone) {
            EXPECT_NEAR(hand.BoneDegrees(finger, bone), NlerpDegrees(t), 0.05f)
                << TestHand::cFingers[finger] << bone + 1;
        }
    }

    TestHand hand{"Hand"};
    HandPoseBlender* blender = nullptr;
};

TEST_F(HandPoseBlenderTest, EachFingerEndsBetweenTheTwoPosesByItsClampedAndRangedAmount) {
    struct Case {
        const char* what;
        float value;
        float rangeMin, rangeMax;
        float expected;  // the blend fraction the finger ends at
    };
    // Thumb and index go through their range after clamping; middle, ring and pinky take the
    // value as it is (the interpolation clamps it). GripValue stays 0, as last applied, so the
    // three grip fingers use their own values.
    // clang-format off
    const Case cases[] = {
        {.what = "fully closed", .value = 1.0f, .rangeMin = 0.0f, .rangeMax = 1.0f, .expected = 1.0f},
        {.what = "half", .value = 0.5f, .rangeMin = 0.0f, .rangeMax = 1.0f, .expected = 0.5f},
        {.what = "above 1 is clamped", .value = 1.5f, .rangeMin = 0.0f, .rangeMax = 1.0f, .expected = 1.0f},
        {.what = "below 0 is clamped", .value = -0.5f, .rangeMin = 0.0f, .rangeMax = 1.0f, .expected = 0.0f},
        {.what = "half of a 0.2..0.6 range", .value = 0.5f, .rangeMin = 0.2f, .rangeMax = 0.6f,
         .expected = 0.4f},
        {.what = "nothing of a 0.2..0.6 range", .value = 0.0f, .rangeMin = 0.2f, .rangeMax = 0.6f,
         .expected = 0.2f},
        {.what = "clamped into a 0.2..0.6 range", .value = 3.0f, .rangeMin = 0.2f, .rangeMax = 0.6f,
         .expected = 0.6f},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        blender->SetThumbBlend(c.rangeMin, c.rangeMax);
        blender->SetIndexBlend(c.rangeMin, c.rangeMax);
        blender->ThumbValue = blender->IndexValue = c.value;
        blender->MiddleValue = blender->RingValue = blender->PinkyValue = c.value;
        blender->DoIdleBlendPose();
        ExpectFinger(Thumb, c.expected);
        ExpectFinger(Index, c.expected);
        // Ranges do not reach the grip fingers.
        const float unranged = engine::Math::Clamp01(c.value);
        ExpectFinger(Middle, unranged);
        ExpectFinger(Ring, unranged);
        ExpectFinger(Pinky, unranged);
    }
    blender->ResetBlendRatios();
    EXPECT_EQ(blender->indexBlendMin(), 0.0f);
    EXPECT_EQ(blender->thumbBlendMax(), 1.0f);
}

TEST_F(HandPoseBlenderTest, ChangingTheGripDrivesTheThreeFingersUntilItStopsChanging) {
    blender->GripValue = 0.5f;
    blender->MiddleValue = 1.0f;
    blender->DoIdleBlendPose();
    // The grip changed: it overrides the finger values.
    EXPECT_EQ(blender->MiddleValue, 0.5f);
    ExpectFinger(Middle, 0.5f);
    ExpectFinger(Pinky, 0.5f);

    // Latched: with the grip unchanged, a finger value written directly takes effect.
    blender->MiddleValue = 1.0f;
    blender->DoIdleBlendPose();
    ExpectFinger(Middle, 1.0f);
    ExpectFinger(Ring, 0.5f);

    blender->GripValue = 0.0f;
    blender->DoIdleBlendPose();
    ExpectFinger(Middle, 0.0f);
    EXPECT_EQ(blender->MiddleValue, 0.0f);
}

TEST_F(HandPoseBlenderTest, BlendingEveryFrameStopsThePosersOwnAnimationOnAnOpenHand) {
    // The poser animates toward a pose of its own; an open blended hand ends that animation so
    // the two do not fight over the bones.
    hand.poser->CurrentPose = hand.closed.get();
    blender->UpdatePose = true;
    StepFrames(3);
    EXPECT_FALSE(hand.poser->doingSingleAnimation());
    ExpectFinger(Index, 0.0f);
}

TEST_F(HandPoseBlenderTest, ANonFiniteAmountLeavesThatFingerOpenWithOneWarning) {
    engine::LogCapture log;
    blender->ThumbValue = std::numeric_limits<float>::quiet_NaN();
    blender->IndexValue = 1.0f;
    blender->GripValue = std::numeric_limits<float>::infinity();
    blender->DoIdleBlendPose();
    blender->DoIdleBlendPose();
    ExpectFinger(Thumb, 0.0f);
    ExpectFinger(Index, 1.0f);
    ExpectFinger(Ring, 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    // Without the closed pose the blend is abandoned: the hand is left as it was.
    blender->Pose2 = nullptr;
    blender->DoIdleBlendPose();
    ExpectFinger(Index, 1.0f);
}

}  // namespace
}  // namespace Tovek
