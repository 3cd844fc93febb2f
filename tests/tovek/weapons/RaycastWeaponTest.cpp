/*
 * These tests drive a gun through simulated trigger and button input and check what its shots do
 * to a target, its ammunition and its recoil. A test builds the gun, configures its public fields,
 * usually takes it in hand, then feeds trigger values frame by frame. Results come back through
 * counters filled by listeners, such as shots and deaths, and through the target's Health. A shot
 * lands as an immediate ray, or in slow motion as a flying round when the gun has a usable
 * projectile template. The expected numbers rest on a frame of 0.02 s, so 50 frames make one
 * second at normal speed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/weapons/GunRig.h"
#include "tovek/damage/BulletHole.h"
#include "tovek/weapons/Bullet.h"
#include "tovek/weapons/Magazine.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

class RaycastWeaponTest : public testing::GunRig {
protected:
    // The time scale is static and outlives the fixture, so a test that left it at 0.5 would slow
    // the next one. Restoring it here also covers a test that stops early at a failed ASSERT.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    /// A full pull and a release long enough for the default fire interval.
    void Squeeze() {
        // One frame at full travel fires. The 15 released frames re-arm the trigger and last 0.3
        // s, longer than the 0.2 s between shots, so consecutive squeezes each get their shot.
        Pull(1.0f);
        Pull(0.0f, 15);
    }
};

TEST_F(RaycastWeaponTest, AHeldGunShootsADamageableBoxDeadAndItComesBack) {
    MakeGun();
    Damageable* target = MakeTarget(3.0f);
    target->DestroyOnDeath = false;
    target->Respawn = true;
    target->RespawnTime = 1.0f;
    // The heavy body keeps the box practically still under five hits, while still leaving a
    // forward velocity that can be measured.
    target->GetComponent<engine::Rigidbody>()->mass = 1000.0f;
    std::vector<float> dealt;
    gun->onDealtDamageEvent.AddListener([&](float amount) { dealt.push_back(amount); });
    // Hits are stored as world z. The muzzle sits at z 0.15 and the box centre 3 m beyond it, so a
    // face half a metre nearer lies at 0.15 + 3.0 - 0.5 = 2.65.
    std::vector<float> hitDepths;
    gun->onRaycastHitEvent.AddListener(
        [&](const engine::RaycastHit& hit) { hitDepths.push_back(hit.point.z); });
    Hold();

    // Not held far enough: nothing.
    Pull(0.74f, 5);
    // 0.74 lies just under the firing point; a pull of 0.8 does fire in a later test.
    EXPECT_EQ(shots, 0);
    Pull(0.0f, 15);

    std::vector<float> health;
    for (int i = 0; i < 5; ++i) {
        Squeeze();
        health.push_back(target->Health);
        if (i == 0) {
            // Pushed along the muzzle's nose by the hit.
            EXPECT_GT(target->GetComponent<engine::Rigidbody>()->velocity().z, 0.0f);
        }
    }
    // The fifth shot hits a dead box: no damage, no second death.
    EXPECT_EQ(health, (std::vector<float>{75.0f, 50.0f, 25.0f, 0.0f, 0.0f}));
    EXPECT_EQ(shots, 5);
    ASSERT_EQ(hitDepths.size(), 5u);
    EXPECT_NEAR(hitDepths[0], 2.65f, 1e-3f);  // the box's near face
    // The event reports the damage the gun sends, not the health lost: the fifth entry is 25
    // although the box was already at zero.
    EXPECT_EQ(dealt, (std::vector<float>{25.0f, 25.0f, 25.0f, 25.0f, 25.0f}));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Plays("Shot"), 5);

    // Death came with the fourth squeeze. The rest of that squeeze, the fifth one and these 40
    // frames add up to about 1.4 s, against a RespawnTime of 1 s.
    Frames(40);  // well past a second since the death
    EXPECT_FALSE(target->IsDestroyed());
    EXPECT_FLOAT_EQ(target->Health, 100.0f);
}

TEST_F(RaycastWeaponTest, SemiFiresOncePerPullAndAutomaticAtItsRate) {
    MakeGun();
    Hold();

    // Semi: a long pull is one shot; easing off to 0.6 does not re-arm, 0.5 does.
    Pull(1.0f, 50);
    EXPECT_EQ(shots, 1);
    // Twenty frames are 0.4 s, so the fire interval is long over and the missing second shot can
    // only be due to the trigger not having re-armed.
    Pull(0.6f, 20);
    Pull(1.0f, 20);
    EXPECT_EQ(shots, 1);
    Pull(0.5f);
    Pull(0.8f);
    EXPECT_EQ(shots, 2);
    Pull(0.0f, 20);

    // Automatic, 0.2 s between shots: five in the first second of a pull.
    shots = 0;
    gun->FiringMethod = FiringType::Automatic;
    Pull(1.0f, 50);
    // Shots fall at about 0, 0.2, 0.4, 0.6 and 0.8 s; the next would come after the 50 frames end.
    EXPECT_EQ(shots, 5);
    Pull(0.0f, 20);

    // Slowed to half speed, the interval is 0.3 s of game time: four in one game second.
    shots = 0;
    engine::Time::SetTimeScale(0.5f);
    Pull(1.0f, 100);
    // A hundred frames at half scale are one second of game time, with shots at about 0, 0.3, 0.6
    // and 0.9 s. An interval of 0.2 s would have given five.
    EXPECT_EQ(shots, 4);
}

TEST_F(RaycastWeaponTest, APullUnderTheSafetyOrInsideTheIntervalIsSpentUntilTheTriggerIsLetGo) {
    MakeGun();
    gun->FiringRate = 0.5f;
    Hold();
    gun->SafetyOn = true;
    Pull(1.0f, 5);
    gun->SafetyOn = false;
    // The trigger stays fully pulled while the safety comes off. Lifting the safety must not
    // release a shot by itself; the finger has to let go first.
    Pull(1.0f, 5);
    EXPECT_EQ(shots, 0);
    Pull(0.0f);
    Pull(1.0f);
    EXPECT_EQ(shots, 1);

    // Pulled again 0.1 s later, inside the 0.5 s interval: that pull is lost even once the interval
    // has passed.
    Pull(0.0f, 4);
    // The 40 frames last 0.8 s, so the 0.5 s interval ends during this hold. A shot here would
    // mean that the early pull had been queued instead of spent.
    Pull(1.0f, 40);
    EXPECT_EQ(shots, 1);
    Pull(0.0f);
    Pull(1.0f);
    EXPECT_EQ(shots, 2);
}

struct RayRangeCase {
    const char* name;
    float centre;  // metres from the muzzle to the box centre
    int layerMask;
    // Rows that leave this out get false, so a row expects a miss unless it says otherwise.
    bool hits;
};
// The first two rows straddle a reach of 25 m. The box is 1 m deep, so a centre at 25.4 m puts its
// near face at 24.9 m, and 25.6 m puts it at 25.1 m. A mask of -1 has all layer bits set.
const RayRangeCase cRayRangeCases[] = {
    {.name = "near face at 24.9 m", .centre = 25.4f, .layerMask = -1, .hits = true},
    {.name = "near face at 25.1 m", .centre = 25.6f, .layerMask = -1},
    {.name = "an empty mask hits nothing", .centre = 3.0f, .layerMask = 0},
    {.name = "another layer", .centre = 3.0f, .layerMask = 1 << 4},
};
using RayRangeTest = engine::testing::TableTest<RaycastWeaponTest, RayRangeCase>;

TEST_P(RayRangeTest, ARayReachesMaxRangeOnItsValidLayersOnly) {
    const RayRangeCase& row = GetParam();
    MakeGun();
    Hold();
    Damageable* target = MakeTarget(row.centre);
    gun->ValidLayers = row.layerMask;
    Squeeze();
    EXPECT_FLOAT_EQ(target->Health, row.hits ? 75.0f : 100.0f);
    // A ray that finds nothing still counts as a shot, so a miss shows in Health and not in the
    // shot counter.
    EXPECT_EQ(shots, 1);
}
INSTANTIATE_TEST_SUITE_P(RaycastWeapon, RayRangeTest, ::testing::ValuesIn(cRayRangeCases),
                         engine::testing::RowName{});

TEST_F(RaycastWeaponTest, AHitOnAChildColliderPushesTheParentBodyButDamagesOnlyTheColliderObject) {
    MakeGun();
    Damageable* target = MakeTarget(3.0f);
    // With the parent's own collider off, the armour is what the ray can strike.
    target->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    GameObject* armour = GameObject::Create("Armour");
    armour->transform()->SetParent(target->transform(), false);
    // The plate is 0.2 m thick and centred 0.4 m forward, so its front lies at -0.5, where the
    // box's own face was.
    armour->transform()->SetLocalPosition({0, 0, -0.4f});
    armour->AddComponent<engine::BoxCollider>()->size = {1, 1, 0.2f};
    Hold();
    Squeeze();
    EXPECT_EQ(shots, 1);
    // Damage is looked up on the object that owns the collider and does not climb to the parent's
    // Damageable, whereas the push goes to the body the collider belongs to.
    EXPECT_FLOAT_EQ(target->Health, 100.0f);
    EXPECT_GT(target->GetComponent<engine::Rigidbody>()->velocity().z, 0.0f);
}

TEST_F(RaycastWeaponTest, InSlowMotionShotsAreProjectilesThatDamageOnContact) {
    MakeGun();
    gun->ProjectilePrefab = MakeRoundTemplate();
    gun->ShotForce = 20.0f;
    Damageable* target = MakeTarget(2.0f);
    target->GetComponent<engine::Rigidbody>()->mass = 1000.0f;
    Hold();
    engine::Time::SetTimeScale(0.5f);

    Pull(1.0f);
    // Ref is held instead of a raw pointer because the round is destroyed on contact, and the
    // reference then tests false.
    engine::Ref<GameObject> round = GameObject::Find("Round(Clone)");
    ASSERT_TRUE(round);
    EXPECT_TRUE(round->GetComponent<Projectile>()->IsRaycastBullet());
    // No ray: the target is only hit when the round gets there.
    EXPECT_FLOAT_EQ(target->Health, 100.0f);
    Pull(0.0f, 30);
    EXPECT_FLOAT_EQ(target->Health, 75.0f);
    EXPECT_FALSE(round);
}

TEST_F(RaycastWeaponTest, ASlowMotionRoundStillFlyingWhenTimeRunsNormallyEndsAsARayHitWithoutDamage) {
    MakeGun();
    GameObject* roundTemplate = MakeRoundTemplate();
    GameObject* effect = GameObject::Create("Spark");
    effect->transform()->SetParent(templates->transform(), false);
    roundTemplate->GetComponent<Projectile>()->HitFXPrefab = effect;
    gun->ProjectilePrefab = roundTemplate;
    // The low force keeps the round well short of the target, 10 m away, when time returns to
    // normal.
    gun->ShotForce = 1.0f;
    Damageable* target = MakeTarget(10.0f);
    Hold();
    engine::Time::SetTimeScale(0.5f);
    Pull(1.0f);
    Pull(0.0f, 5);
    engine::Ref<GameObject> round = GameObject::Find("Round(Clone)");
    ASSERT_TRUE(round);

    engine::Time::SetTimeScale(1.0f);
    // A single frame is enough to end the round. Its hit is resolved by a ray, so the effect
    // appears on the far box at 0.15 + 10 - 0.5 = 9.65.
    Frames(1);
    EXPECT_FALSE(round);
    GameObject* spark = GameObject::Find("Spark(Clone)");
    ASSERT_NE(spark, nullptr);
    EXPECT_NEAR(spark->transform()->position().z, 9.65f, 1e-3f);
    EXPECT_FLOAT_EQ(target->Health, 100.0f);
}

TEST_F(RaycastWeaponTest, WithoutAUsableTemplateASlowMotionShotIsARay) {
    MakeGun();
    Damageable* target = MakeTarget(3.0f);
    Hold();
    engine::Time::SetTimeScale(0.5f);
    // No template at all.
    Pull(1.0f);
    EXPECT_EQ(shots, 1);
    EXPECT_FLOAT_EQ(target->Health, 75.0f);

    // A template without a body: it could not fly.
    GameObject* shell = GameObject::Create("Shell");
    shell->transform()->SetParent(templates->transform(), false);
    shell->AddComponent<Projectile>();
    gun->ProjectilePrefab = shell;
    // Forty frames at half speed give 0.4 s of game time, which covers the 0.3 s slow-motion
    // interval.
    Pull(0.0f, 40);
    Pull(1.0f);
    EXPECT_EQ(shots, 2);
    // The damage is there within the firing frame, which shows a ray was used.
    EXPECT_FLOAT_EQ(target->Health, 50.0f);
    EXPECT_EQ(GameObject::Find("Shell(Clone)"), nullptr);
}

TEST_F(RaycastWeaponTest, RoundsAreCountedAndTakenByReloadType) {
    MakeGun();
    // Manual: three rounds among the children, one of them spent (inactive).
    std::vector<GameObject*> rounds;
    for (int i = 0; i < 3; ++i) {
        GameObject* round = GameObject::Create("Shell");
        round->transform()->SetParent(gun->transform(), false);
        round->AddComponent<Bullet>();
        rounds.push_back(round);
    }
    rounds[0]->SetActive(false);
    gun->ReloadMethod = ReloadType::ManualClip;
    EXPECT_EQ(gun->GetBulletCount(), 2);
    EXPECT_EQ(gun->GetMaxBulletCount(), 3);
    // The inactive first round is passed over and the next active one is switched off. Spent
    // rounds stay among the children, which is why the maximum remains 3.
    gun->RemoveBullet();
    EXPECT_FALSE(rounds[1]->activeSelf());
    EXPECT_EQ(gun->GetBulletCount(), 1);
    gun->MustChamberRounds = true;
    gun->BulletInChamber = true;
    // One active round plus the chambered one. BulletInChamber stays set for the sections below
    // and explains their extra round.
    EXPECT_EQ(gun->GetBulletCount(), 2);

    // Internal: truncated, and the chamber does not count.
    gun->ReloadMethod = ReloadType::InternalAmmo;
    gun->InternalAmmo = 2.7f;
    gun->MaxInternalAmmo = 6.9f;
    EXPECT_EQ(gun->GetBulletCount(), 2);
    EXPECT_EQ(gun->GetMaxBulletCount(), 6);
    gun->Reload();
    // Reload copies the maximum as it is; truncation applies to the reported counts, not to the
    // stored amount.
    EXPECT_FLOAT_EQ(gun->InternalAmmo, 6.9f);

    // Magazine: none attached counts only the chamber, then the magazine's rounds.
    gun->ReloadMethod = ReloadType::Magazine;
    EXPECT_EQ(gun->GetBulletCount(), 1);
    auto* magazine = GameObject::Create("Clip")->AddComponent<Magazine>();
    magazine->CurrentBulletCount = 4;
    magazine->MaxBulletCount = 8;
    int attached = 0;
    gun->onAttachedAmmoEvent.AddListener([&] { ++attached; });
    gun->OnAttachedAmmo(magazine);
    EXPECT_EQ(attached, 1);
    EXPECT_EQ(gun->GetBulletCount(), 5);
    EXPECT_EQ(gun->GetMaxBulletCount(), 8);
    // The round is taken from the magazine, 4 to 3, and the chamber stays loaded, so detaching
    // leaves a count of 1.
    gun->RemoveBullet();
    EXPECT_EQ(magazine->CurrentBulletCount, 3);
    gun->OnDetachedAmmo();
    EXPECT_EQ(gun->GetBulletCount(), 1);

    // Endless.
    gun->ReloadMethod = ReloadType::InfiniteAmmo;
    EXPECT_EQ(gun->GetBulletCount(), 999);
    EXPECT_EQ(gun->GetMaxBulletCount(), 999);
}

TEST_F(RaycastWeaponTest, AnEmptyGunClicksOncePerPullAndInternalAmmoReloadsOnItsButton) {
    MakeGun();
    gun->ReloadMethod = ReloadType::InternalAmmo;
    gun->MaxInternalAmmo = 2.0f;
    int clicks = 0;
    gun->onPlayedEmptyShotEvent.AddListener([&] { ++clicks; });
    Hold();
    Pull(1.0f, 30);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(clicks, 1);
    gun->FiringMethod = FiringType::Automatic;
    Pull(0.0f);
    Pull(1.0f, 30);
    // Automatic fire does not repeat the click, even though 30 frames span several fire intervals.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Plays("Click"), 2);
    Pull(0.0f);

    // B on the right hand reloads; A does not.
    xr.sim.SetFeature(xr.right, engine::CommonUsages::primaryButton, true);
    Frames(1);
    EXPECT_FLOAT_EQ(gun->InternalAmmo, 0.0f);
    xr.sim.SetFeature(xr.right, engine::CommonUsages::primaryButton, false);
    xr.sim.SetFeature(xr.right, engine::CommonUsages::secondaryButton, true);
    Frames(1);
    EXPECT_FLOAT_EQ(gun->InternalAmmo, 2.0f);
    xr.sim.SetFeature(xr.right, engine::CommonUsages::secondaryButton, false);
    Pull(1.0f, 30);
    // Thirty frames are 0.6 s, time for a third automatic shot, so it is the supply of two that
    // stops the gun.
    EXPECT_EQ(shots, 2);
    EXPECT_FLOAT_EQ(gun->InternalAmmo, 0.0f);
}

TEST_F(RaycastWeaponTest, RecoilKicksInMuzzleSpaceAndSoftensTheHoldOnlyWhenThereIsAny) {
    MakeGun();
    // Turning the gun separates muzzle space from world space: a kick of -1 along the muzzle's z
    // must show up as -1 along world x.
    gun->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // muzzle toward +X
    Hold();
    Pull(1.0f);
    Pull(0.0f, 15);
    EXPECT_FLOAT_EQ(gunItem->requestSpringTime(), 0.0f);

    gun->RecoilForce = {0, 0, -1};
    gun->RecoilDuration = 0.5f;
    // Clearing the velocity leaves the recoil as the only source of what is measured below.
    gun->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3::zero);
    Pull(1.0f);
    const float shotTime = engine::Time::time();
    // The softening ends at the shot's time plus RecoilDuration. The tolerance is just over one
    // 0.02 s frame.
    EXPECT_NEAR(gunItem->requestSpringTime(), shotTime + 0.5f, 0.021f);
    Frames(1);
    const Vector3 velocity = gun->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(velocity.x, -1.0f, 0.05f);
    EXPECT_NEAR(velocity.z, 0.0f, 0.05f);
}

TEST_F(RaycastWeaponTest, ARayHitLeavesABulletHoleAndTheMuzzleFlashShowsForAFewFrames) {
    MakeGun();
    GameObject* flash = GameObject::Create("Flash");
    flash->transform()->SetParent(gun->transform(), false);
    GameObject* silencedFlash = GameObject::Create("QuietFlash");
    silencedFlash->transform()->SetParent(gun->transform(), false);
    gun->MuzzleFlashObject = flash;
    gun->MuzzleFlashSilencedObject = silencedFlash;
    GameObject* hole = GameObject::Create("Hole");
    hole->transform()->SetParent(templates->transform(), false);
    hole->AddComponent<BulletHole>();
    gun->HitFXPrefab = hole;
    // A kinematic body is not moved by the first hit, so the box stays put for the second shot.
    MakeTarget(3.0f)->GetComponent<engine::Rigidbody>()->isKinematic = true;
    // Start hides both flashes.
    gun->Start();
    EXPECT_FALSE(flash->activeSelf());
    Hold();

    Pull(1.0f);
    EXPECT_TRUE(flash->activeSelf());
    GameObject* spawned = GameObject::Find("Hole(Clone)");
    ASSERT_NE(spawned, nullptr);
    EXPECT_NEAR(spawned->transform()->position().z, 2.65f, 1e-3f);
    // The hole faces back along the surface normal.
    EXPECT_NEAR(Vector3::Dot(spawned->transform()->forward(), {0, 0, -1}), 1.0f, 1e-4f);

    // Switching to the silencer while lit: the next shot turns off the flash that was lit.
    gun->ToggleSilenced(true);
    Pull(0.0f, 15);
    Pull(1.0f);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_TRUE(silencedFlash->activeSelf());
    Pull(0.0f, 10);
    EXPECT_FALSE(silencedFlash->activeSelf());
}

TEST_F(RaycastWeaponTest, BadInputIsSkipped) {
    MakeGun();
    Hold();
    // The input layer never passes one on; a caller might.
    for (int i = 0; i < 3; ++i) {
        // The call goes straight to the gun, bypassing the simulated controller. Three bad values
        // must yield one log line, so a repeating fault cannot flood the log.
        gun->OnTrigger(std::numeric_limits<float>::quiet_NaN());
    }
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(log.CountContaining("NaN trigger"), 1);

    // No muzzle: one log line, no shot, nothing else.
    gun->MuzzlePointTransform = nullptr;
    Pull(0.0f, 15);
    // Two separate pulls are made so that the single log line proves the message is not repeated
    // per pull.
    Pull(1.0f);
    Pull(0.0f, 15);
    Pull(1.0f);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(log.CountContaining("MuzzlePointTransform"), 1);
}

}  // namespace
}  // namespace Tovek
