/*
 * Drives spikes into blocks and checks when PunctureCollider sticks, how far it can slide in, and
 * what makes it let go. One fixture builds spikes and blocks, a table of strikes runs on it, and a
 * second fixture repeats a strike that sticks and puts the spike in a hand. Depth is read from the
 * y of the helper joint's connected anchor: the smaller the value, the deeper the spike.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/damage/DamageTypes.h"
#include "tovek/damage/PunctureCollider.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

/// Spikes along +Y struck into blocks above them, on a real Bullet world with a hand to hold them.
class PunctureTest : public testing::GrabRig {
protected:
    void SetUp() override {
        GrabRig::SetUp();
        RegisterDamageTypes(engine::TypeRegistry::Global());
    }

    /// A 30 cm spike along +Y, gravity-free, its tip at +Y.
    PunctureCollider* MakeSpike(const Vector3& position) {
        GameObject* spike = GameObject::Create("Spike");
        // The object stays inactive while it is put together, so its components wake only when the
        // collider, body and grabbable are all there.
        spike->SetActive(false);
        spike->transform()->SetPosition(position);
        // The box is centred on the object, so the tip is 0.15 m above its position.
        spike->AddComponent<engine::BoxCollider>()->size = {0.02f, 0.3f, 0.02f};
        spike->AddComponent<engine::Rigidbody>()->useGravity = false;
        spikeItem = spike->AddComponent<Grabbable>();
        spikeItem->GrabPhysics = GrabPhysics::Kinematic;
        auto* puncture = spike->AddComponent<PunctureCollider>();
        spike->SetActive(true);
        return puncture;
    }

    // Without a body the block is a bare collider: a wall that nothing can move, or a part of
    // whatever body its parent has.
    GameObject* MakeBlock(const char* name, const Vector3& position, bool body = true,
                          bool kinematic = false) {
        GameObject* block = GameObject::Create(name);
        block->transform()->SetPosition(position);
        block->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.2f, 0.4f};
        if (body) {
            auto* rigid = block->AddComponent<engine::Rigidbody>();
            rigid->useGravity = false;
            rigid->isKinematic = kinematic;
            rigid->mass = 2.0f;
        }
        return block;
    }

    // The grabbable of the latest spike made; each MakeSpike call replaces it.
    Grabbable* spikeItem = nullptr;
};

// Flags that a row leaves out are false, so a row without sticks expects the spike to stay loose.
struct StrikeCase {
    const char* what;
    float speed;
    bool kinematic;
    bool isStatic;
    bool childOfBody;
    bool sticks;
};
// clang-format off
const StrikeCase cStrikeCases[] = {
    {.what = "a fast strike", .speed = 8.0f, .sticks = true},
    {.what = "a slow touch", .speed = 0.3f},
    {.what = "a kinematic body", .speed = 8.0f, .kinematic = true},
    {.what = "a body marked static", .speed = 8.0f, .isStatic = true},
    {.what = "a collider on a kinematic body's child", .speed = 8.0f, .kinematic = true,
     .childOfBody = true},
};
// clang-format on
using StrikeTest = engine::testing::TableTest<PunctureTest, StrikeCase>;

TEST_P(StrikeTest, AHardStrikeSticksOnlyIntoAFreeBodyAtTheShallowestDepth) {
    const StrikeCase& c = GetParam();
    const float x = 2.0f;
    PunctureCollider* spike = MakeSpike({x, 1, 0});
    // The spike's tip is at 1.15 and the block's underside at 1.4. At 8 m/s the 0.25 m gap closes
    // in about 0.03 s.
    GameObject* block = MakeBlock("Block", {x, 1.5f, 0}, !c.childOfBody, c.kinematic);
    block->isStatic = c.isStatic;
    if (c.childOfBody) {
        GameObject* owner = MakeBlock("Owner", {x, 3.0f, 0}, true, c.kinematic);
        // Only the block's collider may be struck; the owner supplies nothing but the kinematic
        // body that the strike must find through the parent.
        owner->GetComponent<engine::BoxCollider>()->SetEnabled(false);
        block->transform()->SetParent(owner->transform(), true);
    }
    Frames(1);
    spike->GetComponent<engine::Rigidbody>()->SetVelocity({0, c.speed, 0});
    // Ends at the first puncture, so that the joint is read at its starting depth. Rows that don't
    // stick run all 30 frames.
    for (int i = 0; i < 30 && !spike->HasPunctured; ++i) {
        Frames(1);
    }
    EXPECT_EQ(spike->HasPunctured, c.sticks) << c.what;
    if (!c.sticks) {
        return;
    }
    EXPECT_EQ(spike->PuncturedObject.Get(), block);
    ASSERT_NE(spike->HelperJoint(), nullptr);
    const float blockY = spike->transform()->InverseTransformPoint(block->transform()->position()).y;
    // The anchor starts MinPenetration short of the block's centre, measured along the spike's own
    // y axis.
    EXPECT_NEAR(spike->HelperJoint()->connectedAnchor().y, blockY - spike->MinPenetration, 0.002f);
    // The two shapes now overlap, and without this the solver would push them apart against the
    // joint.
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(spike->GetComponent<engine::Collider>(),
                                                    block->GetComponent<engine::Collider>()));
}
INSTANTIATE_TEST_SUITE_P(Puncture, StrikeTest, ::testing::ValuesIn(cStrikeCases), engine::testing::RowName{});

/// A spike stuck 5 cm into a 2 kg block above it, then held by the right hand.
class StuckSpikeTest : public PunctureTest {
protected:
    void SetUp() override {
        PunctureTest::SetUp();
        spike = MakeSpike({0, 1, 0});
        block = MakeBlock("Block", {0, 1.5f, 0});
        Frames(1);
        spike->GetComponent<engine::Rigidbody>()->SetVelocity({0, 8, 0});
        for (int i = 0; i < 30 && !spike->HasPunctured; ++i) {
            Frames(1);
        }
        // A fatal failure in SetUp keeps the test body from running, and the next line needs the
        // joint to exist.
        ASSERT_TRUE(spike->HasPunctured);
        shallowest = spike->HelperJoint()->connectedAnchor().y;
        hand = MakeHand(ControllerHand::Right, spike->transform()->position());
        SetGrip(ControllerHand::Right, 1.0f);
        Frames(2);
        hand->GrabGrabbable(spikeItem);
        Frames(1);
    }

    // Valid only while the spike is stuck: after it lets go HelperJoint() is null.
    float AnchorY() const { return spike->HelperJoint()->connectedAnchor().y; }

    void MoveHand(float dy, int frames) {
        // Stops as soon as the spike comes loose, so the frame count is an upper bound on the
        // movement.
        for (int i = 0; i < frames && spike->HasPunctured; ++i) {
            hand->transform()->SetPosition(hand->transform()->position() + Vector3{0, dy, 0});
            Frames(1);
        }
    }

    PunctureCollider* spike = nullptr;
    GameObject* block = nullptr;
    Grabber* hand = nullptr;
    float shallowest = 0.0f;
};

TEST_F(StuckSpikeTest, PushedAgainstAWallItGoesDeeperUpToItsLimitAndAHardPullTearsItOut) {
    EXPECT_FLOAT_EQ(spike->HelperJoint()->connectedMassScale, 0.0001f);  // the hand leads
    // The low scale belongs to the hold, so letting go must bring it back to 1. The spike is then
    // grabbed again for the pushing below.
    hand->TryRelease();
    Frames(1);
    EXPECT_FLOAT_EQ(spike->HelperJoint()->connectedMassScale, 1.0f);
    hand->GrabGrabbable(spikeItem);
    Frames(1);

    // Held up into a wall behind the block: the block stays, the spike slides in.
    GameObject* wall = MakeBlock("Wall", block->transform()->position() + Vector3{0, 0.25f, 0}, false);
    wall->isStatic = true;
    float previous = AnchorY();
    // Both boxes are 0.2 m high and their centres 0.25 m apart, which leaves a 5 cm gap. Of the 8
    // cm pushed, about 5 close that gap with the block moving along and 3 go into it, hence a
    // check for more than 2.
    MoveHand(0.01f, 8);
    EXPECT_LT(AnchorY(), previous - 0.02f);
    previous = AnchorY();
    MoveHand(0.01f, 20);
    // The first anchor was the block's centre less MinPenetration. Adding that back gives the
    // centre, and taking MaxPenetration off gives the lowest anchor allowed.
    const float deepest = shallowest + spike->MinPenetration - spike->MaxPenetration;
    EXPECT_LT(AnchorY(), previous);
    EXPECT_NEAR(AnchorY(), deepest, 1e-4f);  // and no deeper
    ASSERT_TRUE(spike->HasPunctured);
    engine::Destroy(wall);

    // A heavy block pulled fast lags the hand past the break distance.
    block->GetComponent<engine::Rigidbody>()->mass = 1000.0f;
    MoveHand(-0.05f, 20);
    EXPECT_FALSE(spike->HasPunctured);
    EXPECT_EQ(spike->PuncturedObject.Get(), nullptr);
    EXPECT_EQ(spike->HelperJoint(), nullptr);
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(spike->GetComponent<engine::Collider>(),
                                                     block->GetComponent<engine::Collider>()));
    // The spike's own references are cleared at once; the helper object and the block's joint are
    // looked for after a frame, which gives their destruction time to finish.
    Frames(1);
    EXPECT_EQ(GameObject::Find("JointHelper"), nullptr);
    EXPECT_EQ(block->GetComponent<engine::FixedJoint>(), nullptr);
}

TEST_F(StuckSpikeTest, WithoutABreakDistanceOnlyLosingTheBodyLetsGo) {
    // Zero turns tearing out off, so the 50 cm pull below stretches the joint without ending it.
    spike->BreakDistance = 0.0f;
    block->GetComponent<engine::Rigidbody>()->mass = 1000.0f;
    MoveHand(-0.05f, 10);
    EXPECT_TRUE(spike->HasPunctured);
    EXPECT_GT(spike->PunctureValue, 0.2f);

    engine::Destroy(block);
    // Nobody tells the spike that the block is gone; it has to notice within these frames and drop
    // its joint.
    Frames(2);
    EXPECT_FALSE(spike->HasPunctured);
    EXPECT_EQ(spike->HelperJoint(), nullptr);
}

TEST_F(StuckSpikeTest, ASpikeDestroyedWhileStuckTakesItsJointsWithIt) {
    engine::Destroy(spike->gameObject());
    Frames(2);
    EXPECT_EQ(GameObject::Find("JointHelper"), nullptr);
    // The block outlives the spike, so a joint left on it would tie it to a helper that no longer
    // exists.
    EXPECT_EQ(block->GetComponent<engine::FixedJoint>(), nullptr);
}

}  // namespace
}  // namespace Tovek
