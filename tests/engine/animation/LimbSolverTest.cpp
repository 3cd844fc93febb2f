/*
 * Checks that limb IK moves a two-bone arm so that the hand meets its goal, using real frames and
 * the resulting bone transforms. Each test builds the arm, sets the goal on a behaviour that
 * passes it to the animator during the IK pass, steps the world and then measures the bones. The
 * solver is off unless a test sets solveLimbIK, and that has to happen before the step.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

// Drives the left hand goal (and optionally the elbow hint) from test values.
class GoalSetter : public Behaviour {
public:
    void OnAnimatorIK(int) override {
        Animator* animator = GetComponent<Animator>();
        animator->SetIKPosition(AvatarIKGoal::LeftHand, goal);
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
        animator->SetIKRotation(AvatarIKGoal::LeftHand, Quaternion::Euler(0.0f, 0.0f, 90.0f));
        animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, rotationWeight);
        // At weight 0 no hint is set at all, so the solver picks the bend by itself.
        if (hintWeight > 0.0f) {
            animator->SetIKHintPosition(AvatarIKHint::LeftElbow, hint);
            animator->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, hintWeight);
        }
    }
    Vector3 goal;
    Vector3 hint;
    float hintWeight = 0.0f;
    float rotationWeight = 0.0f;
};

// A 0.3 m upper arm and a 0.3 m forearm from the shoulder at the origin.
class LimbSolverTest : public testing::WorldFixture {
protected:
    // The elbow must lie 0.3 m from the origin, because that distance becomes the upper arm's
    // length.
    void Build(const Vector3& elbowPosition) {
        controller->AddLayer("Base Layer", 1.0f, true);
        GameObject* avatar = GameObject::Create("Avatar");
        upper = GameObject::Create("UpperArm")->transform();
        lower = GameObject::Create("LowerArm")->transform();
        hand = GameObject::Create("Hand")->transform();
        upper->SetParent(avatar->transform());
        lower->SetParent(upper);
        hand->SetParent(lower);
        // The elbow is placed before the hand: the hand is its child, so moving the elbow
        // afterwards would carry the hand along.
        lower->SetPosition(elbowPosition);
        // Extends the line from shoulder to elbow by the forearm's length: an elbow at (0.3, 0, 0)
        // puts the hand at (0.6, 0, 0).
        hand->SetPosition(elbowPosition + (elbowPosition - Vector3::zero).normalized() * 0.3f);
        animator = avatar->AddComponent<Animator>();
        animator->controller = controller.get();
        animator->humanBones = {{"LeftUpperArm", upper}, {"LeftLowerArm", lower}, {"LeftHand", hand}};
        setter = avatar->AddComponent<GoalSetter>();
    }

    std::unique_ptr<AnimatorController> controller = AnimatorController::Create("Body");
    Transform* upper = nullptr;
    Transform* lower = nullptr;
    Transform* hand = nullptr;
    Animator* animator = nullptr;
    GoalSetter* setter = nullptr;
};

TEST_F(LimbSolverTest, HandReachesAReachableGoalAndKeepsBoneLengths) {
    // The goals lie about 0.41, 0.40 and 0.595 m from the shoulder, all within the arm's reach of
    // 0.6 m.
    struct Case {
        const char* what;
        Vector3 elbow;  // the start pose; the hand continues 0.3 m beyond it
        Vector3 goal;
    } cases[] = {
        {.what = "straight arm, goal up and forward",
         .elbow = {0.3f, 0.0f, 0.0f},
         .goal = {0.2f, 0.3f, 0.2f}},
        {.what = "bent arm, goal behind", .elbow = {0.2f, -0.2236068f, 0.0f}, .goal = {-0.1f, -0.3f, -0.25f}},
        {.what = "goal almost at full reach", .elbow = {0.0f, -0.3f, 0.0f}, .goal = {0.0f, 0.0f, 0.595f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old world goes first, since its animator still points at the old controller. The
        // controller is renewed as well because Build adds a layer to it on every call.
        world = std::make_unique<World>();
        controller = AnimatorController::Create("Body");
        Build(c.elbow);
        animator->solveLimbIK = true;
        setter->goal = c.goal;
        StepFrames(1);
        EXPECT_NEAR(Vector3::Distance(hand->position(), c.goal), 0.0f, 1e-3f);
        // Reaching the goal is not enough: the joints must turn without stretching either bone.
        EXPECT_NEAR(Vector3::Distance(upper->position(), lower->position()), 0.3f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(lower->position(), hand->position()), 0.3f, 1e-4f);
    }
}

TEST_F(LimbSolverTest, UnreachableGoalStretchesTowardIt) {
    Build({0.0f, -0.3f, 0.0f});
    animator->solveLimbIK = true;
    setter->goal = {0.0f, 0.0f, 2.0f};
    StepFrames(1);
    // The goal is 2 m away but both bones together measure 0.6 m, so the hand stops at 0.6 on the
    // line to the goal.
    EXPECT_NEAR(hand->position().z, 0.6f, 1e-3f);
    EXPECT_NEAR(hand->position().y, 0.0f, 1e-3f);
}

TEST_F(LimbSolverTest, HintChoosesTheElbowSideAndRotationWeightTurnsTheHand) {
    Build({0.3f, 0.0f, 0.0f});
    animator->solveLimbIK = true;
    // Shoulder, elbow and goal all lie on the x axis, so the pose gives no bend direction. The
    // hint below the arm decides it.
    setter->goal = {0.4f, 0.0f, 0.0f};
    setter->hint = {0.2f, -1.0f, 0.0f};
    setter->hintWeight = 1.0f;
    setter->rotationWeight = 1.0f;
    StepFrames(1);
    EXPECT_NEAR(Vector3::Distance(hand->position(), setter->goal), 0.0f, 1e-3f);
    // Shoulder to goal is 0.4 along x: the elbow sits sqrt(0.09 - 0.04) = 0.2236 below the midpoint.
    EXPECT_NEAR(lower->position().x, 0.2f, 1e-3f);
    EXPECT_NEAR(lower->position().y, -0.2236068f, 1e-3f);
    EXPECT_NEAR(lower->position().z, 0.0f, 1e-3f);
    EXPECT_LT(Quaternion::Angle(hand->rotation(), Quaternion::Euler(0.0f, 0.0f, 90.0f)), 0.1f);
}

TEST_F(LimbSolverTest, SolverOffLeavesTheBones) {
    Build({0.3f, 0.0f, 0.0f});
    // This goal is within reach and has full weight, so any movement would show that the solver
    // had run.
    setter->goal = {0.2f, 0.3f, 0.2f};
    StepFrames(3);
    EXPECT_EQ(hand->position(), Vector3(0.6f, 0.0f, 0.0f));
    EXPECT_EQ(lower->rotation(), Quaternion::identity);
}

}  // namespace
}  // namespace engine
