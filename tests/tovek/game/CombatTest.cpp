#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/tovek/game/CombatFixture.h"

namespace Tovek::testing {
namespace {

using engine::Vector3;

class CombatTest : public CombatFixture {};

// A whole fight at 1/64 s frames. Mana regains 2/64 = 1/32 per frame and every figure below is a
// multiple of 1/32, so each is exact.
TEST_F(CombatTest, TwoChargedOrbsKillAnEnemyWithinTheManaBudget) {
    SimpleEnemy* enemy = MakeEnemy({0.0f, 1.8f, 6.0f});
    engine::Ref<SimpleEnemy> enemyRef = enemy;

    // First attack: 320 frames of holding fill the 5 s charge; the pool stays capped at 100.
    Hold(Side::Right, cHighZone);
    Frame(cFullChargeFrames - 1);
    EXPECT_FALSE(State(Side::Right).isFullyCharged);
    Frame();
    EXPECT_TRUE(State(Side::Right).isFullyCharged);
    EXPECT_EQ(manager->currentMana, 100.0f);

    Release(Side::Right);
    Frame();
    EXPECT_EQ(manager->currentMana, 60.0f);  // 100 - 40, paid at launch
    ASSERT_EQ(CountObjects("Orb(Clone)"), 1);

    // 25 m/s covers the 5 m to the enemy in well under 32 frames (0.5 s).
    Frame(32);
    EXPECT_EQ(enemy->health, 50.0f);  // 25 from the orb, 25 from the enemy's own handler
    EXPECT_EQ(CountObjects("Orb(Clone)"), 0);
    EXPECT_EQ(CountObjects("ExplosionFx(Clone)"), 1);
    EXPECT_EQ(audio().CountPlays("impactEnemy"), 1);
    EXPECT_EQ(manager->currentMana, 61.0f);  // 60 + 32/32

    // An early release fizzles and costs nothing.
    Hold(Side::Right, cHighZone);
    Frame(100);
    Release(Side::Right);
    Frame();
    EXPECT_EQ(CountObjects("FizzleFx(Clone)"), 1);
    EXPECT_EQ(CountObjects("Orb(Clone)"), 0);
    EXPECT_EQ(manager->currentMana, 64.15625f);  // 61 + 101/32

    // Second attack kills: one death effect although both handlers see the killing contact.
    Hold(Side::Right, cHighZone);
    Frame(cFullChargeFrames);
    EXPECT_EQ(manager->currentMana, 74.15625f);  // + 320/32
    Release(Side::Right);
    Frame();
    EXPECT_EQ(manager->currentMana, 34.1875f);  // + 1/32 - 40
    Frame(32);
    EXPECT_FALSE(enemyRef);
    EXPECT_EQ(CountObjects("DeathFx(Clone)"), 1);
    EXPECT_EQ(manager->currentMana, 35.1875f);

    // Too little mana: nothing starts until the pool reaches the cost, 144 frames later (40 - 35.5 = 4.5).
    Hold(Side::Left, cHighZone);
    Frame(10);
    EXPECT_EQ(manager->currentMana, 35.5f);
    Frame(143);
    EXPECT_EQ(manager->currentMana, 39.96875f);
    EXPECT_FALSE(State(Side::Left).chargeObject);
    EXPECT_TRUE(Pulses(Side::Left).empty());
    Frame();
    EXPECT_EQ(manager->currentMana, 40.0f);
    EXPECT_TRUE(State(Side::Left).chargeObject);
    EXPECT_EQ(State(Side::Left).attackType, SpecialAttackType::Special2);
}

}  // namespace
}  // namespace Tovek::testing
