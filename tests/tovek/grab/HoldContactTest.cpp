#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using testing::cHoldStep;
using testing::ExpectNear;

// Held items meeting the world, at the hold rate.
class HoldContactTest : public testing::HoldRig {
protected:
    void SetUp() override {
        HoldRig::SetUp();
        hand = MakeHand(ControllerHand::Right, {0, 1, 0});
        // A stale squeeze: the hand keeps what it is given and takes nothing itself.
        SetGrip(ControllerHand::Right, 1.0f);
        Steps(45);
    }

    static GameObject* MakeWall(const char* name, const Vector3& centre, const Vector3& size) {
        GameObject* wall = GameObject::Create(name);
        wall->transform()->SetPosition(centre);
        wall->AddComponent<engine::BoxCollider>()->size = size;
        return wall;
    }

    // Steps until `done`, at most `limit` frames; returns the game seconds from the item's last
    // contact to the frame that saw it, or a negative value when it never happened.
    template <class Done>
    float SecondsAfterLastContact(const Grabbable& item, Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            Steps(1);
            if (done()) {
                return engine::Time::time() - item.lastCollisionSeconds();
            }
        }
        return -1.0f;
    }

    Grabber* hand = nullptr;
};

TEST_F(HoldContactTest, AJointHoldGoesSoftAgainstAWallAndFirmAgainOnceFree) {
    Grabbable* item = MakeBox("Item", {0, 1, 0.05f});
    item->GrabPhysics = GrabPhysics::PhysicsJoint;
    MakeWall("Wall", {0, 1, 0.35f}, {1, 1, 0.1f});
    Steps(1);
    hand->GrabGrabbable(item);
    Steps(10);
    engine::ConfigurableJoint* joint = hand->grabberJoint();
    ASSERT_NE(joint, nullptr);
    EXPECT_FLOAT_EQ(joint->xDrive.positionSpring, 99999.0f);

    // The hand pushes on to where the item would sit 5 cm inside the wall.
    MoveHand(hand, {0, 0, 0.3f}, 10);
    Steps(10);
    EXPECT_FLOAT_EQ(joint->xDrive.positionSpring, 3000.0f);
    EXPECT_FLOAT_EQ(joint->zDrive.positionSpring, 3000.0f);
    EXPECT_FLOAT_EQ(joint->slerpDrive.positionSpring, 3000.0f);
    EXPECT_FLOAT_EQ(joint->projectionDistance, 0.1f);
    EXPECT_FLOAT_EQ(joint->projectionAngle, 0.1f);
    // Held back by the wall, not pulled through it.
    EXPECT_LT(item->transform()->position().z, 0.26f);

    hand->transform()->SetPosition({0, 1, 0});
    const float seconds = SecondsAfterLastContact(
        *item, [&] { return joint->xDrive.positionSpring == 99999.0f; }, 60);
    // Firm on the first step that follows 0.1 s without contact (whole frames: 9 of 1/72 s).
    EXPECT_GE(seconds, 0.1f);
    EXPECT_LE(seconds, 0.1f + 2 * cHoldStep);
    EXPECT_FLOAT_EQ(joint->slerpDrive.positionSpring, 9999.0f);
    EXPECT_FLOAT_EQ(joint->projectionDistance, 0.0f);
    // The corrective velocity brings it back to 5 cm ahead of the hand.
    Steps(72);
    EXPECT_LT(Vector3::Distance(item->transform()->position(), {0, 1, 0.05f}), 0.002f);
}

struct InstantMovementCase {
    const char* what;
    bool instant;
    int quietFrames;   // held this long before the hand turns
    bool touchedLast;  // something touched it 0.2 s before the turn
    float degreesLeft;
};
// The hand turns 30 degrees at once. The instant path slerps by 1/72 s x 40: 30 x (1 - 40/72)
// = 13.3 degrees remain. The angular path aims at 30 x 90 / 72 = 37.5 rad/s (within the 90 per
// step it may change), less the 0.05 drag: 37.47 / 72 rad = 29.8 degrees turned, 0.2 remain.
// clang-format off
const InstantMovementCase cInstantMovementCases[] = {
    {.what = "quiet for 0.6 s", .instant = true, .quietFrames = 44, .degreesLeft = 13.3f},
    {.what = "quiet for only 0.3 s", .instant = true, .quietFrames = 22, .degreesLeft = 0.2f},
    {.what = "touched 0.2 s ago", .instant = true, .quietFrames = 44, .touchedLast = true,
     .degreesLeft = 0.2f},
    {.what = "instant movement off", .quietFrames = 44, .degreesLeft = 0.2f},
};
// clang-format on
using InstantMovementTest = engine::testing::TableTest<HoldContactTest, InstantMovementCase>;

TEST_P(InstantMovementTest, InstantMovementTurnsAQuietItemStraightToTheHand) {
    const InstantMovementCase& c = GetParam();
    hand->transform()->SetPositionAndRotation({0, 1, 0}, Quaternion::identity);
    Grabbable* item = MakeBox("Item", {0, 1, 0.05f});
    item->InstantMovement = c.instant;
    Steps(1);
    hand->GrabGrabbable(item);
    Steps(c.quietFrames);
    if (c.touchedLast) {
        GameObject* post = MakeWall("Post", {0.09f, 1, 0.05f}, {0.1f, 0.1f, 0.1f});
        Steps(2);
        engine::DestroyImmediate(post);
        Steps(14);
        ASSERT_LT(engine::Time::time() - item->lastCollisionSeconds(), 0.5f);
    }
    ASSERT_LT(Quaternion::Angle(item->transform()->rotation(), Quaternion::identity), 1.0f);
    hand->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    Steps(1);
    EXPECT_NEAR(Quaternion::Angle(item->transform()->rotation(), Quaternion::Euler(0, 30, 0)), c.degreesLeft,
                0.15f);
}
INSTANTIATE_TEST_SUITE_P(HoldContact, InstantMovementTest, ::testing::ValuesIn(cInstantMovementCases),
                         engine::testing::RowName{});

TEST_F(HoldContactTest, AVelocityHoldParentedToTheHandLetsGoOfItWhileTouching) {
    GameObject* shelf = GameObject::Create("Shelf");
    Grabbable* item = MakeBox("Item", {0, 1, 0.05f});
    item->transform()->SetParent(shelf->transform());
    item->UpdateOriginalParent();
    item->ParentToHands = true;
    Steps(1);
    hand->GrabGrabbable(item);
    Steps(20);  // 0.28 s without contact
    EXPECT_EQ(item->transform()->parent(), hand->transform());

    GameObject* post = MakeWall("Post", {0.09f, 1, 0.05f}, {0.1f, 0.1f, 0.1f});
    Steps(3);
    // A root of the scene while touching, not back on its shelf.
    EXPECT_EQ(item->transform()->parent(), nullptr);
    engine::DestroyImmediate(post);
    const float seconds = SecondsAfterLastContact(
        *item, [&] { return item->transform()->parent() == hand->transform(); }, 60);
    EXPECT_GE(seconds, 0.2f);
    EXPECT_LE(seconds, 0.2f + 2 * cHoldStep);

    hand->TryRelease();
    EXPECT_EQ(item->transform()->parent(), shelf->transform());
}

}  // namespace
}  // namespace Tovek
