#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TableRows.h"
#include "tests/support/WorldFixture.h"
#include "tests/tovek/hands/poser/TestHand.h"
#include "tovek/hands/poser/AutoPoser.h"
#include "tovek/hands/poser/BoneMapping.h"
#include "tovek/hands/poser/FingerTipCollider.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using testing::TestHand;

constexpr size_t cIndex = 1;
constexpr float cHandHeight = 1.0f;

// Where the index fingertip sphere's lowest point is with every bone turned `degrees`, worked
// out from the bone lengths: each bone adds the turn of the ones before it.
float IndexTipLowestY(float degrees, float radius) {
    const Vector3 root(TestHand::FingerX(cIndex), cHandHeight, 0.08f);
    const Vector3 second = root + Quaternion::Euler(degrees, 0, 0) * Vector3(0, 0, TestHand::cBone);
    const Vector3 tip = second + Quaternion::Euler(2 * degrees, 0, 0) * Vector3(0, 0, TestHand::cBone);
    const Vector3 centre = tip + (second - tip).normalized() * radius;
    return centre.y - radius;
}

class AutoPoserTest : public engine::testing::WorldFixture {
protected:
    void SetUp() override {
        poser = hand.root->AddComponent<AutoPoser>();
        poser->OpenHandPose = hand.open.get();
        poser->ClosedHandPose = hand.closed.get();
        StepFrames(1);  // Start: the auto poser takes the hand's poser
    }

    // A box under the index finger only (1 cm wide in X), whose top the tip sphere first reaches
    // at the sampled angle `touchDegrees`.
    GameObject* BoxUnderIndex(int touchDegrees) {
        const float r = poser->FingerTipRadius;
        const float top = 0.5f * (IndexTipLowestY(static_cast<float>(touchDegrees - 1), r) +
                                  IndexTipLowestY(static_cast<float>(touchDegrees), r));
        GameObject* box = GameObject::Create("Box");
        box->transform()->SetPosition({TestHand::FingerX(cIndex), top - 0.05f, 0.1f});
        box->AddComponent<engine::BoxCollider>()->size = {0.01f, 0.1f, 0.2f};
        return box;
    }

    TestHand hand{"Hand", {0, cHandHeight, 0}};
    AutoPoser* poser = nullptr;
};

TEST_F(AutoPoserTest, AFingerStopsWhereItsTipTouchesAndTheOthersClose) {
    BoxUnderIndex(30);
    const HandPoseDefinition* fitted = poser->GetAutoPose();
    ASSERT_NE(fitted, nullptr);
    // The visible hand is untouched by the fit.
    EXPECT_EQ(hand.BoneDegrees(cIndex, 0), 0.0f);
    // Nothing stops the other four, so all 300 passes run.
    EXPECT_EQ(poser->passCount(), 300);
    EXPECT_TRUE(poser->CollisionDetected());

    poser->UpdateAutoPose(false);
    // The tip is sampled before each 1 degree step: it first touches as sampled at 30 degrees,
    // after the step that turned every bone to 31.
    for (size_t bone = 0; bone < 3; ++bone) {
        EXPECT_NEAR(hand.BoneDegrees(cIndex, bone), 31.0f, 1e-3f) << bone;
        for (size_t finger : {0u, 2u, 3u, 4u}) {
            EXPECT_NEAR(hand.BoneDegrees(finger, bone), TestHand::cClosedDegrees, 1e-3f) << finger;
        }
    }
}

TEST_F(AutoPoserTest, TheFitLeavesPositionsAsTheyWereWhateverThePoserWrites) {
    // The closed pose moves the tip bones; the poser does not write positions, the passes do.
    for (size_t finger = 0; finger < 5; ++finger) {
        (hand.closed->Joints.*TestHand::PoseList(finger))[2].LocalPosition = {0, 0.01f, 0.05f};
    }
    ASSERT_FALSE(hand.poser->UpdateJointPositions);
    hand.Finger(cIndex)[0]->SetLocalRotation(Quaternion::Euler(10, 0, 0));
    ASSERT_NE(poser->GetAutoPose(), nullptr);
    EXPECT_EQ(hand.Finger(cIndex)[2]->localPosition(), Vector3(0, 0, TestHand::cBone));
    EXPECT_NEAR(hand.BoneDegrees(cIndex, 0), 10.0f, 1e-3f);
    EXPECT_EQ(poser->CollisionPose(), nullptr);  // GetAutoPose alone does not store it
}

struct BlockerCase {
    const char* what;
    bool onHand;
    bool trigger;
    bool stops;
};
const BlockerCase cBlockerCases[] = {
    {.what = "another object", .stops = true},
    {.what = "the hand's own collider", .onHand = true},
    {.what = "a trigger", .trigger = true},
};
using BlockerTest = engine::testing::TableTest<AutoPoserTest, BlockerCase>;

TEST_P(BlockerTest, OnlySolidCollidersOutsideTheHandStopAFinger) {
    const BlockerCase& c = GetParam();
    GameObject* blocker = BoxUnderIndex(30);
    blocker->GetComponent<engine::BoxCollider>()->isTrigger = c.trigger;
    if (c.onHand) {
        blocker->transform()->SetParent(hand.root->transform());
    }
    poser->UpdateAutoPose(false);
    EXPECT_EQ(hand.BoneDegrees(cIndex, 0) < 40.0f, c.stops) << hand.BoneDegrees(cIndex, 0);
}
INSTANTIATE_TEST_SUITE_P(AutoPoser, BlockerTest, ::testing::ValuesIn(cBlockerCases),
                         engine::testing::RowName{});

TEST_F(AutoPoserTest, FingertipCollidersAndLongerBoneListsStillTouch) {
    // Every tip inside one solid block at the start: one pass, count 0.
    GameObject* block = GameObject::Create("Block");
    block->transform()->SetPosition({0, cHandHeight, 0.14f});
    block->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.05f, 0.03f};
    // The index finger's tip is an explicit collider far from its bones, inside the block too.
    GameObject* tip = GameObject::Create("IndexTip");
    tip->transform()->SetPosition({TestHand::FingerX(cIndex), cHandHeight, 0.14f});
    tip->transform()->SetParent(hand.Finger(cIndex)[2].Get());
    poser->IndexFingerCollider = tip->AddComponent<FingerTipCollider>();
    // The pinky has a bone more than the closed pose has records.
    (hand.closed->Joints.PinkyJoints).pop_back();
    ASSERT_NE(poser->GetAutoPose(), nullptr);
    EXPECT_EQ(poser->passCount(), 0);

    // With the block gone, nothing is touched.
    engine::DestroyImmediate(block);
    ASSERT_NE(poser->GetAutoPose(), nullptr);
    EXPECT_FALSE(poser->CollisionDetected());
}

TEST_F(AutoPoserTest, AContinuousPoserShowsTheIdlePoseUntilSomethingIsTouched) {
    auto idle = std::make_unique<HandPose>();
    idle->SetName("Idle");
    idle->Joints = hand.closed->Joints;
    for (size_t finger = 0; finger < 5; ++finger) {
        for (FingerJoint& joint : idle->Joints.*TestHand::PoseList(finger)) {
            joint.LocalRotation = Quaternion::Euler(20, 0, 0);
        }
    }
    poser->IdleHandPose = idle.get();
    poser->UpdateContinuously = true;
    StepFrames(60);
    EXPECT_NEAR(hand.BoneDegrees(cIndex, 0), 20.0f, 0.05f);

    // Something to touch: the fit of one frame picks the fitted branch the next.
    GameObject* box = BoxUnderIndex(30);
    StepFrames(60);
    EXPECT_NEAR(hand.BoneDegrees(cIndex, 0), 31.0f, 0.05f);
    EXPECT_NEAR(hand.BoneDegrees(0, 0), TestHand::cClosedDegrees, 0.05f);
    engine::DestroyImmediate(box);
    StepFrames(60);
    EXPECT_NEAR(hand.BoneDegrees(cIndex, 0), 20.0f, 0.05f);
}

TEST_F(AutoPoserTest, AOneShotFitRunsForAFifthOfASecond) {
    poser->UpdateAutoPoseOnce();
    EXPECT_TRUE(poser->UpdateContinuously);
    StepFrames(9);  // 0.18 s
    EXPECT_TRUE(poser->UpdateContinuously);
    StepFrames(1);
    EXPECT_FALSE(poser->UpdateContinuously);
}

TEST_F(AutoPoserTest, AFitWithoutItsPosesChangesNothing) {
    poser->ClosedHandPose = nullptr;
    hand.Finger(cIndex)[0]->SetLocalRotation(Quaternion::Euler(10, 0, 0));
    poser->UpdateAutoPose(false);
    EXPECT_EQ(poser->CollisionPose(), nullptr);
    EXPECT_NEAR(hand.BoneDegrees(cIndex, 0), 10.0f, 1e-3f);
}

class BoneMappingTest : public engine::testing::WorldFixture {};

TEST_F(BoneMappingTest, DestinationBonesTakeTheWeightedWorldRotationOfTheirTargets) {
    TestHand source{"Source"};
    TestHand copy{"Copy", {1, 0, 0}};
    source.root->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    for (size_t bone = 0; bone < 3; ++bone) {
        source.Finger(cIndex)[bone]->SetLocalRotation(Quaternion::Euler(30, 0, 0));
    }
    auto* mapping = copy.root->AddComponent<BoneMapping>();
    BoneObject& finger = mapping->Fingers.emplace_back();
    finger.targetBones = source.Finger(cIndex);
    finger.destinationBones = copy.Finger(cIndex);
    struct Case {
        float weight;
        float expectedDegrees;  // first bone's angle from its unmapped world rotation
    };
    // The first bone's unmapped world rotation is identity; its target's is 90 about Y then 30
    // about X.
    const float full = Quaternion::Angle(Quaternion::identity, source.Finger(cIndex)[0]->rotation());
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.5f, 0.5f * full}, Case{1.0f, full}}) {
        SCOPED_TRACE(c.weight);
        for (size_t bone = 0; bone < 3; ++bone) {
            copy.Finger(cIndex)[bone]->SetLocalRotation(Quaternion::identity);
        }
        mapping->Weight = c.weight;
        StepFrames(1);
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, copy.Finger(cIndex)[0]->rotation()),
                    c.expectedDegrees, 0.05f);
        // The last bone of the chain is not driven: it only follows its parent.
        EXPECT_EQ(copy.Finger(cIndex)[2]->localRotation(), Quaternion::identity);
    }
    EXPECT_NEAR(Quaternion::Angle(copy.Finger(cIndex)[1]->rotation(), source.Finger(cIndex)[1]->rotation()),
                0.0f, 0.05f);

    // A target list shorter than the driven part drives what it reaches, and missing bones are skipped.
    finger.targetBones.resize(1);
    finger.destinationBones.push_back(nullptr);
    copy.Finger(cIndex)[1]->SetLocalRotation(Quaternion::identity);
    StepFrames(1);
    EXPECT_EQ(copy.Finger(cIndex)[1]->localRotation(), Quaternion::identity);
}

}  // namespace
}  // namespace Tovek
