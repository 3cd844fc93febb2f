#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/grab/GrabbableEvents.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::ExpectNear;

// Records each OnTrigger and lets a test act inside it, as a weapon that drops or swaps would.
class TriggerListener : public GrabbableEvents {
public:
    void OnTrigger(float value) override {
        values.push_back(value);
        if (onTrigger) {
            onTrigger();
        }
    }
    std::vector<float> values;
    std::function<void()> onTrigger;
};

// Records the grab and release hooks in order.
class CallListener : public GrabbableEvents {
public:
    void OnGrab(Grabber* grabber) override {
        GrabbableEvents::OnGrab(grabber);
        calls.push_back("grab");
    }
    void OnRelease() override { calls.push_back("release"); }
    std::vector<std::string> calls;
};

class HoldingTest : public testing::GrabRig {
protected:
    void SetUp() override {
        GrabRig::SetUp();
        right = MakeHand(ControllerHand::Right, {0, 1, 0});
        left = MakeHand(ControllerHand::Left, {0, 1, 0.5f});
        // Squeezed long enough to be stale: the hands keep what a test gives them and grab nothing
        // themselves.
        SetGrip(ControllerHand::Right, 1.0f);
        SetGrip(ControllerHand::Left, 1.0f);
        Frames(30);
    }

    /// A 60 cm DualGrab rifle from z 0 to 0.5 with grab points at both ends; hands stay where the
    /// test puts them and the item does not chase a blend of the two.
    Grabbable* MakeRifle(TriggerListener** listener = nullptr, CallListener** calls = nullptr) {
        GameObject* object = GameObject::Create("Rifle");
        object->SetActive(false);
        object->transform()->SetPosition({0, 1, 0.25f});
        object->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.6f};
        object->AddComponent<engine::Rigidbody>()->useGravity = false;
        if (listener != nullptr) {
            *listener = object->AddComponent<TriggerListener>();
        }
        if (calls != nullptr) {
            *calls = object->AddComponent<CallListener>();
        }
        auto* rifle = object->AddComponent<Grabbable>();
        rifle->SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
        rifle->TwoHandedPosition = TwoHandedPositionType::None;
        rifle->TwoHandedRotation = TwoHandedRotationType::None;
        for (float z : {-0.25f, 0.25f}) {
            GameObject* point = GameObject::Create(z < 0 ? "Grip" : "Foregrip");
            point->transform()->SetParent(object->transform(), false);
            point->transform()->SetLocalPosition({0, 0, z});
            rifle->GrabPoints.emplace_back(point->transform());
        }
        object->SetActive(true);
        return rifle;
    }

    Grabber* right = nullptr;
    Grabber* left = nullptr;
};

TEST_F(HoldingTest, EachHandsBreakDistanceIsMeasuredFromItsOwnGrabPoint) {
    Grabbable* rifle = MakeRifle();
    rifle->BreakDistance = 0.3f;
    Frames(1);
    right->GrabGrabbable(rifle);
    left->GrabGrabbable(rifle);
    // The hands are 0.5 m apart, each on its own point: measured from the primary point the left
    // hand would be past the break distance at once.
    Frames(15);
    ASSERT_TRUE(rifle->BeingHeldWithTwoHands());
    EXPECT_EQ(left->HeldGrabbable, rifle);

    // The left hand moves 0.25 m from its point: still within reach. At 0.35 m it lets go, and only it.
    left->transform()->SetPosition({0, 1, 0.75f});
    Frames(15);
    EXPECT_EQ(left->HeldGrabbable, rifle);
    left->transform()->SetPosition({0, 1, 0.85f});
    Frames(1);
    EXPECT_FALSE(left->HoldingItem());
    EXPECT_EQ(right->HeldGrabbable, rifle);
    EXPECT_TRUE(rifle->BeingHeld);
}

TEST_F(HoldingTest, AHookThatDropsEndsThatFramesInputForTheOtherHands) {
    TriggerListener* listener = nullptr;
    Grabbable* rifle = MakeRifle(&listener);
    rifle->TwoHandedDropBehavior = TwoHandedDropMechanic::None;
    Frames(1);
    right->GrabGrabbable(rifle);
    left->GrabGrabbable(rifle);
    SetTrigger(ControllerHand::Right, 0.25f);
    SetTrigger(ControllerHand::Left, 0.75f);
    Frames(1);
    ASSERT_EQ(listener->values, (std::vector<float>{0.25f, 0.75f}));

    // The first hand's trigger makes it let go; the other hand keeps the item but is not walked
    // in that frame, and from the next one on it is the only hand.
    listener->values.clear();
    bool dropped = false;
    listener->onTrigger = [&] {
        if (!dropped) {
            dropped = true;
            rifle->DropItem(false, false);
        }
    };
    Frames(1);
    EXPECT_EQ(listener->values, std::vector<float>{0.25f});
    EXPECT_FALSE(right->HoldingItem());
    EXPECT_EQ(rifle->GetPrimaryGrabber(), left);
    Frames(1);
    EXPECT_EQ(listener->values, (std::vector<float>{0.25f, 0.75f}));
}

TEST_F(HoldingTest, AHookThatRegrabsDoesNotUpsetTheWalk) {
    TriggerListener* listener = nullptr;
    Grabbable* rifle = MakeRifle(&listener);
    rifle->TwoHandedDropBehavior = TwoHandedDropMechanic::None;
    Frames(1);
    right->GrabGrabbable(rifle);
    left->GrabGrabbable(rifle);
    // The right hand lets go and takes the item again, which rebuilds the holder list mid-walk.
    bool swapped = false;
    listener->onTrigger = [&] {
        if (!swapped) {
            swapped = true;
            right->TryRelease();
            right->GrabGrabbable(rifle);
        }
    };
    SetTrigger(ControllerHand::Right, 0.25f);
    SetTrigger(ControllerHand::Left, 0.75f);
    Frames(2);
    EXPECT_TRUE(swapped);
    EXPECT_EQ(right->HeldGrabbable, rifle);
    EXPECT_EQ(left->HeldGrabbable, rifle);
    // The left hand, which kept it, is now the primary holder.
    EXPECT_EQ(rifle->GetPrimaryGrabber(), left);
}

TEST_F(HoldingTest, AGrabThatCannotTakeTheItemLeavesTheCallerEmpty) {
    Grabbable* rifle = MakeRifle();
    rifle->TwoHandedDropBehavior = TwoHandedDropMechanic::None;
    Frames(1);
    right->GrabGrabbable(rifle);
    left->GrabGrabbable(rifle);
    // Switched to a swap afterwards: a third hand's grab drops the primary, the other hand keeps it.
    rifle->SecondaryGrabBehavior = OtherGrabBehavior::SwapHands;
    Grabber* third = MakeHand(ControllerHand::Right, {2, 1, 0});
    Frames(1);
    std::vector<Grabbable*> released;
    third->onReleaseEvent.AddListener([&released](Grabbable* item) { released.push_back(item); });
    third->GrabGrabbable(rifle);

    EXPECT_FALSE(third->HoldingItem());
    EXPECT_EQ(released, std::vector<Grabbable*>{rifle});
    EXPECT_FALSE(right->HoldingItem());
    EXPECT_EQ(rifle->GetPrimaryGrabber(), left);
    EXPECT_EQ(rifle->HeldByGrabbers().size(), 1u);
}

TEST_F(HoldingTest, TheGrabActionAlsoGrabsHoldDownItemsButNeverReleases) {
    auto asset = std::make_unique<engine::InputActionAsset>();
    asset->AddActionMap("Hands").AddAction("Grab").AddBinding("<XRController>{RightHand}/{trigger}");
    auto reference = engine::InputActionReference::Create(*asset, "Hands/Grab");
    reference->action()->Enable();
    right->GrabAction = reference.get();
    engine::DestroyImmediate(left->gameObject());
    Grabbable* box = MakeBox("Box", {0, 1, 0.05f});
    Grabbable* toggled = MakeBox("Toggled", {3, 1, 0.05f});
    toggled->Grabtype = HoldType::Toggle;
    // Opened, so the grip is fresh; then between release and grab: it keeps a held item but
    // cannot grab by itself.
    SetGrip(ControllerHand::Right, 0.0f);
    Frames(1);
    SetGrip(ControllerHand::Right, 0.7f);
    Frames(2);
    ASSERT_EQ(right->GrabsInTrigger()->ClosestGrabbable, box);
    EXPECT_FALSE(box->BeingHeld);

    SetTrigger(ControllerHand::Right, 0.85f);  // below the 0.9 grab amount
    Frames(1);
    EXPECT_FALSE(box->BeingHeld);
    SetTrigger(ControllerHand::Right, 0.9f);
    Frames(1);
    ASSERT_TRUE(box->BeingHeld);
    SetTrigger(ControllerHand::Right, 0.0f);
    Frames(2);
    EXPECT_TRUE(box->BeingHeld);
    SetGrip(ControllerHand::Right, 0.5f);
    Frames(1);
    EXPECT_FALSE(box->BeingHeld);

    // A Toggle item reacts to its button's press alone.
    right->transform()->SetPosition({3, 1, 0});
    SetGrip(ControllerHand::Right, 0.0f);
    SetTrigger(ControllerHand::Right, 1.0f);
    Frames(3);
    EXPECT_FALSE(toggled->BeingHeld);
}

struct TwoHandedDropCase {
    const char* what;
    TwoHandedDropMechanic rule;
    bool leftHolds;
    std::vector<std::string> calls;
};
// clang-format off
const TwoHandedDropCase cTwoHandedDropCases[] = {
    // The other hand's full drop runs inside the primary one: two releases.
    {.what = "drop", .rule = TwoHandedDropMechanic::Drop, .calls = {"grab", "release", "release"}},
    {.what = "none", .rule = TwoHandedDropMechanic::None, .leftHolds = true, .calls = {"grab", "release"}},
    // The other hand lets go and takes the item again as its primary holder.
    {.what = "transfer", .rule = TwoHandedDropMechanic::Transfer, .leftHolds = true,
     .calls = {"grab", "release", "grab"}},
};
// clang-format on
using TwoHandedDropTest = engine::testing::TableTest<HoldingTest, TwoHandedDropCase>;

TEST_P(TwoHandedDropTest, ThePrimaryHandLettingGoOfATwoHandedItemFollowsTheDropRule) {
    const TwoHandedDropCase& c = GetParam();
    CallListener* listener = nullptr;
    Grabbable* rifle = MakeRifle(nullptr, &listener);
    rifle->TwoHandedDropBehavior = c.rule;
    Frames(1);
    right->GrabGrabbable(rifle);
    left->GrabGrabbable(rifle);
    ASSERT_TRUE(rifle->BeingHeldWithTwoHands());
    right->TryRelease();
    EXPECT_FALSE(right->HoldingItem());
    EXPECT_EQ(left->HoldingItem(), c.leftHolds);
    EXPECT_EQ(rifle->BeingHeld, c.leftHolds);
    EXPECT_EQ(rifle->GetPrimaryGrabber(), c.leftHolds ? left : nullptr);
    EXPECT_EQ(listener->calls, c.calls);
}
INSTANTIATE_TEST_SUITE_P(Holding, TwoHandedDropTest, ::testing::ValuesIn(cTwoHandedDropCases),
                         engine::testing::RowName{});

TEST_F(HoldingTest, ASwapHandsItemMovesToTheNewHand) {
    CallListener* listener = nullptr;
    Grabbable* rifle = MakeRifle(nullptr, &listener);
    rifle->SecondaryGrabBehavior = OtherGrabBehavior::SwapHands;
    Frames(1);
    right->GrabGrabbable(rifle);
    EXPECT_TRUE(rifle->IsGrabbable());
    left->GrabGrabbable(rifle);
    EXPECT_FALSE(right->HoldingItem());
    EXPECT_EQ(left->HeldGrabbable, rifle);
    EXPECT_EQ(rifle->GetPrimaryGrabber(), left);
    EXPECT_EQ(rifle->HeldByGrabbers().size(), 1u);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"grab", "release", "grab"}));
}

struct DropThrowCase {
    const char* what;
    GrabPhysics physics;
    bool applyVelocity;
    Vector3 velocity;
    bool gravityAfter;
};
// The controller reports 0.5 m/s up; the kinematic hand body adds nothing.
// A managed body gets its gravity back (off, as made); an unmanaged one keeps what it was given.
// clang-format off
const DropThrowCase cDropThrowCases[] = {
    {.what = "throw", .physics = GrabPhysics::Velocity, .applyVelocity = true, .velocity = {0, 1.0f, 0}},
    {.what = "no velocity", .physics = GrabPhysics::Velocity, .velocity = {0, 0, 0}},
    {.what = "unmanaged", .physics = GrabPhysics::None, .applyVelocity = true, .velocity = {0, 0, 0},
     .gravityAfter = true},
};
// clang-format on
using DropThrowTest = engine::testing::TableTest<HoldingTest, DropThrowCase>;

TEST_P(DropThrowTest, ADropThrowsOnlyWhenAskedAndNeverTouchesAnUnmanagedBody) {
    const DropThrowCase& c = GetParam();
    engine::DestroyImmediate(left->gameObject());
    xr.sim.SetVelocity(xr.right, {0, 0.5f, 0});
    Grabbable* box = MakeBox("Box", {0, 1, 0.05f});
    box->GrabPhysics = c.physics;
    Frames(1);
    right->GrabGrabbable(box);
    Frames(5);
    box->rigid()->useGravity = true;
    box->DropItem(right, c.applyVelocity, true);
    EXPECT_FALSE(box->BeingHeld);
    ExpectNear(box->rigid()->velocity(), c.velocity, 1e-3f);
    EXPECT_EQ(box->rigid()->useGravity, c.gravityAfter);
}
INSTANTIATE_TEST_SUITE_P(Holding, DropThrowTest, ::testing::ValuesIn(cDropThrowCases),
                         engine::testing::RowName{});

TEST_F(HoldingTest, AJumpSuspendsTheBreakDistanceForAFifthOfASecond) {
    engine::DestroyImmediate(left->gameObject());
    Grabbable* box = MakeBox("Box", {0, 1, 0.05f});
    box->GrabPhysics = GrabPhysics::None;  // stays where the test puts it
    box->BreakDistance = 0.3f;
    Frames(1);
    right->GrabGrabbable(box);
    Frames(3);
    // The item jumps 0.4 m away from the hand, beyond the break distance: the check waits 0.2 s
    // from the jump's frame (still held 0.18 s after it, dropped by 0.22 s).
    box->transform()->SetPosition({0, 1, 0.45f});
    Frames(1);
    ASSERT_TRUE(box->BeingHeld);
    Frames(9);
    EXPECT_TRUE(box->BeingHeld);
    Frames(2);
    EXPECT_FALSE(box->BeingHeld);
    EXPECT_FALSE(right->HoldingItem());
}

struct DependentCase {
    const char* what;
    bool jointed;
};
const DependentCase cDependentCases[] = {
    {.what = "jointed", .jointed = true},
    {.what = "free", .jointed = false},
};
using DependentTest = engine::testing::TableTest<HoldingTest, DependentCase>;

TEST_P(DependentTest, AJointedItemLetsGoWhenTheItemItDependsOnIsReleased) {
    const bool jointed = GetParam().jointed;
    Grabbable* frame = MakeBox("Frame", {0, 1, 0.55f});
    Grabbable* slide = MakeBox("Slide", {0, 1, 0.05f});
    slide->GrabPhysics = GrabPhysics::None;
    slide->OtherGrabbableMustBeGrabbed = frame;
    if (jointed) {
        slide->gameObject()->AddComponent<engine::ConfigurableJoint>();
    }
    Frames(1);
    EXPECT_FALSE(slide->IsGrabbable());
    left->GrabGrabbable(frame);
    EXPECT_TRUE(slide->IsGrabbable());
    right->GrabGrabbable(slide);
    Frames(2);
    ASSERT_TRUE(slide->BeingHeld);
    left->TryRelease();
    Frames(1);
    EXPECT_EQ(slide->BeingHeld, !jointed);
    EXPECT_EQ(right->HoldingItem(), !jointed);
}
INSTANTIATE_TEST_SUITE_P(Holding, DependentTest, ::testing::ValuesIn(cDependentCases),
                         engine::testing::RowName{});

struct CollisionKindCase {
    const char* name;
    bool player;
    bool valid;
};
const CollisionKindCase cCollisionKindCases[] = {
    {.name = "Table", .valid = true},   {.name = "PistolClip"}, {.name = "Bullet (3)"},
    {.name = "ArrowProjectile"},        {.name = "HingeJoint"}, {.name = "clip", .valid = true},
    {.name = "Player", .player = true},
};
using CollisionKindTest = engine::testing::TableTest<HoldingTest, CollisionKindCase>;

TEST_P(CollisionKindTest, ContactsWithAmmunitionJointsAndThePlayerAreNotCollisions) {
    const CollisionKindCase& c = GetParam();
    Grabbable* box = MakeBox("Box", {0, 1, 0.05f});
    GameObject* other = GameObject::Create(c.name);
    engine::Collider* collider =
        c.player ? static_cast<engine::Collider*>(other->AddComponent<engine::CharacterController>())
                 : other->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(box->IsValidCollision(collider), c.valid);
}
INSTANTIATE_TEST_SUITE_P(Holding, CollisionKindTest, ::testing::ValuesIn(cCollisionKindCases),
                         engine::testing::RowName{});

TEST_F(HoldingTest, TheClosestGrabberIsTheNearestToTheGrabPosition) {
    Grabbable* box = MakeBox("Box", {0, 1, 0.3f});
    EXPECT_EQ(box->GetClosestGrabber(), nullptr);
    // The right hand is 0.3 m away, the left 0.2 m.
    box->AddValidGrabber(right);
    box->AddValidGrabber(left);
    EXPECT_EQ(box->GetClosestGrabber(), left);
    box->RemoveValidGrabber(left);
    EXPECT_EQ(box->GetClosestGrabber(), right);
}

TEST_F(HoldingTest, DestroyingAHeldItemFreesTheHand) {
    engine::DestroyImmediate(left->gameObject());
    Grabbable* rifle = MakeRifle();
    Frames(1);
    right->GrabGrabbable(rifle);
    std::vector<Grabbable*> released;
    right->onReleaseEvent.AddListener([&released](Grabbable* item) { released.push_back(item); });
    engine::Destroy(rifle->gameObject());
    Frames(1);
    EXPECT_FALSE(right->HoldingItem());
    EXPECT_EQ(released, std::vector<Grabbable*>{rifle});
}

}  // namespace
}  // namespace Tovek
