/*
 * Drives HandPoser on a hand whose only bones are a three-bone index chain, and checks how poses
 * reach them. Some tests call UpdateJoints or UpdateJoint and read the bones straight after; the
 * animation test assigns CurrentPose and steps the world until the bones arrive. The others cover
 * the joint snapshot, the fingertip position and the removal of editor handles. Each bone is the
 * parent of the next, so destroying one also removes those beyond it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "tests/support/WorldFixture.h"
#include "tovek/hands/poser/EditorHandle.h"
#include "tovek/hands/poser/HandPoser.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

FingerJoint Joint(std::string name, Vector3 position, Quaternion rotation) {
    return {std::move(name), position, rotation};
}

class HandPoserTest : public engine::testing::WorldFixture {
protected:
    // WristJoint is left unassigned; the snapshot test relies on that when it expects no wrist
    // record.
    void SetUp() override {
        hand = GameObject::Create("Hand");
        poser = hand->AddComponent<HandPoser>();
        // A finger chain: each bone 3 cm beyond its parent along +Z.
        Transform* parent = hand->transform();
        for (const char* name : {"Index1", "Index2", "Index3"}) {
            Transform* bone = GameObject::Create(name)->transform();
            bone->SetParent(parent);
            parent = bone;
            // Set after parenting, so it is measured from the parent: in hand space the bones lie
            // at z 0.03, 0.06 and 0.09.
            bone->SetLocalPosition({0, 0, 0.03f});
            poser->IndexJoints.emplace_back(bone);
        }
    }

    Transform* Bone(int i) const { return poser->IndexJoints[static_cast<size_t>(i)].Get(); }

    GameObject* hand = nullptr;
    HandPoser* poser = nullptr;
    const Quaternion curl = Quaternion::Euler(60, 0, 0);
};

TEST_F(HandPoserTest, EqualLengthsMatchByIndexAndOthersOnlyByName) {
    // Same length: names are ignored.
    poser->UpdateJoints({Joint("a", {}, curl), Joint("b", {}, curl), Joint("c", {}, curl)},
                        poser->IndexJoints, 1.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Bone(i)->localRotation(), curl);
    }
    // Longer pose list: only the leading entries whose names agree.
    const Quaternion other = Quaternion::Euler(10, 0, 0);
    poser->UpdateJoints({Joint("Index1", {}, other), Joint("wrong", {}, other), Joint("Index3", {}, other),
                         Joint("Index4", {}, other)},
                        poser->IndexJoints, 1.0f);
    EXPECT_EQ(Bone(0)->localRotation(), other);
    // A wrong name skips only its own entry: Index2 keeps the curl from the first call, while
    // Index3 after it still takes the new rotation.
    EXPECT_EQ(Bone(1)->localRotation(), curl);
    EXPECT_EQ(Bone(2)->localRotation(), other);
}

TEST_F(HandPoserTest, AtOnceFormSetsPositionsOnlyWhenAskedTo) {
    const FingerJoint target = Joint("Index1", {0, 0.01f, 0.05f}, curl);
    // With an amount of exactly 1 the UpdateJointPositions field decides about positions. It still
    // has its default here, so the bone turns but keeps the position from SetUp, although the last
    // two arguments are true.
    poser->UpdateJoint(&target, Bone(0), 1.0f, true, true);
    EXPECT_EQ(Bone(0)->localRotation(), curl);
    EXPECT_EQ(Bone(0)->localPosition(), Vector3(0, 0, 0.03f));

    poser->UpdateJointPositions = true;
    poser->UpdateJoint(&target, Bone(0), 1.0f, false, true);
    EXPECT_EQ(Bone(0)->localPosition(), target.LocalPosition);
}

TEST_F(HandPoserTest, AmountAboveOneTakesTheSmoothPathAndSnaps) {
    const FingerJoint target = Joint("Index1", {0, 0.01f, 0.05f}, curl);
    // The smooth path moves the position without UpdateJointPositions being set. It stops at the
    // target: carrying on by 1.5 would give z = 0.03 + 1.5 * 0.02 = 0.06 instead of 0.05.
    poser->UpdateJoint(&target, Bone(0), 1.5f, true, true);
    // Exactly on the record, not merely close.
    EXPECT_EQ(Bone(0)->localPosition().z, 0.05f);
    EXPECT_EQ(Bone(0)->localRotation().x, curl.normalized().x);
    EXPECT_EQ(Bone(0)->localRotation().w, curl.normalized().w);
}

TEST_F(HandPoserTest, SmoothStepMovesByItsFraction) {
    const FingerJoint target = Joint("Index1", {0, 0, 0.13f}, Quaternion::identity);
    poser->UpdateJoint(&target, Bone(0), 0.25f, true, true);
    // A quarter of the way from 0.03 to 0.13.
    EXPECT_NEAR(Bone(0)->localPosition().z, 0.055f, 1e-6f);
}

TEST_F(HandPoserTest, NewPoseAnimatesUntilSettledThenLeavesBonesAlone) {
    auto pose = std::make_unique<HandPose>();
    pose->SetName("Closed");
    pose->Joints.IndexJoints = {Joint("Index1", {}, curl), Joint("Index2", {}, curl),
                                Joint("Index3", {}, curl)};
    // Passing get() hands over no ownership, so the test keeps each pose alive while it steps
    // frames.
    poser->CurrentPose = pose.get();

    // 0.02 s frames at speed 15: each frame closes 30% of the remaining angle.
    int frames = 0;
    // The remaining angle is 60 * 0.7^n degrees, about 1.7 after 10 frames and 0.05 after 20. The
    // cap of 200 ends the loop if the bone never arrives.
    while (Bone(2)->localRotation() != curl && frames < 200) {
        world->Step(0.02f);
        ++frames;
    }
    EXPECT_EQ(Bone(2)->localRotation(), curl);
    EXPECT_LT(frames, 50);

    // The animation ends 0.1 s after the last movement; afterwards a hand-set bone stays put.
    StepFrames(10);
    const Quaternion moved = Quaternion::Euler(5, 0, 0);
    // Ten frames of 0.02 s have passed, twice the 0.1 s settling time. Set any earlier, the bone
    // could still be pulled back to the pose.
    Bone(2)->SetLocalRotation(moved);
    StepFrames(5);
    EXPECT_EQ(Bone(2)->localRotation(), moved);

    // Another asset with the same name is not a change; a new name is.
    auto sameName = std::make_unique<HandPose>();
    sameName->SetName("Closed");
    sameName->Joints = pose->Joints;
    poser->CurrentPose = sameName.get();
    StepFrames(5);
    EXPECT_EQ(Bone(2)->localRotation(), moved);
    auto renamed = std::make_unique<HandPose>();
    renamed->SetName("Fist");
    renamed->Joints = pose->Joints;
    // The joints are equal to those of the earlier poses, so only the new name can start the
    // animation that brings the bone back from 5 to 60 degrees.
    poser->CurrentPose = renamed.get();
    StepFrames(60);
    EXPECT_EQ(Bone(2)->localRotation(), curl);
}

TEST_F(HandPoserTest, SnapshotSkipsMissingBones) {
    engine::DestroyImmediate(Bone(1)->gameObject());  // takes the tip with it
    const std::vector<FingerJoint> joints = poser->GetIndexJoints();
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(joints[0].TransformName, "Index1");
    EXPECT_FALSE(poser->GetWristJoint().has_value());
    // The count goes by list entries, so the two destroyed bones are still included although the
    // snapshot leaves them out.
    EXPECT_EQ(poser->GetTotalJointsCount(), 3);
}

// The last bone is at 3 * 0.03 = 0.09, and 0.01 back toward the previous bone gives 0.08. One bone
// alone gives no direction, so its own position is returned, and an empty list gives zero.
TEST_F(HandPoserTest, FingertipOffsetTouchesTheLastBone) {
    // Bones along +Z at 0.03 m intervals: the tip sphere sits back toward the previous bone.
    EXPECT_EQ(HandPoser::GetFingerTipPositionWithOffset(poser->IndexJoints, 0.01f), Vector3(0, 0, 0.08f));
    HandPoser::TransformList single{poser->IndexJoints[0]};
    EXPECT_EQ(HandPoser::GetFingerTipPositionWithOffset(single, 0.01f), Vector3(0, 0, 0.03f));
    EXPECT_EQ(HandPoser::GetFingerTipPositionWithOffset({}, 0.01f), Vector3::zero);
}

TEST_F(HandPoserTest, ResetEditorHandlesRemovesThemFromTheBones) {
    Bone(0)->gameObject()->AddComponent<EditorHandle>();
    Bone(2)->gameObject()->AddComponent<EditorHandle>();
    // Index2 carries no handle, so the reset also passes a bone without one. No frame is stepped
    // before the check, so the handles must be gone when the call returns.
    poser->ResetEditorHandles();
    EXPECT_TRUE(hand->GetComponentsInChildren<EditorHandle>().empty());
}

}  // namespace
}  // namespace Tovek
