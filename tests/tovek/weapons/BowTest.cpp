/*
 * Shoots arrows from a bow and straight from code, and checks the draw, the launch, the damage and
 * how an arrow stays in what it hits. A shared rig loads the settings and registers the types
 * needed to build the arrow template; one fixture adds a bow held in the left hand, another
 * launches through ShootArrow. In the bow tests the right hand enters the string area, nocks,
 * draws back and lets go, and GrabbedArrow names the arrow on the string until then. Frames run
 * between these steps because nocking, loosing and collisions happen in updates and physics steps,
 * and Flying turns false once an arrow has struck.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/data/ProjectSettingsFile.h"
#include "engine/data/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/weapons/GunRig.h"
#include "tovek/grab/GrabTypes.h"
#include "tovek/weapons/Arrow.h"
#include "tovek/weapons/ArrowGrabArea.h"
#include "tovek/weapons/Bow.h"
#include "tovek/weapons/BowArm.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr Vector3 cBowPosition{-0.5f, 1.0f, 0.0f};

/// The gun rig able to build the arrow template: its layers, colliders, bodies and grab parts.
class ArcheryRig : public testing::GunRig {
protected:
    void SetUp() override {
        GunRig::SetUp();
        engine::LoadProjectSettings();
        // The template's components are looked up by registered type, so this must be done before
        // the first arrow is loaded.
        engine::RegisterPhysicsTypes(engine::TypeRegistry::Global());
        RegisterGrabTypes(engine::TypeRegistry::Global());
    }
    void TearDown() override {
        // Loaded resources, project settings and layer names are process-wide. They are cleared
        // here so that the next test starts from its own.
        engine::Resources::UnloadAll();
        engine::ProjectSettings::Reset();
        engine::LayerMask::ResetNames();
        GunRig::TearDown();
    }

    GameObject* MakeArrow(const Vector3& position) {
        GameObject* arrowTemplate = engine::Resources::Load<GameObject>("Arrow2");
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value; on failure the caller gets null.
        EXPECT_NE(arrowTemplate, nullptr);
        return arrowTemplate != nullptr ? engine::Instantiate(arrowTemplate, position, Quaternion::identity)
                                        : nullptr;
    }
};

/// A bow held still in the left hand, facing +Z: its knock at its origin, the arrow rest 10 cm
/// ahead, a string trigger around the knock and one limb. The right hand draws.
class BowTest : public ArcheryRig {
protected:
    void SetUp() override {
        ArcheryRig::SetUp();
        GameObject* object = GameObject::Create("Bow");
        // Inactive while it is put together, so the components wake only at SetActive(true), with
        // knock, rest, limb and text already assigned.
        object->SetActive(false);
        object->transform()->SetPosition(cBowPosition);
        object->AddComponent<engine::BoxCollider>()->size = {0.05f, 0.6f, 0.05f};
        object->AddComponent<engine::Rigidbody>()->useGravity = false;
        bowItem = object->AddComponent<Grabbable>();
        bowItem->GrabPhysics = GrabPhysics::None;
        bow = object->AddComponent<Bow>();
        GameObject* knock = Child(object, "Knock", Vector3::zero);
        GameObject* rest = Child(object, "Rest", {0, 0, 0.1f});
        GameObject* area = Child(object, "String", Vector3::zero);
        auto* trigger = area->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.08f;
        area->AddComponent<ArrowGrabArea>();
        GameObject* limb = Child(object, "Limb", {0, 0.3f, 0});
        arm = limb->AddComponent<BowArm>();
        arm->BowItem = bow;
        bow->ArrowKnock = knock->transform();
        bow->ArrowRest = rest->transform();
        percent = GameObject::Create("Percent")->AddComponent<engine::Text>();
        bow->PercentageUI = percent;
        object->SetActive(true);
        leftHand->transform()->SetPosition(cBowPosition);
        // Half a metre to the side, far outside the string trigger's 0.08 m radius, so nothing is
        // nocked before a test asks for it.
        rightHand->transform()->SetPosition(cBowPosition + Vector3{0.5f, 0, 0});
        // An open right hand can't pick up the bow while the left one takes it.
        SetGrip(ControllerHand::Right, 0.0f);
        Frames(2);
        // Grabbed by a direct call, so the set-up doesn't depend on reach or on grip input for the
        // bow.
        leftHand->GrabGrabbable(bowItem);
        Frames(1);
    }

    static GameObject* Child(GameObject* parent, const char* name, const Vector3& local) {
        GameObject* child = GameObject::Create(name);
        // The false keeps the local values instead of the world pose, so the child is placed
        // relative to the bow wherever that stands.
        child->transform()->SetParent(parent->transform(), false);
        child->transform()->SetLocalPosition(local);
        return child;
    }

    /// The right hand comes to the string, squeezes its trigger (a new arrow) and draws back
    /// evenly over `frames` frames.
    Arrow* NockAndDraw(float back, int frames = 10) {
        rightHand->transform()->SetPosition(cBowPosition);
        // The string area has to notice the hand before the trigger is squeezed, hence frames
        // between the two steps.
        Frames(2);
        SetTrigger(ControllerHand::Right, 1.0f);
        Frames(2);
        Arrow* arrow = bow->GrabbedArrow.Get();
        // Null when nothing was nocked; callers assert on the result before they use it.
        if (arrow == nullptr) {
            return nullptr;
        }
        for (int i = 1; i <= frames; ++i) {
            // Runs from 1/frames up to exactly 1, so the last step lands on the full distance: 0.3
            // m in 10 frames is 3 cm a frame.
            const float share = static_cast<float>(i) / static_cast<float>(frames);
            // The bow faces +Z, so drawing back is towards -Z.
            rightHand->transform()->SetPosition(cBowPosition + Vector3{0, 0, -back * share});
            Frames(1);
        }
        Frames(2);
        return arrow;
    }

    /// Lets the trigger go (the bow looses in that frame's update) and gives the arrow one physics
    /// step of flight.
    float Loose(Arrow* arrow) {
        SetTrigger(ControllerHand::Right, 0.0f);
        Frames(2);
        // The speed is read from the body after the launch, so it is what physics made of the
        // shot, not what the bow asked for.
        return arrow->GetComponent<engine::Rigidbody>()->velocity().magnitude();
    }

    Damageable* MakeWall(const char* name, float z, float health = 100.0f) {
        GameObject* wall = GameObject::Create(name);
        wall->transform()->SetPosition({cBowPosition.x, 1.0f, z});
        wall->AddComponent<engine::BoxCollider>()->size = {3.0f, 3.0f, 0.3f};
        auto* body = wall->AddComponent<engine::Rigidbody>();
        // Without gravity the wall hangs in the arrow's path, though its body is dynamic and can
        // be joined to.
        body->useGravity = false;
        body->mass = 50.0f;
        auto* target = wall->AddComponent<Damageable>();
        target->Health = health;
        return target;
    }

    Grabbable* bowItem = nullptr;
    Bow* bow = nullptr;
    BowArm* arm = nullptr;
    engine::Text* percent = nullptr;
};

TEST_F(BowTest, AFullDrawLoosesIntoATargetThatTakesTheDamageOnceAndHoldsTheArrow) {
    Damageable* target = MakeWall("Target", 4.0f);
    // 10 % every 0.12 s, slower than the pulses' spacing: each step of the table is felt once.
    Arrow* arrow = NockAndDraw(0.3f, 60);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(rightHand->HeldGrabbable.Get(), arrow->GetComponent<Grabbable>());
    EXPECT_EQ(bowItem->GetPrimaryGrabber(), leftHand);  // the bow hand never takes the arrow
    EXPECT_NEAR(bow->DrawPercent(), 100.0f, 0.5f);
    EXPECT_EQ(percent->text.back(), '%');
    // At exactly a full draw the knock is where the hand is; it stops short only when overdrawn.
    testing::ExpectNear(bow->ArrowKnock->position(), cBowPosition + Vector3{0, 0, -0.3f});
    EXPECT_GT(arm->transform()->localEulerAngles().x, 1.0f);  // the limb bends past half a draw
    // The pulses go to the drawing hand alone, and the bow hand stays quiet.
    EXPECT_EQ(xr.sim.HapticImpulsesOf(xr.right).size(), 8u);
    EXPECT_TRUE(xr.sim.HapticImpulsesOf(xr.left).empty());

    // Launch speed is 50 times the draw length in metres, so 0.3 m gives 15.
    EXPECT_NEAR(Loose(arrow), 50.0f * 0.3f, 0.5f);
    EXPECT_TRUE(arrow->Flying);
    EXPECT_FALSE(rightHand->HoldingItem());
    EXPECT_EQ(bow->GrabbedArrow.Get(), nullptr);

    // The frame limit makes a shot that misses fail the check below instead of looping for ever.
    for (int i = 0; i < 50 && arrow->Flying; ++i) {
        Frames(1);
    }
    EXPECT_FALSE(arrow->Flying);
    // One hit takes 50 of the wall's 100 health.
    EXPECT_FLOAT_EQ(target->Health, 50.0f);
    auto* joint = arrow->GetComponent<engine::FixedJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody(), target->GetComponent<engine::Rigidbody>());
    // The arrow stays joined to the wall over these frames; the unchanged health shows that
    // lasting contact doesn't hurt it again.
    Frames(50);
    EXPECT_FLOAT_EQ(target->Health, 50.0f);
    EXPECT_EQ(arm->transform()->localRotation(), Quaternion::identity);  // at rest once undrawn
}

// One row per draw: how far the hand goes back, then the draw percentage and launch speed expected
// from it.
struct DrawCase {
    const char* name;
    float back;
    float percent;
    float speed;
};
// The knock stops 0.65 of a full draw out when overdrawn, yet the launch follows the hand.
const DrawCase cDrawCases[] = {
    {.name = "half drawn", .back = 0.15f, .percent = 50.0f, .speed = 7.5f},
    {.name = "fully drawn", .back = 0.3f, .percent = 100.0f, .speed = 15.0f},
    {.name = "overdrawn", .back = 0.5f, .percent = 65.0f, .speed = 25.0f},
};
using DrawTest = engine::testing::TableTest<BowTest, DrawCase>;

// Percentage and speed part ways when overdrawn. At 0.5 m the percentage drops to 65, while the
// speed is still 50 * 0.5 = 25; taken from the shown draw of 0.195 m it would be only 9.75.
TEST_P(DrawTest, DrawLengthSetsTheLaunchAndAnOverdrawnKnockStopsShort) {
    const DrawCase& c = GetParam();
    Arrow* arrow = NockAndDraw(c.back);
    ASSERT_NE(arrow, nullptr);
    EXPECT_NEAR(bow->DrawPercent(), c.percent, 0.5f);
    if (c.percent == 50.0f) {
        // The label is compared in full on this row only, as a check of its format.
        EXPECT_EQ(percent->text, "50%");
    }
    EXPECT_NEAR(Loose(arrow), c.speed, 0.3f);
}
INSTANTIATE_TEST_SUITE_P(Bow, DrawTest, ::testing::ValuesIn(cDrawCases), engine::testing::RowName{});

TEST_F(BowTest, ABroughtArrowIsLoosedByItsGripAndDroppingTheBowLoosesANockedOne) {
    GameObject* carried = MakeArrow(rightHand->transform()->position());
    ASSERT_NE(carried, nullptr);
    carried->GetComponent<engine::Rigidbody>()->useGravity = false;
    // The grip is squeezed before the grab because this arrow is held by the grip; an open one
    // would let it go again.
    SetGrip(ControllerHand::Right, 1.0f);
    rightHand->GrabGrabbable(carried->GetComponent<Grabbable>());
    Frames(1);
    rightHand->transform()->SetPosition(cBowPosition);
    Frames(2);
    // An arrow already in the hand is nocked by entering the string area, with no trigger press.
    ASSERT_EQ(bow->GrabbedArrow.Get(), carried->GetComponent<Arrow>());
    rightHand->transform()->SetPosition(cBowPosition + Vector3{0, 0, -0.2f});
    Frames(2);
    // The trigger means nothing for this arrow: its grab button is the grip.
    SetTrigger(ControllerHand::Right, 0.0f);
    Frames(2);
    ASSERT_NE(bow->GrabbedArrow.Get(), nullptr);
    // A grip of 0.1 already counts as let go; it needn't fall to zero.
    SetGrip(ControllerHand::Right, 0.1f);
    Frames(1);
    EXPECT_EQ(bow->GrabbedArrow.Get(), nullptr);
    EXPECT_TRUE(carried->GetComponent<Arrow>()->Flying);

    // Nocked, then the bow is dropped: the arrow leaves with whatever draw there was.
    SetGrip(ControllerHand::Right, 0.0f);
    Frames(1);
    // The hand has to leave the string area first, so that NockAndDraw brings it in as a new
    // entry.
    rightHand->transform()->SetPosition(cBowPosition + Vector3{0.5f, 0, 0});
    Frames(2);
    Arrow* arrow = NockAndDraw(0.1f);
    ASSERT_NE(arrow, nullptr);
    // The right trigger is still held from NockAndDraw, so only the dropped bow can have loosed
    // this arrow.
    leftHand->TryRelease();
    Frames(1);
    EXPECT_EQ(bow->GrabbedArrow.Get(), nullptr);
    EXPECT_TRUE(arrow->Flying);
}

TEST_F(BowTest, WithoutItsTemplateTheBowMakesNoArrowAndSaysSoOnce) {
    // Changed before the squeeze, because that is when the bow first needs the template.
    bow->ArrowPrefabName = "NoSuchArrow";
    rightHand->transform()->SetPosition(cBowPosition);
    Frames(2);
    SetTrigger(ControllerHand::Right, 1.0f);
    // The trigger is held for several frames, so a message logged on each failed try would be
    // counted more than once.
    Frames(5);
    EXPECT_EQ(bow->GrabbedArrow.Get(), nullptr);
    EXPECT_EQ(log.CountContaining("NoSuchArrow"), 1);
}

/// Arrows shot straight at things, without a bow.
class ArrowTest : public ArcheryRig {
protected:
    Arrow* Shoot(const Vector3& from, float speed = 20.0f) {
        GameObject* made = MakeArrow(from);
        // With no gravity the arrow keeps to a straight line along +Z, and a block at the same x
        // and y is sure to be in its way.
        made->GetComponent<engine::Rigidbody>()->useGravity = false;
        Frames(1);
        auto* arrow = made->GetComponent<Arrow>();
        arrow->ShootArrow(Vector3::forward * speed);
        return arrow;
    }

    GameObject* Block(const char* name, const Vector3& position, bool body, bool kinematic,
                      const Vector3& scale = Vector3::one) {
        GameObject* block = GameObject::Create(name);
        block->transform()->SetPosition(position);
        block->transform()->SetLocalScale(scale);
        block->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 0.2f};
        // Without a body the block is a bare collider, and the kinematic argument has no effect.
        if (body) {
            auto* rigid = block->AddComponent<engine::Rigidbody>();
            rigid->useGravity = false;
            rigid->isKinematic = kinematic;
            rigid->mass = 20.0f;
        }
        return block;
    }

    void FlyUntilStopped(Arrow* arrow) {
        // Gives up after 60 frames, so callers check Flying to tell a hit from a miss.
        for (int i = 0; i < 60 && arrow->Flying; ++i) {
            Frames(1);
        }
    }
};

// Joint means a FixedJoint on the arrow, Parented that it becomes a child of what it hit, and
// InPlace neither of these: its own body turns kinematic where it stopped.
enum class Holds { Joint, Parented, InPlace };
// Flags that a row leaves out are false, so the rows name only what sets them apart.
struct ArrowHoldCase {
    const char* name;
    bool body;
    bool kinematic;
    Vector3 scale;
    bool isStatic;
    Holds holds;
};
// clang-format off
const ArrowHoldCase cArrowHoldCases[] = {
    {.name = "dynamic", .body = true, .scale = Vector3::one, .holds = Holds::Joint},
    {.name = "kinematic", .body = true, .kinematic = true, .scale = Vector3::one,
     .holds = Holds::Parented},
    {.name = "kinematic stretched", .body = true, .kinematic = true, .scale = {2, 1, 1},
     .holds = Holds::InPlace},
    {.name = "static", .scale = Vector3::one, .isStatic = true, .holds = Holds::InPlace},
    {.name = "bodiless", .scale = Vector3::one, .holds = Holds::Parented},
};
// clang-format on
using ArrowHoldTest = engine::testing::TableTest<ArrowTest, ArrowHoldCase>;

TEST_P(ArrowHoldTest, WhatAnArrowHitsDecidesHowItSticks) {
    const ArrowHoldCase& c = GetParam();
    const float x = 3.0f;
    GameObject* block = Block("Block", {x, 5, 2}, c.body, c.kinematic, c.scale);
    // Set before the shot, because the arrow chooses how to stick at the moment it hits.
    block->isStatic = c.isStatic;
    Arrow* arrow = Shoot({x, 5, 0});
    FlyUntilStopped(arrow);
    ASSERT_FALSE(arrow->Flying) << c.name;
    auto* body = arrow->GetComponent<engine::Rigidbody>();
    const bool jointed = arrow->GetComponent<engine::FixedJoint>() != nullptr;
    // Comparing both sides as booleans also proves that a row uses no other hold than its own. A
    // stretched parent would distort a child's shape, which is why that row expects neither joint
    // nor parent.
    EXPECT_EQ(jointed, c.holds == Holds::Joint) << c.name;
    EXPECT_EQ(arrow->transform()->parent() == block->transform(), c.holds == Holds::Parented) << c.name;
    if (c.holds == Holds::InPlace) {
        EXPECT_TRUE(body->isKinematic) << c.name;
    }
}
INSTANTIATE_TEST_SUITE_P(Arrow, ArrowHoldTest, ::testing::ValuesIn(cArrowHoldCases),
                         engine::testing::RowName{});

TEST_F(ArrowTest, AHitOnAChildColliderOfADynamicBodyJoinsThatBody) {
    GameObject* owner = GameObject::Create("Crate");
    owner->transform()->SetPosition({0, 5, 2});
    auto* ownerBody = owner->AddComponent<engine::Rigidbody>();
    ownerBody->useGravity = false;
    ownerBody->mass = 20.0f;
    GameObject* panel = GameObject::Create("Panel");
    panel->transform()->SetParent(owner->transform(), false);
    // The collider sits on the child and the body on its parent, so the arrow has to go from the
    // collider it struck to the body that owns it.
    panel->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 0.2f};
    Arrow* arrow = Shoot({0, 5, 0});
    FlyUntilStopped(arrow);
    auto* joint = arrow->GetComponent<engine::FixedJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody(), ownerBody);
    EXPECT_EQ(arrow->transform()->parent(), nullptr);
}

TEST_F(ArrowTest, GrabbingAStuckArrowFreesItButAPlainItemKeepsItsJoint) {
    Block("Crate", {0, 5, 2}, true, false);
    Arrow* arrow = Shoot({0, 5, 0});
    FlyUntilStopped(arrow);
    ASSERT_NE(arrow->GetComponent<engine::FixedJoint>(), nullptr);
    GameObject* box = Block("Box", {3, 5, 0}, true, false);
    // The box carries a joint of its own, to show that a grab removes joints from stuck arrows and
    // not from whatever is picked up.
    box->AddComponent<engine::FixedJoint>();
    auto* plain = box->AddComponent<Grabbable>();

    rightHand->GrabGrabbable(arrow->GetComponent<Grabbable>());
    leftHand->GrabGrabbable(plain);
    Frames(1);
    EXPECT_TRUE(rightHand->HoldingItem());
    // The joint has to go, or the arrow would stay tied to the crate while held.
    EXPECT_EQ(arrow->GetComponent<engine::FixedJoint>(), nullptr);
    EXPECT_TRUE(leftHand->HoldingItem());
    EXPECT_NE(box->GetComponent<engine::FixedJoint>(), nullptr);
}

TEST_F(ArrowTest, ItPassesThePlayerEarlyDoesNotStickInWhatItKillsAndIsGoneAfterTenSeconds) {
    // The player stands at z = 1, between the shot at 0 and the target at 3, so the arrow can only
    // reach the target by passing through.
    GameObject* player = Block("PlayerBody", {0, 5, 1}, true, true);
    Damageable* target = MakeTarget(0.0f, 30.0f);
    target->transform()->SetPosition({0, 5, 3});
    target->GetComponent<engine::Rigidbody>()->mass = 20.0f;
    // The dead target stays in the scene, so it can still be queried, and the absent joint and
    // parent are down to the kill rather than to a vanished object.
    target->DestroyOnDeath = false;
    Arrow* arrow = Shoot({0, 5, 0});
    FlyUntilStopped(arrow);
    EXPECT_GT(arrow->transform()->position().z, player->transform()->position().z);
    EXPECT_FALSE(arrow->Flying);
    EXPECT_TRUE(target->IsDestroyed());
    EXPECT_EQ(arrow->GetComponent<engine::FixedJoint>(), nullptr);
    EXPECT_EQ(arrow->transform()->parent(), nullptr);

    // A Ref turns false once its object is destroyed; a raw pointer would dangle after the second
    // wait.
    engine::Ref<GameObject> left = arrow->gameObject();
    // 9.5 s after the hit the arrow is still there, and one more second takes it past ten. The
    // flight of 3 m at speed 20 adds only about 0.15 s, too little to upset either check.
    Frames(static_cast<int>(9.5f / testing::cStep));
    EXPECT_TRUE(left);
    Frames(static_cast<int>(1.0f / testing::cStep));
    EXPECT_FALSE(left);
}

}  // namespace
}  // namespace Tovek
