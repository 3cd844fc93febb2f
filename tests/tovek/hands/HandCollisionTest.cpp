/*
 * Runs a hand whose grip and point amounts are set by the test and checks when its solid finger
 * collider is switched on or off. Pose writes the amounts and steps a frame, in which the
 * collision component reads them along with its switches, the grabber's held item and its last
 * drop time. The expectations then look at the collider that results. The fixture steps past the
 * start first, since a recent drop keeps a fist soft.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/grab/Grabber.h"
#include "tovek/hands/HandCollision.h"
#include "tovek/hands/HandController.h"

namespace Tovek {
namespace {

using engine::BoxCollider;
using engine::GameObject;

// A hand with a solid finger collider (inactive at start), a trigger that must never be switched,
// its controller fed amounts by the test, and its grabber.
class HandCollisionTest : public testing::GrabRig {
protected:
    void SetUp() override {
        GrabRig::SetUp();
        GameObject* handObject = GameObject::Create("Hand");
        control = handObject->AddComponent<HandController>();
        // With input reading on, the controller would replace the amounts that Pose writes.
        control->ReadControllerInputs = false;
        grabber = MakeHand(ControllerHand::Right, {0.0f, 1.0f, 0.0f});
        grabber->transform()->SetParent(handObject->transform());
        GameObject* finger = GameObject::Create("Finger");
        finger->transform()->SetParent(handObject->transform());
        fingerCollider = finger->AddComponent<BoxCollider>();
        // The finger is still inactive when the collision component starts, yet the tests expect
        // its collider to be switched later, so the component has to find colliders on inactive
        // children too.
        finger->SetActive(false);
        trigger = grabber->GetComponent<engine::SphereCollider>();
        collision = handObject->AddComponent<HandCollision>();
        collision->HandControl = control;
        collision->HandGrabber = grabber;
        Frames(1);
        finger->SetActive(true);
        // Long past the start, so no drop is recent.
        Frames(30);
    }

    void Pose(float grip, float point) {
        control->GripAmount = grip;
        control->PointAmount = point;
        Frames(1);
    }

    HandController* control = nullptr;
    Grabber* grabber = nullptr;
    BoxCollider* fingerCollider = nullptr;
    engine::SphereCollider* trigger = nullptr;
    HandCollision* collision = nullptr;
};

// Fields a row leaves out are false, so a row names just the switches it turns on and the results
// it expects to be true.
struct SwitchesCase {
    const char* name;
    float grip;
    float point;
    bool onPoint;
    bool onFist;
    bool allPoses;
    bool fist;
    bool enabled;
};
// clang-format off
const SwitchesCase cSwitchesCases[] = {
    {.name = "open hand", .grip = 0.2f, .point = 0.0f, .onPoint = true, .onFist = true},
    {.name = "fist", .grip = 0.95f, .point = 0.05f, .onPoint = true, .onFist = true, .fist = true,
     .enabled = true},
    {.name = "fist not wanted", .grip = 0.95f, .point = 0.05f, .onPoint = true, .fist = true},
    {.name = "pointing", .grip = 0.95f, .point = 0.95f, .onPoint = true, .onFist = true, .enabled = true},
    // A full point with a full grip points but is no fist.
    {.name = "full point, pointing off", .grip = 0.95f, .point = 1.0f, .onFist = true},
    {.name = "half grip", .grip = 0.5f, .point = 0.5f, .onPoint = true, .onFist = true},
    {.name = "every pose", .grip = 0.0f, .point = 0.0f, .allPoses = true, .enabled = true},
};
// clang-format on
using SwitchesTest = engine::testing::TableTest<HandCollisionTest, SwitchesCase>;

TEST_P(SwitchesTest, CollidersFollowThePoseAsTheSwitchesAsk) {
    const SwitchesCase& c = GetParam();
    collision->EnableCollisionOnPoint = c.onPoint;
    collision->EnableCollisionOnFist = c.onFist;
    collision->EnableCollisionOnAllPoses = c.allPoses;
    Pose(c.grip, c.point);
    // The fist is a reading of the pose alone: the row "fist not wanted" still expects it true
    // while the collider stays off.
    EXPECT_EQ(collision->MakingFist, c.fist);
    EXPECT_FLOAT_EQ(collision->GripAmount, c.grip);
    EXPECT_EQ(fingerCollider->enabled(), c.enabled);
    EXPECT_TRUE(trigger->enabled());
}
INSTANTIATE_TEST_SUITE_P(HandCollision, SwitchesTest, ::testing::ValuesIn(cSwitchesCases),
                         engine::testing::RowName{});

TEST_F(HandCollisionTest, AFistStaysSoftForHalfASecondAfterEveryDrop) {
    Pose(0.95f, 0.0f);
    ASSERT_TRUE(fingerCollider->enabled());
    grabber->LastDropTime = engine::Time::time();
    Frames(1);
    EXPECT_FALSE(fingerCollider->enabled());
    // With the frame before, 23 frames have passed since the drop and the fist is still soft;
    // three more, 26 in all, take it past the half second.
    Frames(22);
    EXPECT_FALSE(fingerCollider->enabled());
    Frames(3);
    EXPECT_TRUE(fingerCollider->enabled());
}

TEST_F(HandCollisionTest, HoldingTurnsCollidersOffUnlessTheyAreWantedDuringTheGrab) {
    Grabbable* item = MakeBox("Item", {0.0f, 1.0f, 0.05f});
    Frames(1);
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(2);
    ASSERT_EQ(grabber->HeldGrabbable.Get(), item);
    Pose(0.95f, 0.0f);
    EXPECT_FALSE(fingerCollider->enabled());
    collision->EnableCollisionDuringGrab = true;
    // With the fist switch off and an open hand, the grab switch is the one thing left that can
    // turn the collider on.
    collision->EnableCollisionOnFist = false;
    Pose(0.0f, 0.0f);
    EXPECT_TRUE(fingerCollider->enabled());
}

TEST_F(HandCollisionTest, TheMasterSwitchLeavesTheCollidersAsTheyAre) {
    collision->EnableHandCollision = false;
    // An open hand would normally switch this off, so a collider still on shows the component did
    // nothing.
    fingerCollider->SetEnabled(true);
    Pose(0.0f, 0.0f);
    EXPECT_TRUE(fingerCollider->enabled());
}

}  // namespace
}  // namespace Tovek
