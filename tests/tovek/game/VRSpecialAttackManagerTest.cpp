/*
 * Drives a special-attack manager frame by frame with simulated hands and checks which charge
 * starts, how it grows, and whether it ends in a launch or a fizzle. A test places a hand and sets
 * its inputs with Hold or Release, advances time with Frame, then reads the per-hand State, the
 * recorded pulses and sounds, and the clones in the scene. An input change shows its effect once
 * the next Frame has run, so the two belong together. Time moves in steps of 1/64 s, which a float
 * holds exactly, so timers and mana can be compared with plain equality. Tables of rows cover the
 * boundaries, and single tests cover sequences such as leaving a zone or losing an orb.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/game/CombatFixture.h"

namespace Tovek::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

using Side = CombatFixture::Side;
// Tests that spell out 160, 200 or 320 frames rest on this being 320, so they have to change along
// with it.
constexpr int cFullChargeFrames = CombatFixture::cFullChargeFrames;

class VRSpecialAttackManagerTest : public CombatFixture {
protected:
    // Plain pointer to the orb in that hand, or null when there is none. It does not follow the
    // orb's lifetime, so a test that looks again after a frame that may destroy the orb keeps it
    // in an engine::Ref, which then tests false.
    engine::GameObject* ChargeObject(Side side) const { return State(side).chargeObject.Get(); }

    // Lets both hands go and runs two frames, so that the next part of a test starts with no input
    // held over from the last one.
    void ReleaseAndSettle() {
        Release(Side::Left);
        Release(Side::Right);
        Frame(2);
    }
};

// One hand position and the attack that holding there should start. None means no charge at all,
// so the same field also decides whether an orb and pulses are expected.
struct ZoneCase {
    const char* name;
    Side side;
    Vector3 hand;
    SpecialAttackType expected;
};
// clang-format off
const ZoneCase cZoneCases[] = {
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
using ZoneTest = engine::testing::TableTest<VRSpecialAttackManagerTest, ZoneCase>;

// The head at 1.5 m puts the belly line at 1.5 - 0.5 = 1.0 m: a hand at 1.7 is high, at 0.9 low,
// and at 1.2 in neither band. The edges are exclusive, so a hand at exactly 1.5 or 1.0 m height,
// or exactly 0.3 or 1.0 m ahead, starts nothing. Turning one comparison in the manager from < into
// <= flips one of these rows.
TEST_P(ZoneTest, ZonesDependOnHandAndHeightAndEndOneMetreAhead) {
    const ZoneCase& row = GetParam();
    // Head at 1.5 m and a belly offset of 0.5 m keep every boundary below exact.
    SetHead({0, 1.5f, 0});
    manager->bellyHeightOffset = 0.5f;
    // Compared as a difference below, so pulses recorded before the hand was placed do not count.
    const size_t pulsesBefore = Pulses(row.side).size();
    Hold(row.side, row.hand);
    Frame(3);
    EXPECT_EQ(State(row.side).attackType, row.expected);
    EXPECT_EQ(static_cast<bool>(State(row.side).chargeObject), row.expected != SpecialAttackType::None);
    // A charge that started and fizzled within these frames could also leave the type at None; the
    // clone count tells the two apart.
    EXPECT_EQ(CountObjects("FizzleFx(Clone)"), 0);
    // Three charging frames give three pulses; no charge, no pulse.
    EXPECT_EQ(Pulses(row.side).size() - pulsesBefore, row.expected != SpecialAttackType::None ? 3u : 0u);
}
INSTANTIATE_TEST_SUITE_P(VRSpecialAttackManager, ZoneTest, ::testing::ValuesIn(cZoneCases),
                         engine::testing::RowName{});

// A pose for the whole rig. Scale is applied to all three axes, and rows that leave
// namedTrackingSpace out get false.
struct RigMoveCase {
    const char* name;
    Vector3 position;
    Quaternion rotation;
    float scale;
    // Headset taken out of the tracking space and the space named in the setting instead.
    bool namedTrackingSpace;
};
// clang-format off
const RigMoveCase cRigMoveCases[] = {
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
using RigMoveTest = engine::testing::TableTest<VRSpecialAttackManagerTest, RigMoveCase>;

// The same cHighZone is held in each row, so the row passes only if heights and distances are
// measured in the rig's space. Measured in world space, a rig turned by 90 degrees would no longer
// have the hand in front, and one scaled by 2 would have it at another distance.
TEST_P(RigMoveTest, ZonesFollowTheRigWhenItMovesTurnsOrScales) {
    const RigMoveCase& row = GetParam();
    rig->SetPositionAndRotation(row.position, row.rotation);
    rig->SetLocalScale({row.scale, row.scale, row.scale});
    if (row.namedTrackingSpace) {
        // The head keeps its world pose but loses its parent, so the tracking space can no longer
        // be found through it and has to come from the setting.
        head->SetParent(nullptr, true);
        manager->trackingSpace = trackingSpace;
    }
    const int fizzlesBefore = CountObjects("FizzleFx(Clone)");
    Hold(Side::Right, cHighZone);
    Frame(2);
    EXPECT_EQ(State(Side::Right).attackType, SpecialAttackType::Special1);
    // Two frames of unbroken charging. A charge that was dropped and restarted in between would
    // read 1/64.
    EXPECT_EQ(State(Side::Right).chargeTimer, 2.0f / 64.0f);
    EXPECT_EQ(CountObjects("FizzleFx(Clone)"), fizzlesBefore);
}
INSTANTIATE_TEST_SUITE_P(VRSpecialAttackManager, RigMoveTest, ::testing::ValuesIn(cRigMoveCases),
                         engine::testing::RowName{});

// How long the inputs are held, and whether letting go then launches the orb.
struct FullChargeCase {
    const char* name;
    int heldFrames;
    bool launches;
};
// The spawn frame charges too, so 320 held frames make exactly 5 s.
const FullChargeCase cFullChargeCases[] = {
    {.name = "a frame short", .heldFrames = cFullChargeFrames - 1},
    {.name = "exactly full", .heldFrames = cFullChargeFrames, .launches = true},
    {.name = "held on", .heldFrames = cFullChargeFrames + 30, .launches = true},
};
using FullChargeTest = engine::testing::TableTest<VRSpecialAttackManagerTest, FullChargeCase>;

// 319 frames give 319 / 64 = 4.984375 s, which is short of 5 s and fizzles; 320 give exactly 5 s
// and launch. The release frame adds no charge time, or the 319-frame row would become full on it.
TEST_P(FullChargeTest, ChargeIsFullOnTheFrameTheTimerReachesChargeTime) {
    const FullChargeCase& row = GetParam();
    Hold(Side::Right, cHighZone);
    Frame(row.heldFrames);
    // A Ref because the release frame destroys the orb in the failing row; a raw pointer would
    // dangle at the checks below.
    engine::Ref<engine::GameObject> orb = ChargeObject(Side::Right);
    ASSERT_TRUE(orb);
    Release(Side::Right);
    Frame();

    EXPECT_EQ(audio().CountPlays("ready"), row.launches ? 1 : 0);
    // The release frame records its own pulse after the charging ones, so the last record tells
    // the outcome: 1.0 for 0.4 s on a launch, 0.8 for 0.15 s on a fizzle.
    const engine::HapticImpulseRecord last = Pulses(Side::Right).back();
    if (row.launches) {
        // Mana is still at its starting 100 when the orb leaves, so one cost of 40 gives 60. The
        // cost falls due at the launch, which is why the other branch still finds 100.
        EXPECT_EQ(manager->currentMana, 60.0f);
        ASSERT_TRUE(orb);
        EXPECT_EQ(orb->transform()->parent(), nullptr);
        EXPECT_TRUE(orb->GetComponent<SpecialAttackProjectile>()->IsLaunched());
        EXPECT_EQ(orb->GetComponent<engine::Rigidbody>()->velocity(), Vector3(0, 0, 25));
        EXPECT_EQ(last.amplitude, 1.0f);
        EXPECT_EQ(last.duration, 0.4f);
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
}
INSTANTIATE_TEST_SUITE_P(VRSpecialAttackManager, FullChargeTest, ::testing::ValuesIn(cFullChargeCases),
                         engine::testing::RowName{});

// Progress is the timer over the charge time, here 2.5 / 5 = 0.5, and size, pitch and pulse
// strength are each worked out from that one fraction. The orb is a child of the anchor meanwhile,
// so it follows the hand.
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
    // 160 + 200 = 360 frames have been held, but the charge was full after 320. The last 40 must
    // add neither size nor pulses.
    EXPECT_EQ(orb->transform()->localScale(), Vector3::one);
    EXPECT_EQ(Pulses(Side::Right).size(), 320u);
}

// A charge that is not yet full is lost on the first frame outside its zone, even though both
// inputs stay pressed.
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

    // Still pressed but outside: no new orb may appear, or there would be a fizzle per frame.
    Frame(5);
    EXPECT_FALSE(State(Side::Right).chargeObject);
    Hold(Side::Right, cHighZone);
    Frame();
    EXPECT_TRUE(State(Side::Right).chargeObject);
    // One frame's worth, so the new charge began at zero and did not resume at the 10 frames
    // reached before. Mana is untouched because nothing was launched.
    EXPECT_EQ(State(Side::Right).chargeTimer, 1.0f / 64.0f);
    EXPECT_EQ(manager->currentMana, 100.0f);
}

// Once full, the orb is no longer tied to the zone: ten frames at cNoZone neither fizzle it nor
// stop it from launching.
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
    // Compared with a tolerance, since a quarter turn goes through sines and cosines that leave
    // small rounding errors.
    EXPECT_NEAR(velocity.x, 25.0f, 1e-4f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-4f);
}

// Analogue values for both inputs of one hand. The two tables share this type but mean different
// things by charges: that a charge begins, or that a running one survives.
struct InputCase {
    const char* name;
    float trigger;
    float grip;
    bool charges;
};
// To start, both values must lie above 0.5: 0.51 with 0.51 works, while a full 1.0 does not make
// up for 0.5 on the other input.
const InputCase cStartCases[] = {
    {.name = "both pressed", .trigger = 0.51f, .grip = 0.51f, .charges = true},
    {.name = "trigger only", .trigger = 1.0f, .grip = 0.5f},
    {.name = "grip only", .trigger = 0.5f, .grip = 1.0f},
};
// To continue, one value above 0.1 is enough. The gap between 0.5 and 0.1 keeps a slightly
// loosened grip from dropping the charge.
const InputCase cKeepCases[] = {
    {.name = "trigger lightly held", .trigger = 0.11f, .grip = 0.0f, .charges = true},
    {.name = "grip lightly held", .trigger = 0.0f, .grip = 0.11f, .charges = true},
    {.name = "both at the release line", .trigger = 0.1f, .grip = 0.1f},
};
using StartTest = engine::testing::TableTest<VRSpecialAttackManagerTest, InputCase>;
using KeepTest = engine::testing::TableTest<VRSpecialAttackManagerTest, InputCase>;

TEST_P(StartTest, BothInputsStartACharge) {
    const InputCase& row = GetParam();
    Hold(Side::Right, cHighZone, row.trigger, row.grip);
    Frame();
    EXPECT_EQ(static_cast<bool>(State(Side::Right).chargeObject), row.charges);
}
INSTANTIATE_TEST_SUITE_P(VRSpecialAttackManager, StartTest, ::testing::ValuesIn(cStartCases),
                         engine::testing::RowName{});

// The charge starts with the default full hold; the row's weaker values are applied afterwards, as
// they would not start one by themselves.
TEST_P(KeepTest, EitherInputKeepsACharge) {
    const InputCase& row = GetParam();
    Hold(Side::Right, cHighZone);
    Frame();
    Hold(Side::Right, cHighZone, row.trigger, row.grip);
    Frame();
    EXPECT_EQ(static_cast<bool>(State(Side::Right).chargeObject), row.charges);
    // A kept charge goes on counting to 2/64, and a dropped one has its timer back at zero.
    EXPECT_EQ(State(Side::Right).chargeTimer, row.charges ? 2.0f / 64.0f : 0.0f);
}
INSTANTIATE_TEST_SUITE_P(VRSpecialAttackManager, KeepTest, ::testing::ValuesIn(cKeepCases),
                         engine::testing::RowName{});

// Mana is compared with the cost when a charge starts, and nothing is set aside for it. With 50
// mana each hand sees enough for its own 40, so both may charge and both are paid for at release.
TEST_F(VRSpecialAttackManagerTest, ManaIsCheckedAtTheStartAndBothHandsCanOverspendIt) {
    manager->currentMana = 39.0f;
    Hold(Side::Right, cHighZone);
    Frame();
    EXPECT_FALSE(State(Side::Right).chargeObject);  // 39 + 1/32 < 40
    // Without this the right hand would still be pressing when the mana is raised for the second
    // part.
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
    // 32 frames of 1/32 add exactly 1, so regeneration also works from below zero.
    EXPECT_EQ(manager->currentMana, -18.96875f);
}

// The full-charge flag and the timer belong to the orb that is gone. If the flag survived, the
// release below would launch the new one-frame orb and take 40 mana.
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

// The inputs are never let go here; losing the device has to end the charge by itself, with the
// same fizzle.
TEST_F(VRSpecialAttackManagerTest, ADisconnectedControllerCountsAsARelease) {
    Hold(Side::Right, cHighZone);
    Frame(10);
    sim->Disconnect(rightDevice);
    Frame();
    EXPECT_FALSE(State(Side::Right).chargeObject);
    EXPECT_EQ(CountObjects("FizzleFx(Clone)"), 1);
}

// Takes one reference away from an otherwise complete manager. The lambdas capture nothing, so
// they convert to this plain function pointer.
struct MissingPieceCase {
    const char* name;
    void (*breakRig)(VRSpecialAttackManager&);
};
// clang-format off
const MissingPieceCase cMissingPieceCases[] = {
    {.name = "no headset", .breakRig = [](VRSpecialAttackManager& m) { m.headset = nullptr; }},
    {.name = "no anchor",
     .breakRig = [](VRSpecialAttackManager& m) { m.rightControllerAnchor = nullptr; }},
};
// clang-format on
using MissingPieceTest = engine::testing::TableTest<VRSpecialAttackManagerTest, MissingPieceCase>;

TEST_P(MissingPieceTest, MissingRigPiecesLogOnceAndChargeNothing) {
    const MissingPieceCase& row = GetParam();
    // A second manager, since the fixture's own is already set up. Its references are filled in
    // and one is broken before the next Frame, so no frame sees it intact.
    engine::GameObject* object = engine::GameObject::Create("Broken");
    auto* broken = object->AddComponent<VRSpecialAttackManager>();
    broken->headset = head;
    broken->leftControllerAnchor = leftAnchor;
    broken->rightControllerAnchor = rightAnchor;
    broken->attackPrefabs = manager->attackPrefabs;
    row.breakRig(*broken);
    // The fixture's manager is still complete and would charge from the same hand, which would
    // spoil the orb count.
    manager->SetEnabled(false);
    engine::LogCapture log;
    Hold(Side::Right, cHighZone);
    // Five frames with one warning show that the message is not repeated per frame.
    Frame(5);
    EXPECT_FALSE(broken->rightHand().chargeObject);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(CountObjects("Orb(Clone)"), 0);
}
INSTANTIATE_TEST_SUITE_P(VRSpecialAttackManager, MissingPieceTest, ::testing::ValuesIn(cMissingPieceCases),
                         engine::testing::RowName{});

// Launching speed comes from the projectile component. An object without it still charges, leaves
// the hand and costs mana, but gets no push.
TEST_F(VRSpecialAttackManagerTest, AnAttackWithoutAProjectileGrowsAndIsOnlyLetGo) {
    engine::GameObject* plain = MakeTemplate("Plain");
    // Otherwise it would fall during the ten frames after release and miss the position check.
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

// The hand is in a valid zone with enough mana, so the missing template alone must stop the
// charge, without pulses or cost.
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
