/*
 * Puts Damageable boxes through hits, death, respawn, self-destruct and the clean-up of child
 * objects, and checks the state and events that follow. The fixture's listeners write into shared
 * records, so a test can compare the component's fields with what a subscriber was told. Tests set
 * options, deal damage, then step the physics world so that timers run, and read the result. Where
 * an option must be in place when the component starts, the test asks for an unstarted target and
 * takes the first step itself.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsScene.h"
#include "tovek/damage/BulletHole.h"
#include "tovek/damage/DamageTypes.h"
#include "tovek/damage/Damageable.h"
#include "tovek/weapons/WeaponTypes.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

class DamageableTest : public engine::testing::PhysicsScene {
protected:
    void SetUp() override {
        RegisterDamageTypes(engine::TypeRegistry::Global());
        RegisterWeaponTypes(engine::TypeRegistry::Global());
        // Every step count below turns into seconds through this step: 95 steps are 1.9 s, so one
        // is 0.02 s.
        engine::Time::SetFixedDeltaTime(cStep);
    }

    /// A damageable box that records its events; started by one frame.
    Damageable* MakeTarget(const std::string& name, bool start = true) {
        GameObject* box = Box(name, {0, 1, 0});
        box->GetComponent<engine::Rigidbody>()->useGravity = false;
        auto* target = box->AddComponent<Damageable>();
        // The listeners capture the fixture, so amounts and counts from all targets of one test
        // land in the same members.
        target->onDamaged.AddListener([this](float amount) { damaged.push_back(amount); });
        target->onDestroyed.AddListener([this] { ++deaths; });
        target->onRespawn.AddListener([this] { ++respawns; });
        // With start false the first frame is left to the caller, who can still set fields that
        // the component reads when it starts.
        if (start) {
            Step();
        }
        return target;
    }

    std::vector<float> damaged;
    int deaths = 0;
    int respawns = 0;
    engine::LogCapture log;
};

TEST_F(DamageableTest, HitsTakeHealthUntilTheDeathThatRunsOnceAndReadsZero) {
    Damageable* target = MakeTarget("Crate");
    target->DestroyOnDeath = false;

    // Health starts at 100: 100 - 30 = 70, and the negative hit then adds 10, which gives 80.
    target->DealDamage(30.0f);
    target->DealDamage(-10.0f);  // heals, past nothing in particular
    EXPECT_FLOAT_EQ(target->Health, 80.0f);
    // 80 - 100 = -20, so this hit overshoots and the death has something to bring back to zero.
    target->DealDamage(100.0f);
    // Below zero after the hit, zero once the death has run.
    EXPECT_FLOAT_EQ(target->Health, 0.0f);
    EXPECT_TRUE(target->IsDestroyed());
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(target->GetComponent<engine::Rigidbody>()->isKinematic);

    // Dead: damage, a scene event's second death and a self-destruct change nothing.
    target->DealDamage(5.0f);
    target->DestroyThis();
    // The event carries the amount as dealt, not the health that was left: 100 is recorded
    // although only 80 remained. The 5 dealt after death is not reported.
    EXPECT_EQ(damaged, (std::vector<float>{30.0f, -10.0f, 100.0f}));
    EXPECT_EQ(deaths, 1);
}

TEST_F(DamageableTest, AHitToExactlyZeroKillsAndANonFiniteAmountIsRefused) {
    Damageable* target = MakeTarget("Crate");
    target->DestroyOnDeath = false;
    // NaN taken from Health would leave NaN, and since every ordering comparison with NaN is
    // false, such a target could never be found dead.
    target->DealDamage(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(target->Health, 100.0f);
    EXPECT_TRUE(damaged.empty());
    EXPECT_EQ(log.CountContaining("non-finite"), 1);

    // 100 - 100 is exactly 0, so the limit for dying includes zero.
    target->DealDamage(100.0f);
    EXPECT_EQ(deaths, 1);
}

TEST_F(DamageableTest, DeathSwitchesObjectsAndCollidersSpawnsAndRespawnRestoresThemWithStartHealth) {
    GameObject* templates = GameObject::Create("Templates");
    // The parent is switched off rather than Smoke itself, so Smoke's own active flag stays on for
    // the copy.
    templates->SetActive(false);
    GameObject* smoke = GameObject::Create("Smoke");
    smoke->transform()->SetParent(templates->transform(), false);
    GameObject* wreck = GameObject::Create("Wreck");
    wreck->SetActive(false);
    GameObject* intact = GameObject::Create("Intact");

    Damageable* target = MakeTarget("Crate", false);
    target->Health = 50.0f;
    target->DestroyOnDeath = false;
    target->Respawn = true;
    target->RespawnTime = 2.0f;
    target->SpawnOnDeath = smoke;
    target->ActivateObjectsOnDeath = {wreck};
    target->DeactivateObjectsOnDeath = {intact};
    auto* shell = target->GetComponent<engine::BoxCollider>();
    target->DeactivateCollidersOnDeath = {shell};
    target->transform()->SetPosition({3, 1, 2});
    // This frame starts the component while Health is 50, and that is the value the respawn gives
    // back.
    Step();
    target->Health = 70.0f;  // set after start: not the respawn health

    target->DealDamage(70.0f);
    EXPECT_TRUE(wreck->activeSelf());
    EXPECT_FALSE(intact->activeSelf());
    EXPECT_FALSE(shell->enabled());
    GameObject* spawned = GameObject::Find("Smoke(Clone)");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->transform()->position(), Vector3(3, 1, 2));

    Step(95);  // 1.9 s
    EXPECT_EQ(respawns, 0);
    // 105 steps are 2.1 s. The two checks stand 0.1 s either side of the 2 s respawn time, so
    // rounding of the timer can't tip them.
    Step(10);
    EXPECT_EQ(respawns, 1);
    EXPECT_FALSE(target->IsDestroyed());
    EXPECT_FLOAT_EQ(target->Health, 50.0f);
    EXPECT_FALSE(wreck->activeSelf());
    EXPECT_TRUE(intact->activeSelf());
    EXPECT_TRUE(shell->enabled());
    EXPECT_FALSE(target->GetComponent<engine::Rigidbody>()->isKinematic);
    // The spawned effect stays.
    EXPECT_NE(GameObject::Find("Smoke(Clone)"), nullptr);
}

// At 0.4 s the respawn time of 0.1 s is long past but the target must still be dead and present;
// at 0.6 s the delay of 0.5 s has run out and the object is gone.
TEST_F(DamageableTest, DestroyOnDeathWinsOverRespawnAfterItsDelay) {
    Damageable* target = MakeTarget("Crate");
    target->Respawn = true;
    target->RespawnTime = 0.1f;
    target->DestroyDelay = 0.5f;
    // A Ref turns false once its object is destroyed, where the raw pointer would dangle.
    engine::Ref<GameObject> object = target->gameObject();
    target->DealDamage(100.0f);
    Step(20);  // 0.4 s
    EXPECT_TRUE(object);
    Step(10);
    EXPECT_FALSE(object);
    EXPECT_EQ(respawns, 0);
}

TEST_F(DamageableTest, SelfDestructDiesOnceAfterItsDelayFromEachEnabling) {
    Damageable* target = MakeTarget("Mine", false);
    target->DestroyOnDeath = false;
    target->Respawn = true;
    // Longer than the 0.22 s stepped below, so no respawn can revive the target between the two
    // self-destructs and hide or add a death.
    target->RespawnTime = 1.0f;
    target->SelfDestruct = true;
    target->SelfDestructDelay = 0.2f;
    // The enabling that ran at creation scheduled nothing: the setting was off then.
    target->SetEnabled(false);
    target->SetEnabled(true);
    target->SetEnabled(false);
    target->SetEnabled(true);
    // 9 steps are 0.18 s, short of the 0.2 s delay; the next two make 0.22 s.
    Step(9);
    EXPECT_EQ(deaths, 0);
    Step(2);
    // Two enablings, two invocations, one death.
    EXPECT_EQ(deaths, 1);
}

TEST_F(DamageableTest, DeathRemovesBulletHolesAndTheFirstDecalChildOnly) {
    Damageable* target = MakeTarget("Crate");
    target->DestroyOnDeath = false;
    auto child = [&](const char* name) {
        GameObject* made = GameObject::Create(name);
        made->transform()->SetParent(target->transform(), false);
        return engine::Ref<GameObject>(made);
    };
    engine::Ref<GameObject> hole = child("Hole");
    hole->AddComponent<BulletHole>();
    engine::Ref<GameObject> first = child("Decal");
    // Same name as the child before it, so only the order of creation tells the two apart.
    engine::Ref<GameObject> second = child("Decal");
    engine::Ref<GameObject> other = child("Handle");

    target->DealDamage(100.0f);
    Step();
    EXPECT_FALSE(hole);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(other);
}

}  // namespace
}  // namespace Tovek
