#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "tests/tovek/game/CombatFixture.h"

namespace Tovek::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

class VRSpecialAttackManagerTest : public CombatFixture {
protected:
    engine::GameObject* ChargeObject(Side side) const { return State(side).chargeObject.Get(); }

    void ReleaseAndSettle() {
        Release(Side::Left);
        Release(Side::Right);
        Frame(2);
    }
};

TEST_F(VRSpecialAttackManagerTest, ZonesDependOnHandAndHeightAndEndOneMetreAhead) {
    // Head at 1.5 m and a belly offset of 0.5 m keep every boundary below exact.
    SetHead({0, 1.5f, 0});
    manager->bellyHeightOffset = 0.5f;
    struct Row {
        const char* name;
        Side side;
        Vector3 hand;
        SpecialAttackType expected;
    };
    // clang-format off
    const Row rows[] = {
        {.name = "right high", .side = Side::Right, .hand = {0, 1.7f, 0.5f},
         .expected = SpecialAttackType::Special1},
        {.name = "left high", .side = Side::Left, .hand = {0, 1.7f, 0.5f},
         .expected = SpecialAttackType::Special2},
        {.name = "left low", .side = Side::Left, .hand = {0, 0.9f, 0.5f},
         .expected = SpecialAttackType::Special3},
        {.name = "right low", .side = Side::Right, .hand = {0, 0.9f, 0.5f},
         .expected = SpecialAttackType::Special4},
        {.name = "between the bands", .side = Side::Right, .hand = {0, 1.2f, 0.5f},
         .expected = SpecialAttackType::None},
        {.name = "exactly at eye level", .side = Side::Right, .hand = {0, 1.5f, 0.5f},
         .expected = SpecialAttackType::None},
        {.name = "exactly at the belly line", .side = Side::Left, .hand = {0, 1.0f, 0.5f},
         .expected = SpecialAttackType::None},
        {.name = "exactly the minimum distance ahead", .side = Side::Right, .hand = {0, 1.7f, 0.3f},
         .expected = SpecialAttackType::None},
        {.name = "just inside the far edge", .side = Side::Right, .hand = {0, 1.7f, 0.99f},
         .expected = SpecialAttackType::Special1},
        // Would spawn and fizzle every frame if starting ignored the far edge.
        {.name = "exactly one metre ahead", .side = Side::Right, .hand = {0, 1.7f, 1.0f},
         .expected = SpecialAttackType::None},
        {.name = "behind the head", .side = Side::Left, .hand = {0, 1.7f, -0.5f},
         .expected = SpecialAttackType::None},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const size_t pulsesBefore = Pulses(row.side).size();
        Hold(row.side, row.hand);
        Frame(3);
        EXPECT_EQ(State(row.side).attackType, row.expected);
        EXPECT_EQ(static_cast<bool>(State(row.side).chargeObject), row.expected != SpecialAttackType::None);
        EXPECT_EQ(CountObjects("FizzleFx(Clone)"), 0);
        // Three charging frames give three pulses; no charge, no pulse.
        EXPECT_EQ(Pulses(row.side).size() - pulsesBefore, row.expected != SpecialAttackType::None ? 3u : 0u);
        ReleaseAndSettle();
        for (engine::GameObject* object : world->objects()) {
            if (object != nullptr && object->name() == "FizzleFx(Clone)") {
                engine::DestroyImmediate(object);
            }
        }
    }
}

TEST_F(VRSpecialAttackManagerTest, ZonesFollowTheRigWhenItMovesTurnsOrScales) {
    struct Row {
        const char* name;
        Vector3 position;
        Quaternion rotation;
        float scale;
        // Headset taken out of the tracking space and the space named in the setting instead.
        bool namedTrackingSpace;
    };
    // clang-format off
    const Row rows[] = {
        {.name = "walked away", .position = {10, 0, -5}, .rotation = Quaternion::identity, .scale = 1.0f},
        {.name = "snap-turned", .position = {0, 0, 0}, .rotation = Quaternion::Euler(0, 90, 0),
         .scale = 1.0f},
        {.name = "scaled up", .position = {0, 0, 0}, .rotation = Quaternion::identity, .scale = 2.0f},
        {.name = "all at once", .position = {-3, 0.5f, 7}, .rotation = Quaternion::Euler(0, -135, 0),
         .scale = 0.5f},
        {.name = "named tracking space", .position = {4, 0, 4}, .rotation = Quaternion::Euler(0, 45, 0),
         .scale = 1.0f, .namedTrackingSpace = true},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        rig->SetPositionAndRotation(row.position, row.rotation);
        rig->SetLocalScale({row.scale, row.scale, row.scale});
        if (row.namedTrackingSpace) {
            head->SetParent(nullptr, true);
            manager->trackingSpace = trackingSpace;
        }
        const int fizzlesBefore = CountObjects("FizzleFx(Clone)");
        Hold(Side::Right, cHighZone);
        Frame(2);
        EXPECT_EQ(State(Side::Right).attackType, SpecialAttackType::Special1);
        EXPECT_EQ(State(Side::Right).chargeTimer, 2.0f / 64.0f);
        EXPECT_EQ(CountObjects("FizzleFx(Clone)"), fizzlesBefore);
        ReleaseAndSettle();
    }
}

TEST_F(VRSpecialAttackManagerTest, ChargeIsFullOnTheFrameTheTimerReachesChargeTime) {
    struct Row {
        int heldFrames;
        bool launches;
    };
    // The spawn frame charges too, so 320 held frames make exactly 5 s.
    const Row rows[] = {{.heldFrames = cFullChargeFrames - 1},
                        {.heldFrames = cFullChargeFrames, .launches = true},
                        {.heldFrames = cFullChargeFrames + 30, .launches = true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.heldFrames);
        manager->currentMana = 100.0f;
        audio().Clear();
        Hold(Side::Right, cHighZone);
        Frame(row.heldFrames);
        engine::Ref<engine::GameObject> orb = ChargeObject(Side::Right);
        ASSERT_TRUE(orb);
        Release(Side::Right);
        Frame();

        EXPECT_EQ(audio().CountPlays("ready"), row.launches ? 1 : 0);
        const engine::HapticImpulseRecord last = Pulses(Side::Right).back();
        if (row.launches) {
            EXPECT_EQ(manager->currentMana, 60.0f);
            ASSERT_TRUE(orb);
            EXPECT_EQ(orb->transform()->parent(), nullptr);
            EXPECT_TRUE(orb->GetComponent<SpecialAttackProjectile>()->IsLaunched());
            EXPECT_EQ(orb->GetComponent<engine::Rigidbody>()->velocity(), Vector3(0, 0, 25));
            EXPECT_EQ(last.amplitude, 1.0f);
            EXPECT_EQ(last.duration, 0.4f);
            engine::DestroyImmediate(orb.Get());
        } else {
            EXPECT_EQ(manager->currentMana, 100.0f);
            EXPECT_FALSE(orb);
            EXPECT_EQ(audio().CountPlays("failed"), 1);
            EXPECT_EQ(CountObjects("FizzleFx(Clone)"), 1);
            EXPECT_EQ(last.amplitude, 0.8f);
            EXPECT_EQ(last.duration, 0.15f);
        }
        EXPECT_FALSE(State(Side::Right).chargeObject);
        EXPECT_EQ(State(Side::Right).attackType, SpecialAttackType::None);
        ReleaseAndSettle();
    }
}

TEST_F(VRSpecialAttackManagerTest, ChargingGrowsTheOrbRaisesItsPitchAndPulsesTheHand) {
    Hold(Side::Right, cHighZone);
    Frame(160);  // 2.5 s: half charged
    engine::GameObject* orb = ChargeObject(Side::Right);
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(orb->transform()->parent(), rightAnchor);
    ExpectNear(orb->transform()->position(), rightAnchor->position());
    EXPECT_FLOAT_EQ(orb->transform()->localScale().x, 0.505f);                  // 0.01 + 0.99 × 0.5
    EXPECT_FLOAT_EQ(orb->GetComponent<engine::AudioSource>()->pitch(), 1.15f);  // 0.8 + 0.7 × 0.5
    std::vector<engine::HapticImpulseRecord> pulses = Pulses(Side::Right);
    ASSERT_EQ(pulses.size(), 160u);
    EXPECT_FLOAT_EQ(pulses.back().amplitude, 0.3f);  // 0.6 × 0.5
    EXPECT_EQ(pulses.back().duration, 0.05f);

    // Once full the charge stops: no more growth and no more pulses, however long it is held.
    Frame(200);
    EXPECT_EQ(orb->transform()->localScale(), Vector3::one);
    EXPECT_EQ(Pulses(Side::Right).size(), 320u);
}

TEST_F(VRSpecialAttackManagerTest, LeavingTheZoneFizzlesAndAChargeRestartsOnlyBackInAZone) {
    Hold(Side::Right, cHighZone);
    Frame(10);
    Hold(Side::Right, cNoZone);
    Frame();
    EXPECT_FALSE(State(Side::Right).chargeObject);
    ASSERT_EQ(CountObjects("FizzleFx(Clone)"), 1);
    engine::GameObject* effect = engine::GameObject::Find("FizzleFx(Clone)");
    // Where the orb was when it fizzled: in the hand, which had already moved out.
    ExpectNear(effect->transform()->position(), cNoZone);
    EXPECT_EQ(effect->transform()->rotation(), Quaternion::identity);

    Frame(5);
    EXPECT_FALSE(State(Side::Right).chargeObject);
    Hold(Side::Right, cHighZone);
    Frame();
    EXPECT_TRUE(State(Side::Right).chargeObject);
    EXPECT_EQ(State(Side::Right).chargeTimer, 1.0f / 64.0f);
    EXPECT_EQ(manager->currentMana, 100.0f);
}

TEST_F(VRSpecialAttackManagerTest, AFullChargeStaysInTheHandAndLaunchesFromAnywhere) {
    rightAnchor->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Hold(Side::Right, cHighZone);
    Frame(cFullChargeFrames);
    Hold(Side::Right, cNoZone);
    Frame(10);
    engine::Ref<engine::GameObject> orb = ChargeObject(Side::Right);
    ASSERT_TRUE(orb);
    ExpectNear(orb->transform()->position(), cNoZone);
    Release(Side::Right);
    Frame();
    EXPECT_EQ(manager->currentMana, 60.0f);
    // Along the anchor's forward axis, turned to +X.
    const Vector3 velocity = orb->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(velocity.x, 25.0f, 1e-4f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-4f);
}

TEST_F(VRSpecialAttackManagerTest, BothInputsStartAChargeEitherKeepsIt) {
    struct Row {
        const char* name;
        float trigger;
        float grip;
        bool starts;
    };
    const Row starts[] = {
        {.name = "both pressed", .trigger = 0.51f, .grip = 0.51f, .starts = true},
        {.name = "trigger only", .trigger = 1.0f, .grip = 0.5f},
        {.name = "grip only", .trigger = 0.5f, .grip = 1.0f},
    };
    for (const Row& row : starts) {
        SCOPED_TRACE(row.name);
        Hold(Side::Right, cHighZone, row.trigger, row.grip);
        Frame();
        EXPECT_EQ(static_cast<bool>(State(Side::Right).chargeObject), row.starts);
        ReleaseAndSettle();
    }
    const Row keeps[] = {
        {"trigger lightly held", 0.11f, 0.0f, true},
        {"grip lightly held", 0.0f, 0.11f, true},
        {"both at the release line", 0.1f, 0.1f, false},
    };
    for (const Row& row : keeps) {
        SCOPED_TRACE(row.name);
        Hold(Side::Right, cHighZone);
        Frame();
        Hold(Side::Right, cHighZone, row.trigger, row.grip);
        Frame();
        EXPECT_EQ(static_cast<bool>(State(Side::Right).chargeObject), row.starts);
        EXPECT_EQ(State(Side::Right).chargeTimer, row.starts ? 2.0f / 64.0f : 0.0f);
        ReleaseAndSettle();
    }
}

TEST_F(VRSpecialAttackManagerTest, ManaIsCheckedAtTheStartAndBothHandsCanOverspendIt) {
    manager->currentMana = 39.0f;
    Hold(Side::Right, cHighZone);
    Frame();
    EXPECT_FALSE(State(Side::Right).chargeObject);  // 39 + 1/32 < 40
    ReleaseAndSettle();

    manager->currentMana = 50.0f;
    // Apart, so the two orbs do not push each other while they grow.
    Hold(Side::Left, {-0.6f, 1.8f, 0.5f});
    Hold(Side::Right, cHighZone);
    Frame(cFullChargeFrames);
    EXPECT_EQ(manager->currentMana, 60.0f);  // 50 + 320/32
    Release(Side::Left);
    Release(Side::Right);
    Frame();
    EXPECT_EQ(manager->currentMana, -19.96875f);  // 60 + 1/32 - 2 × 40, no clamp
    Frame(32);
    EXPECT_EQ(manager->currentMana, -18.96875f);
}

TEST_F(VRSpecialAttackManagerTest, AnOrbDestroyedElsewhereDoesNotLeaveItsChargeBehind) {
    Hold(Side::Right, cHighZone);
    Frame(cFullChargeFrames);
    ASSERT_TRUE(State(Side::Right).isFullyCharged);
    engine::Destroy(ChargeObject(Side::Right));
    Frame(2);  // removed at the end of the first frame; the second starts a new charge
    ASSERT_TRUE(State(Side::Right).chargeObject);
    EXPECT_FALSE(State(Side::Right).isFullyCharged);
    EXPECT_EQ(State(Side::Right).chargeTimer, 1.0f / 64.0f);
    Release(Side::Right);
    Frame();
    EXPECT_EQ(CountObjects("FizzleFx(Clone)"), 1);
    EXPECT_EQ(manager->currentMana, 100.0f);
}

TEST_F(VRSpecialAttackManagerTest, ADisconnectedControllerCountsAsARelease) {
    Hold(Side::Right, cHighZone);
    Frame(10);
    sim->Disconnect(rightDevice);
    Frame();
    EXPECT_FALSE(State(Side::Right).chargeObject);
    EXPECT_EQ(CountObjects("FizzleFx(Clone)"), 1);
}

TEST_F(VRSpecialAttackManagerTest, MissingRigPiecesLogOnceAndChargeNothing) {
    struct Row {
        const char* name;
        void (*breakRig)(VRSpecialAttackManager&);
    };
    // clang-format off
    const Row rows[] = {
        {.name = "no headset", .breakRig = [](VRSpecialAttackManager& m) { m.headset = nullptr; }},
        {.name = "no anchor",
         .breakRig = [](VRSpecialAttackManager& m) { m.rightControllerAnchor = nullptr; }},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::GameObject* object = engine::GameObject::Create("Broken");
        auto* broken = object->AddComponent<VRSpecialAttackManager>();
        broken->headset = head;
        broken->leftControllerAnchor = leftAnchor;
        broken->rightControllerAnchor = rightAnchor;
        broken->attackPrefabs = manager->attackPrefabs;
        row.breakRig(*broken);
        manager->SetEnabled(false);
        engine::LogCapture log;
        Hold(Side::Right, cHighZone);
        Frame(5);
        EXPECT_FALSE(broken->rightHand().chargeObject);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_EQ(CountObjects("Orb(Clone)"), 0);
        ReleaseAndSettle();
        engine::DestroyImmediate(object);
    }
}

TEST_F(VRSpecialAttackManagerTest, AnAttackWithoutAProjectileGrowsAndIsOnlyLetGo) {
    engine::GameObject* plain = MakeTemplate("Plain");
    plain->AddComponent<engine::Rigidbody>()->useGravity = false;
    manager->attackPrefabs[0].prefab = plain;  // Special1
    Hold(Side::Right, cHighZone);
    Frame(cFullChargeFrames);
    engine::Ref<engine::GameObject> charge = ChargeObject(Side::Right);
    ASSERT_TRUE(charge);
    EXPECT_EQ(charge->transform()->localScale(), Vector3::one);
    Release(Side::Right);
    Frame(10);
    ASSERT_TRUE(charge);
    EXPECT_EQ(charge->transform()->parent(), nullptr);
    ExpectNear(charge->transform()->position(), cHighZone);
    EXPECT_EQ(manager->currentMana, 60.28125f);  // paid all the same: 100 - 40, then 9 frames of 1/32
}

TEST_F(VRSpecialAttackManagerTest, AZoneWithoutATemplateNeverCharges) {
    manager->attackPrefabs[0].prefab = nullptr;  // Special1
    Hold(Side::Right, cHighZone);
    Frame(20);
    EXPECT_FALSE(State(Side::Right).chargeObject);
    EXPECT_TRUE(Pulses(Side::Right).empty());
    EXPECT_EQ(manager->currentMana, 100.0f);
}

}  // namespace
}  // namespace Tovek::testing
