/*
 * Loads the hands-and-avatar demo scene with its input script, once to check the load log and once
 * to play it through. In the play-through a callback given to the run measures hand lag and foot
 * steps while the player walks, then runs the next check in a time-ordered table. The checks are
 * lambdas that capture the scene objects and the measurements by reference, so they see the state
 * of the frame they run in. Checks after the walk therefore depend on measurements gathered in
 * earlier frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "tests/apps/PlayTestSupport.h"
#include "tovek/avatar/CharacterIKFollow.h"
#include "tovek/avatar/IKFootSolver.h"
#include "tovek/hands/HandModelSelector.h"
#include "tovek/hands/HandPhysics.h"

namespace tovek_play {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::Moment;
using testing::SteppedPlay;

// Records a failure naming the missing object but does not end the test, since EXPECT lets the
// caller go on. The null result lets a caller test several objects together afterwards.
engine::Transform* Find(const char* name) {
    GameObject* found = GameObject::Find(name);
    EXPECT_NE(found, nullptr) << name;
    return found != nullptr ? found->transform() : nullptr;
}

TEST(HandsAndAvatarPlayTest, TheSceneLoadsWithEveryComponentAndSettingKnown) {
    SteppedPlay play("Hands and Avatar", "demo/hands-and-avatar.json");
    ASSERT_TRUE(play.loaded()) << play.error();
    // Anything logged above or below Info during loading fails the test, and the entry's own text
    // is printed as the reason.
    for (const engine::LogEntry& entry : play.loadLog()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }
}

// demo/hands-and-avatar.json: the physical right hand stops at the wall and catches up, holds the
// cube softly, stays soft after the drop; the stick click shows the avatar; walking there and
// back keeps hands, avatar and the stepping IK feet with the player; the switch by the table
// shows the animated hands again.
TEST(HandsAndAvatarPlayTest, ThePlayThroughShowsPhysicalHandsTheAvatarAndSteppingFeet) {
    SteppedPlay play("Hands and Avatar", "demo/hands-and-avatar.json");
    ASSERT_TRUE(play.loaded()) << play.error();
    engine::Transform* rightHand = Find("RightPhysicalHand");
    engine::Transform* leftHand = Find("LeftPhysicalHand");
    engine::Transform* rightAnchor = Find("RightControllerAnchor");
    engine::Transform* leftAnchor = Find("LeftControllerAnchor");
    auto* palm = Find("RightPhysicalHand")->Find("Palm")->gameObject()->GetComponent<engine::BoxCollider>();
    auto* selector = Find("Player")->gameObject()->GetComponent<Tovek::HandModelSelector>();
    GameObject* avatar = GameObject::Find("Avatar");
    auto* leftFoot = Find("LeftFootTarget")->gameObject()->GetComponent<Tovek::IKFootSolver>();
    auto* rightFoot = Find("RightFootTarget")->gameObject()->GetComponent<Tovek::IKFootSolver>();
    ASSERT_TRUE(rightHand && leftHand && rightAnchor && leftAnchor && palm && selector && avatar &&
                leftFoot && rightFoot);
    engine::Animator* animator = avatar->GetComponent<engine::Animator>();

    // Distance between a hand and the transform its HandPhysics is attached to, so 0 means the
    // hand sits exactly on its target.
    auto lag = [](const engine::Transform* hand) {
        const auto* physics = hand->gameObject()->GetComponent<Tovek::HandPhysics>();
        return Vector3::Distance(hand->position(), physics->AttachTo->position());
    };
    // These three hold the worst case over the whole walk. The run's callback updates them, and
    // the check at 11.5 reads them.
    float farthestLagWhileWalking = 0.0f;
    float farthestFootStep = 0.0f;
    bool bothFeetSteppedAtOnce = false;

    const Moment moments[] = {
        {0.5, "the set shown at start is the controller models",
         [&] {
             // The selector's index tells the sets apart: 1 here at the start, 2 after the stick
             // click and 0 after the switch by the table.
             EXPECT_EQ(selector->selectedHandIndex(), 1);
             EXPECT_FALSE(avatar->activeSelf());
         }},
        {2.0, "the fist rests on the wall while its controller is through it",
         [&] {
             // The wall's face is at x 0.6 and the palm 8 cm wide.
             EXPECT_GT(rightHand->position().x, 0.54f);
             // Half the palm's 8 cm reaches 4 cm from its centre, so a hand touching the face sits
             // near 0.6 - 0.04 = 0.56, inside the accepted 0.54 to 0.6.
             EXPECT_LT(rightHand->position().x, 0.6f);
             // With the controller at least 0.4 m beyond the face, the hand can't be in the
             // accepted range just by following it.
             EXPECT_GT(rightAnchor->position().x, 1.0f);
             EXPECT_TRUE(palm->enabled());
         }},
        {3.0, "back with its controller", [&] { EXPECT_LT(lag(rightHand), 0.01f); }},
        {4.8, "holding the cube, the hand is soft", [&] { EXPECT_FALSE(palm->enabled()); }},
        {5.45, "a fist just after the drop is still soft", [&] { EXPECT_FALSE(palm->enabled()); }},
        {5.7, "and solid half a second after it", [&] { EXPECT_TRUE(palm->enabled()); }},
        {7.0, "the stick click shows the full-body set",
         [&] {
             EXPECT_EQ(selector->selectedHandIndex(), 2);
             EXPECT_TRUE(avatar->activeSelf());
         }},
        {7.3, "the avatar hangs below the head, scaled to the player",
         [&] {
             const auto* follow = avatar->GetComponent<Tovek::CharacterIKFollow>();
             // A PlayerHeight of 1.65 gives scale 1, and 1.80 gives about 1.09.
             EXPECT_NEAR(avatar->transform()->localScale().y, follow->PlayerHeight / 1.65f, 1e-4f);
             const Vector3 head = Find("CenterEyeAnchor")->position();
             // The avatar's origin is one player height under the eyes: with the head at 1.75 and
             // a height of 1.65 it is at 0.10.
             EXPECT_NEAR(avatar->transform()->position().y, head.y - follow->PlayerHeight, 0.01f);
             EXPECT_NEAR(avatar->transform()->position().z, head.z - 0.1f, 0.01f);
             // Its feet stand on the floor and its hands reach the controllers.
             const engine::IKPassRecord& pass = animator->lastIKPasses().at(0);
             EXPECT_EQ(pass.goals[0].positionWeight, 1.0f);
             EXPECT_NEAR(pass.goals[0].position.y, 0.1f, 1e-3f);
             EXPECT_LT(
                 Vector3::Distance(animator->GetBoneTransform(engine::HumanBodyBones::RightHand)->position(),
                                   rightAnchor->position()),
                 0.02f);
         }},
        {11.5, "walked there and back",
         [&] {
             // This is the largest lag of either hand in any sampled frame, so a single bad frame
             // is enough to fail.
             EXPECT_LT(farthestLagWhileWalking, 0.05f);
             // Steps of about the hip's travel plus the 0.2 m overshoot, one foot at a time.
             EXPECT_GT(farthestFootStep, 0.3f);
             EXPECT_FALSE(bothFeetSteppedAtOnce);
             // The left foot's target has to come back as well; one left at a z of 0.5 or more
             // fails.
             EXPECT_LT(leftFoot->newPosition().z, 0.5f);
         }},
        {13.5, "the switch by the table shows the animated hands",
         [&] {
             EXPECT_EQ(selector->selectedHandIndex(), 0);
             EXPECT_FALSE(avatar->activeSelf());
         }},
    };
    Vector3 lastLeftTarget = leftFoot->newPosition();
    size_t next = 0;
    play.RunTo(15.0, [&] {
        const double time = engine::Time::time();
        // The window closes before the 11.5 check, which thus judges finished measurements, and it
        // leaves out the wall and cube scenes, where a hand may be away from its controller.
        if (time > 7.6 && time < 11.5) {
            farthestLagWhileWalking = std::max({farthestLagWhileWalking, lag(leftHand), lag(rightHand)});
            // Once true this stays true, so one frame with both feet moving is remembered until
            // the check.
            bothFeetSteppedAtOnce = bothFeetSteppedAtOnce || (leftFoot->IsMoving() && rightFoot->IsMoving());
            // Compares the left target with the one from the previous sample; a target that jumps
            // within one frame counts with its full step length.
            farthestFootStep =
                std::max(farthestFootStep, Vector3::Distance(leftFoot->newPosition(), lastLeftTarget));
            lastLeftTarget = leftFoot->newPosition();
        }
        // At most one moment is checked per call, so the table must be in ascending time order.
        // The 1e-6 allows for rounding in the time: a frame at 2.9999999 still counts as 3.0.
        if (next < std::size(moments) && time >= moments[next].time - 1e-6) {
            SCOPED_TRACE(moments[next].what);
            moments[next].check();
            ++next;
        }
    });
    // A moment that was never reached would otherwise pass unnoticed, as its checks would not have
    // run.
    EXPECT_EQ(next, std::size(moments));
    EXPECT_EQ(play.Summary().grabs, std::vector<std::string>{"Cube"});
}

}  // namespace
}  // namespace tovek_play
