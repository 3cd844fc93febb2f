/*
 * Exercises three procedural avatar parts: a foot solver that steps alternate feet, a rig root
 * that trails a headset, and a dummy that mirrors the player's hands. The foot tests move the hip,
 * advance a counted number of frames and compare the solver's planned, current and applied
 * positions, so their results depend on frame order. The two feet share state through their
 * otherFoot links, which make one wait for the other. The remaining tests build tracked objects,
 * step the world and compare the resulting goals with poses worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/avatar/AvatarRig.h"
#include "tovek/avatar/IKDummy.h"
#include "tovek/avatar/IKFootSolver.h"
#include "tovek/avatar/IKTargetFollowVRRig.h"

namespace Tovek {
namespace {

using engine::AvatarIKGoal;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using testing::ExpectNear;

// 1/64 is exact in binary, so sixteen advances of 4/64 add up to exactly 1. A frame time such as
// 0.02 would neither add up exactly nor end a step on a whole frame.
constexpr float cFrame = 1.0f / 64.0f;

// A hip over a floor with two foot targets 0.1 m to either side, stepped at 64 frames a second so a
// step (progress 4 per second) takes exactly 16 frames.
class IKFootSolverTest : public testing::AvatarRig {
protected:
    void SetUp() override {
        // The floor is kept small so that a test can move the hip off it.
        Floor(0.0f, {4.0f, 1.0f, 4.0f});
        hips = GameObject::Create("Hips")->transform();
        hips->SetPosition({0.0f, 1.0f, 0.0f});
        left = Foot("LeftFootTarget", -0.1f);
        right = Foot("RightFootTarget", 0.1f);
        // The partners can be linked only once both feet exist, and before the first frame, which
        // then plants them at z = 0.
        left->otherFoot = right;
        right->otherFoot = left;
        Frames(1);
    }

    IKFootSolver* Foot(const char* name, float spacing) {
        GameObject* target = GameObject::Create(name);
        target->transform()->SetParent(hips, false);
        // The hip is 1 m up, so a local height of -1 puts the foot on the floor at its side
        // offset.
        target->transform()->SetLocalPosition({spacing, -1.0f, 0.0f});
        auto* foot = target->AddComponent<IKFootSolver>();
        foot->body = hips;
        foot->terrainLayer.value = 1;
        return foot;
    }

    void Frames(int count) { StepFrames(count, cFrame); }

    Transform* hips = nullptr;
    IKFootSolver* left = nullptr;
    IKFootSolver* right = nullptr;
};

TEST_F(IKFootSolverTest, MovingForwardStepsOneFootAlongAnArcBeyondTheHipWhileTheOtherWaits) {
    // Moving the hip 0.3 m ahead is enough to trigger a step. The foot aims 0.2 beyond the ground
    // under the hip, hence z = 0.5.
    hips->SetPosition({0.0f, 1.0f, 0.3f});
    Frames(1);
    ASSERT_TRUE(left->IsMoving());
    EXPECT_TRUE(left->isMovingForward);
    ExpectNear(left->newPosition(), {-0.1f, 0.0f, 0.5f});
    Frames(8);
    // Half way through, at the top of the arc.
    ExpectNear(left->currentPosition(), {-0.1f, 0.3f, 0.25f});
    // Fifteen frames have now run since the hip moved. Progress stands at 15/16, so the left foot
    // is still in the air and holds the right one back.
    Frames(6);
    EXPECT_TRUE(left->IsMoving());
    EXPECT_FALSE(right->IsMoving());
    // A quarter of a second after it lifted, the left foot is down and the right one goes.
    Frames(1);
    EXPECT_FALSE(left->IsMoving());
    EXPECT_TRUE(right->IsMoving());
    // The right foot aims for the same z of 0.5, because the hip has not moved since the left foot
    // lifted.
    ExpectNear(right->newPosition(), {0.1f, 0.0f, 0.5f});
    // The values fit a position taken before progress advances: frame 9 shows 8/16 of the way,
    // frame 16 shows 15/16 while progress reaches 1, and frame 17 shows the landing point.
    Frames(1);
    // Landed on the target itself, not on the last point of the arc.
    ExpectNear(left->currentPosition(), {-0.1f, 0.0f, 0.5f}, 1e-5f);
    // The object's transform is read a frame after the solver's own position and sits 0.1 above
    // the ground point.
    Frames(1);
    ExpectNear(left->transform()->position(), {-0.1f, 0.1f, 0.5f}, 1e-5f);
}

struct TurnedStepCase {
    const char* name;
    float yaw;
    Vector3 move;
    bool forward;
    // The ground point under the left hip after the move.
    Vector3 ground;
};
// clang-format off
const TurnedStepCase cTurnedStepCases[] = {
    {.name = "sideways", .yaw = 0.0f, .move = {0.3f, 0.0f, 0.0f}, .ground = {0.2f, 0.0f, 0.0f}},
    // Facing +x, the ground under the left hip is at z 0.1.
    {.name = "turned forward", .yaw = 90.0f, .move = {0.3f, 0.0f, 0.0f}, .forward = true,
     .ground = {0.3f, 0.0f, 0.1f}},
};
// clang-format on
using TurnedStepTest = engine::testing::TableTest<IKFootSolverTest, TurnedStepCase>;

TEST_P(TurnedStepTest, SidewaysStepsOvershootLessAndATurnedBodyStillStepsForward) {
    const TurnedStepCase& c = GetParam();
    // Turn and move are both applied before the next frame, so the solver meets them as one
    // change.
    hips->SetRotation(Quaternion::Euler(0.0f, c.yaw, 0.0f));
    hips->SetPosition(Vector3(0.0f, 1.0f, 0.0f) + c.move);
    Frames(1);
    ASSERT_TRUE(left->IsMoving());
    EXPECT_EQ(left->isMovingForward, c.forward);
    // The overshoot runs from the planted foot through the new ground point, 0.2 when stepping
    // forward and 0.1 otherwise. Sideways, x goes from -0.1 through 0.2 to 0.3. Turned, the
    // direction is (0.4, 0, 0.1) normalized, which puts the target near (0.494, 0, 0.149).
    const Vector3 direction = (c.ground - Vector3(-0.1f, 0.0f, 0.0f)).normalized();
    const Vector3 expected = c.ground + direction * (c.forward ? 0.2f : 0.1f);
    ExpectNear(left->newPosition(), expected);
}
INSTANTIATE_TEST_SUITE_P(IKFootSolver, TurnedStepTest, ::testing::ValuesIn(cTurnedStepCases),
                         engine::testing::RowName{});

TEST_F(IKFootSolverTest, WithNoGroundUnderTheHipTheFeetStayPlanted) {
    // At x = 5 the hip is past the edge of the floor, so the distance moved would call for a step
    // but there is nowhere to land.
    hips->SetPosition({5.0f, 1.0f, 0.0f});
    Frames(10);
    EXPECT_FALSE(left->IsMoving());
    ExpectNear(left->currentPosition(), {-0.1f, 0.0f, 0.0f});
}

TEST_F(IKFootSolverTest, AFootWithoutABodyOrPartnerNeitherStepsNorFails) {
    right->body = nullptr;
    // Without a partner the left foot has nobody to wait for and steps freely. The right foot has
    // lost its body and stays where it was planted.
    left->otherFoot = nullptr;
    hips->SetPosition({0.0f, 1.0f, 0.3f});
    // A step takes 16 frames and the landing point shows one frame later, so 20 are enough to
    // finish.
    Frames(20);
    EXPECT_FALSE(right->IsMoving());
    ExpectNear(right->currentPosition(), {0.1f, 0.0f, 0.0f});
    ExpectNear(left->currentPosition(), {-0.1f, 0.0f, 0.5f}, 1e-5f);
}

class IKRigTest : public testing::AvatarRig {};

TEST_F(IKRigTest, TheRigRootTurnsOnlyAboutTheVerticalATenthOfTheWayEachFrame) {
    GameObject* headset = GameObject::Create("Headset");
    // The pitch of 30 and roll of 10 are there to be ignored: a root that copied the full rotation
    // would fail the check on its up vector.
    headset->transform()->SetPositionAndRotation({0.0f, 1.7f, 0.0f}, Quaternion::Euler(30.0f, 90.0f, 10.0f));
    GameObject* headGoal = GameObject::Create("HeadGoal");
    GameObject* leftController = GameObject::Create("LeftController");
    leftController->transform()->SetPosition({-0.3f, 1.2f, 0.2f});
    GameObject* leftGoal = GameObject::Create("LeftGoal");
    auto* rig = GameObject::Create("RigRoot")->AddComponent<IKTargetFollowVRRig>();
    // Each entry holds the tracked transform, its goal, a position offset in the tracked object's
    // space and a rotation offset in degrees. The right hand is left unset.
    rig->head = {headset->transform(), headGoal->transform(), {0.0f, -0.1f, 0.0f}, Vector3::zero};
    rig->leftHand = {leftController->transform(), leftGoal->transform(), Vector3::zero, {0.0f, 0.0f, 90.0f}};
    rig->headBodyPositionOffset = {0.0f, -1.6f, 0.0f};
    StepFrames(1, 0.02f);
    const Quaternion rotation = rig->transform()->rotation();
    ExpectNear(rotation * Vector3::up, Vector3::up, 1e-5f);
    // A tenth of 90 degrees is 9, leaving 81 after one frame. The wide tolerance allows for an
    // interpolation whose steps are not exactly equal in angle.
    EXPECT_NEAR(Quaternion::Angle(rotation, Quaternion::Euler(0.0f, 90.0f, 0.0f)), 81.0f, 1.0f);
    // After 81 frames in all, 90 * 0.9^81 is about 0.02 degrees, inside the tolerance below.
    StepFrames(80, 0.02f);
    EXPECT_NEAR(rig->transform()->eulerAngles().y, 90.0f, 0.1f);
    // The goals copy the tracked poses with their offsets.
    ExpectNear(headGoal->transform()->position(), headset->transform()->TransformPoint({0.0f, -0.1f, 0.0f}));
    // The controller itself is not rotated, so the goal's rotation equals the offset.
    EXPECT_NEAR(Quaternion::Angle(leftGoal->transform()->rotation(), Quaternion::Euler(0.0f, 0.0f, 90.0f)),
                0.0f, 0.01f);
    // The root follows the head goal of the frame before.
    ExpectNear(rig->transform()->position(), headGoal->transform()->position() + Vector3(0.0f, -1.6f, 0.0f));
}

TEST_F(IKRigTest, TheDummyPutsTheHandsWhereTheyAreRelativeToThePlayerAndLooksAtTheCamera) {
    GameObject* player = GameObject::Create("PlayerController");
    player->SetTag("Player");
    // The player stands away from the avatar and faces another way, so a hand copied in world
    // space would land far from the expected place.
    player->transform()->SetPositionAndRotation({5.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    auto anchor = [&](const char* name, const Vector3& local) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetParent(player->transform(), false);
        object->transform()->SetLocalPosition(local);
        return object;
    };
    anchor("CenterEyeAnchor", {0.0f, 1.7f, 0.0f});
    anchor("LeftControllerAnchor", {-0.2f, 1.2f, 0.3f});
    anchor("RightControllerAnchor", {0.2f, 1.1f, 0.4f});
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0.0f, 1.6f, 2.0f});

    MakeAvatar();
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetParent(avatar->transform(), false);
    eye->transform()->SetLocalPosition({0.0f, 0.1f, 0.0f});
    // Apart from the eye bone and the offset nothing is assigned, so the tags and object names set
    // above are what the dummy has to go by.
    auto* dummy = avatar->AddComponent<IKDummy>();
    dummy->ThisEyeBone = eye->transform();
    dummy->LeftHandsOffset = {0.0f, 0.0f, 0.05f};
    StepFrames(2, 0.02f);

    // The camera lies straight ahead along +z, so facing it means a yaw of 0; copying the player
    // would give 90.
    EXPECT_NEAR(avatar->transform()->eulerAngles().y, 0.0f, 1e-3f);
    // The hand's place relative to the player, z = 0.3, plus the offset of 0.05 gives 0.35, and
    // that local point is then applied from the avatar's eye. The right hand has no offset and
    // keeps its anchor's values.
    ExpectNear(Goal(AvatarIKGoal::LeftHand).position, eye->transform()->TransformPoint({-0.2f, 1.2f, 0.35f}));
    ExpectNear(Goal(AvatarIKGoal::RightHand).position, eye->transform()->TransformPoint({0.2f, 1.1f, 0.4f}));
    EXPECT_EQ(Goal(AvatarIKGoal::RightHand).rotationWeight, 1.0f);
    ExpectNear(animator->lastIKPasses().at(0).lookAt.position, {0.0f, 1.6f, 2.0f});
    // The helper hangs under the player, so it travels and turns with the player.
    EXPECT_EQ(GameObject::Find("leftHandOnPlayer")->transform()->parent(), player->transform());
}

TEST_F(IKRigTest, WithoutAMainCameraTheDummyDoesNothing) {
    MakeAvatar();
    avatar->AddComponent<IKDummy>();
    StepFrames(2, 0.02f);
    EXPECT_EQ(Goal(AvatarIKGoal::LeftHand).positionWeight, 0.0f);
}

}  // namespace
}  // namespace Tovek
