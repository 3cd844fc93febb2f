/*
 * Runs the humanoid IK component on a test avatar and reads back what it handed to the animator:
 * goal poses, weights, look-at, bone scales and the walking parameter. The fixture adds the
 * component with its ground mask set; a test then adds ground or tracked objects, steps the world
 * and inspects the pass that resulted. A weight of 1 means the goal takes over the limb, and 0
 * leaves it to the animation.
 */
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/avatar/AvatarRig.h"
#include "tovek/avatar/CharacterIK.h"

namespace Tovek {
namespace {

using engine::AvatarIKGoal;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using testing::ExpectNear;

// A layer mask is a set of bits, so 1 selects layer 0, the one new objects start on.
constexpr int cDefaultLayerMask = 1;

class CharacterIKTest : public testing::AvatarRig {
protected:
    void SetUp() override {
        MakeAvatar();
        ik = avatar->AddComponent<CharacterIK>();
        ik->GroundedLayers.value = cDefaultLayerMask;
    }

    CharacterIK* ik = nullptr;
};

TEST_F(CharacterIKTest, OnASlopeEachFootSitsAboveTheGroundAlongTheNormalAndTiltsWithIt) {
    const Quaternion tilt = Quaternion::Euler(0.0f, 0.0f, 20.0f);
    const Vector3 normal = tilt * Vector3::up;
    // A slab whose top face passes through the origin.
    GameObject* slope = GameObject::Create("Slope");
    // The box is one unit thick, so moving its centre half a unit against the normal brings the
    // top face through the origin.
    slope->transform()->SetPositionAndRotation(normal * -0.5f, tilt);
    slope->AddComponent<engine::BoxCollider>()->size = {4.0f, 1.0f, 4.0f};
    Step(1);
    for (const auto& [goal, x] :
         {std::pair{AvatarIKGoal::LeftFoot, -0.1f}, std::pair{AvatarIKGoal::RightFoot, 0.1f}}) {
        SCOPED_TRACE(x);
        // Points on the face satisfy normal.x * x + normal.y * y = 0, solved here for y. With a 20
        // degree tilt the normal is about (-0.342, 0.940), so at x = 0.1 the ground is at y =
        // 0.036.
        const Vector3 ground{x, -normal.x * x / normal.y, 0.0f};
        const engine::IKGoalState& state = Goal(goal);
        // The 0.1 clearance runs along the normal, not straight up, so on a slope the foot also
        // shifts sideways: the right one ends near x = 0.066, y = 0.130.
        ExpectNear(state.position, ground + normal * 0.1f);
        ExpectNear(state.rotation * Vector3::up, normal);
        EXPECT_EQ(state.positionWeight, 1.0f);
        EXPECT_EQ(state.rotationWeight, 1.0f);
    }
}

struct UnreachedGroundCase {
    const char* name;
    float groundTop;
    int layers;
};
// The second row has a floor within reach at height 0, so the empty mask alone must keep the ray
// from hitting it.
const UnreachedGroundCase cUnreachedGroundCases[] = {
    {.name = "gap deeper than the ray", .groundTop = -0.5f, .layers = cDefaultLayerMask},
    {.name = "no layers", .groundTop = 0.0f, .layers = 0},
};
using UnreachedGroundTest = engine::testing::TableTest<CharacterIKTest, UnreachedGroundCase>;

TEST_P(UnreachedGroundTest, AFootWithNoGroundInReachKeepsItsAnimatedPose) {
    const UnreachedGroundCase& c = GetParam();
    Floor(c.groundTop);
    ik->GroundedLayers.value = c.layers;
    Step(1);
    // The two feet are checked on different weights, one on position and one on rotation; both
    // kinds must be zero for the animated pose to remain.
    EXPECT_EQ(Goal(AvatarIKGoal::LeftFoot).positionWeight, 0.0f);
    EXPECT_EQ(Goal(AvatarIKGoal::RightFoot).rotationWeight, 0.0f);
}
INSTANTIATE_TEST_SUITE_P(CharacterIK, UnreachedGroundTest, ::testing::ValuesIn(cUnreachedGroundCases),
                         engine::testing::RowName{});

TEST_F(CharacterIKTest, HandsReachTheirControllersAndTheHeadLooksAtTheHeadsetUntilIKIsOff) {
    GameObject* left = GameObject::Create("LeftController");
    left->transform()->SetPositionAndRotation({-0.2f, 1.2f, 0.4f}, Quaternion::Euler(0.0f, 0.0f, 90.0f));
    GameObject* head = GameObject::Create("CenterEye");
    head->transform()->SetPosition({0.0f, 1.7f, 0.1f});
    // The right controller is left unassigned on purpose, to show that one hand can be tracked
    // while the other is not.
    ik->FollowLeftController = left->transform();
    ik->FollowHead = head->transform();
    Step(1);
    const engine::IKGoalState& hand = Goal(AvatarIKGoal::LeftHand);
    ExpectNear(hand.position, {-0.2f, 1.2f, 0.4f});
    EXPECT_NEAR(Quaternion::Angle(hand.rotation, left->transform()->rotation()), 0.0f, 0.01f);
    EXPECT_EQ(hand.positionWeight, 1.0f);
    // Without a controller the right hand is left to the animation.
    EXPECT_EQ(Goal(AvatarIKGoal::RightHand).positionWeight, 0.0f);
    const engine::LookAtState& look = animator->lastIKPasses().at(0).lookAt;
    EXPECT_EQ(look.weight, 1.0f);
    ExpectNear(look.position, {0.0f, 1.7f, 0.1f});

    // The controller and head stay assigned, so the zero weights that follow come from this switch
    // alone.
    ik->IKActive = false;
    Step(1);
    EXPECT_EQ(Goal(AvatarIKGoal::LeftHand).positionWeight, 0.0f);
    EXPECT_EQ(animator->lastIKPasses().at(0).lookAt.weight, 0.0f);
}

// The head is already hidden by default, so the test asks just for the left arm and right hand.
// The arm is shrunk at the shoulder to 0.0001 rather than to zero, and the tolerance of 1e-7 is
// what tells the two apart. Hiding a hand must leave its shoulder at full size.
TEST_F(CharacterIKTest, BonesThePlayerShouldNotSeeAreScaledAway) {
    ik->HideLeftArm = true;
    ik->HideRightHand = true;
    Step(1);
    ExpectNear(animator->GetBoneTransform(engine::HumanBodyBones::Head)->localScale(), Vector3::zero);
    ExpectNear(animator->GetBoneTransform(engine::HumanBodyBones::LeftShoulder)->localScale(),
               {0.0001f, 0.0001f, 0.0001f}, 1e-7f);
    ExpectNear(animator->GetBoneTransform(engine::HumanBodyBones::RightShoulder)->localScale(), Vector3::one);
    ExpectNear(animator->GetBoneTransform(engine::HumanBodyBones::RightHand)->localScale(), Vector3::zero);
    // Clearing the flag has to restore the scale of one, not merely stop writing zero.
    ik->HideHead = false;
    Step(1);
    ExpectNear(animator->GetBoneTransform(engine::HumanBodyBones::Head)->localScale(), Vector3::one);
}

TEST_F(CharacterIKTest, TheAvatarWalksOnlyWhileItMovesFasterThanATenthAndItsPlayerIsNotParked) {
    GameObject* rig = GameObject::Create("Rig");
    GameObject* player = GameObject::Create("Player");
    player->transform()->SetParent(rig->transform(), false);
    // A local position away from zero marks the player as not parked. It needs a parent, because
    // the check is on its place within the rig.
    player->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    ik->PlayerTransform = player->transform();
    Step(5);
    EXPECT_EQ(animator->GetFloat("ForwardVelocity"), 0.0f);
    // 0.02 m per frame is 1 m/s at the 50 frames a second used here, well over the threshold of
    // 0.1.
    for (int i = 0; i < 5; ++i) {
        avatar->transform()->Translate({0.0f, 0.0f, 0.02f}, engine::Space::World);
        Step(1);
    }
    EXPECT_FLOAT_EQ(animator->GetFloat("ForwardVelocity"), 0.4f);
    // Creeping at 0.05 m/s is standing.
    for (int i = 0; i < 5; ++i) {
        avatar->transform()->Translate({0.0f, 0.0f, 0.001f}, engine::Space::World);
        Step(1);
    }
    EXPECT_EQ(animator->GetFloat("ForwardVelocity"), 0.0f);
    // At a local position of zero the player counts as parked. The same 1 m/s as before now leaves
    // the velocity at 0.
    player->transform()->SetLocalPosition(Vector3::zero);
    for (int i = 0; i < 5; ++i) {
        avatar->transform()->Translate({0.0f, 0.0f, 0.02f}, engine::Space::World);
        Step(1);
    }
    EXPECT_EQ(animator->GetFloat("ForwardVelocity"), 0.0f);
}

}  // namespace
}  // namespace Tovek
