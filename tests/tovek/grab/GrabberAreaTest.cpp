/*
 * Checks how a trigger volume keeps track of the hands inside it and offers one that is empty.
 * Hands are moved through the volume and the world stepped, after which `grabbersInArea` holds the
 * hands in entry order and `InArea` the first one without an item. A table test covers hands that
 * vanish while inside.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/grab/GrabberArea.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

// A magazine well: a 30 cm trigger at (0, 1, 1); both hands start outside it.
class GrabberAreaTest : public testing::GrabRig {
protected:
    void SetUp() override {
        GrabRig::SetUp();
        right = MakeHand(ControllerHand::Right, {0, 1, 0});
        left = MakeHand(ControllerHand::Left, {1, 1, 0});
        GameObject* well = GameObject::Create("Well");
        well->transform()->SetPosition({0, 1, 1});
        auto* volume = well->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {0.3f, 0.3f, 0.3f};
        area = well->AddComponent<GrabberArea>();
        Frames(2);
    }

    // Only moves the hand and runs one frame, so it serves just as well for taking a hand out.
    void Enter(Grabber* hand, const Vector3& at) {
        hand->transform()->SetPosition(at);
        Frames(1);
    }

    Grabber* right = nullptr;
    Grabber* left = nullptr;
    GrabberArea* area = nullptr;
};

TEST_F(GrabberAreaTest, OffersTheFirstEmptyHandInEntryOrder) {
    // A magazine carries no grabber: it enters without being listed.
    MakeBox("Magazine", {0, 1, 1});
    Frames(1);
    EXPECT_TRUE(area->grabbersInArea.empty());
    EXPECT_FALSE(area->InArea);

    Enter(right, {0, 1, 0.95f});
    Enter(left, {0.05f, 1, 1.05f});
    ASSERT_EQ(area->grabbersInArea.size(), 2u);
    Frames(1);
    EXPECT_EQ(area->InArea, right);

    Grabbable* cup = MakeBox("Cup", {3, 1, 0});
    // The field is set directly, because the area cares only whether a hand holds something. That
    // is also why both hands can point to the same cup.
    right->HeldGrabbable = cup;
    Frames(1);
    EXPECT_EQ(area->InArea, left);
    left->HeldGrabbable = cup;
    Frames(1);
    EXPECT_FALSE(area->InArea);
    EXPECT_EQ(area->GetOpenGrabber(), nullptr);

    // Leaving takes the hand off the list.
    right->HeldGrabbable = nullptr;
    Enter(right, {0, 1, 0});
    Frames(1);
    ASSERT_EQ(area->grabbersInArea.size(), 1u);
    EXPECT_EQ(area->grabbersInArea[0], left);
    // The remaining hand still has the cup, so being listed does not mean being offered.
    EXPECT_FALSE(area->InArea);
}

enum class Off { Disabled, Deactivated, Destroyed };
struct SwitchedOffCase {
    const char* what;
    Off off;
};
const SwitchedOffCase cSwitchedOffCases[] = {
    {.what = "grabber disabled", .off = Off::Disabled},
    {.what = "hand deactivated", .off = Off::Deactivated},
    {.what = "hand destroyed", .off = Off::Destroyed},
};
using SwitchedOffTest = engine::testing::TableTest<GrabberAreaTest, SwitchedOffCase>;

// The hand is never moved out of the volume, so the area has to notice the loss by itself.
TEST_P(SwitchedOffTest, AHandSwitchedOffInsideIsDroppedWithoutAnExit) {
    const SwitchedOffCase& c = GetParam();
    // A separate hand is used so that destroying it leaves the fixture's own pointers valid.
    Grabber* hand = MakeHand(ControllerHand::Right, {0, 1, 0});
    Frames(1);
    Enter(hand, {0, 1, 0.95f});
    ASSERT_EQ(area->InArea, hand);
    switch (c.off) {
        case Off::Disabled:
            hand->SetEnabled(false);
            break;
        case Off::Deactivated:
            hand->gameObject()->SetActive(false);
            break;
        case Off::Destroyed:
            engine::Destroy(hand->gameObject());
            break;
    }
    Frames(2);
    // Only the area is examined from here on, since `hand` is dangling in the destroyed case.
    EXPECT_TRUE(area->grabbersInArea.empty());
    EXPECT_FALSE(area->InArea);
}
INSTANTIATE_TEST_SUITE_P(GrabberArea, SwitchedOffTest, ::testing::ValuesIn(cSwitchedOffCases),
                         engine::testing::RowName{});

}  // namespace
}  // namespace Tovek
