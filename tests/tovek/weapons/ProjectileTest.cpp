/*
 * Fires copies of a template round from a launcher at a box and checks the outcome: health lost,
 * push, bullet hole, and whether the round remains. The fixture builds the round, its hole effect
 * and the launcher; a test changes the template or launcher first, shoots, then steps the physics
 * and reads the result, since impacts and expiry only happen while stepping. The decal cases leave
 * out the launcher and hand a collider straight to a bullet hole. Two tables run the same test
 * body over several impacts and several struck shapes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/TableRows.h"
#include "tovek/damage/BulletHole.h"
#include "tovek/damage/DamageTypes.h"
#include "tovek/damage/Damageable.h"
#include "tovek/weapons/Projectile.h"
#include "tovek/weapons/ProjectileLauncher.h"
#include "tovek/weapons/WeaponTypes.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

// Keeps one launcher aimed along +Z from (0, 1, 0). The round it copies and the hole effect that
// round refers to both live under an inactive parent.
class ProjectileTest : public engine::testing::PhysicsScene {
protected:
    void SetUp() override {
        RegisterDamageTypes(engine::TypeRegistry::Global());
        RegisterWeaponTypes(engine::TypeRegistry::Global());
        // Step counts in the tests stand for times through this value: 25 + 480 steps make 10.1 s,
        // so one step is 0.02 s and Step(30) covers 0.6 s.
        engine::Time::SetFixedDeltaTime(cStep);
        templates = GameObject::Create("Templates");
        // Switched off before the children are added, so the template round and hole stay inactive
        // and cannot collide or expire themselves.
        templates->SetActive(false);
        round = GameObject::Create("Round");
        round->transform()->SetParent(templates->transform(), false);
        round->AddComponent<engine::SphereCollider>()->radius = 0.02f;
        auto* body = round->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousDynamic;
        projectile = round->AddComponent<Projectile>();
        hole = GameObject::Create("Hole");
        hole->transform()->SetParent(templates->transform(), false);
        hole->AddComponent<BulletHole>();
        projectile->HitFXPrefab = hole;

        launcher = GameObject::Create("Launcher")->AddComponent<ProjectileLauncher>();
        launcher->transform()->SetPosition({0, 1, 0});
        launcher->ProjectileObject = round;
        launcher->MuzzleTransform = launcher->transform();
    }

    /// A damageable 1 m box 3 m ahead of the launcher.
    Damageable* Target() {
        // Centred at z = 3.5 with a half-width of 0.5, so the near face is at z = 3.0, where the
        // first test expects the hole.
        GameObject* box = Box("Target", {0, 1, 3.5f});
        box->GetComponent<engine::Rigidbody>()->useGravity = false;
        auto* target = box->AddComponent<Damageable>();
        target->DestroyOnDeath = false;
        return target;
    }

    GameObject* templates = nullptr;
    GameObject* round = nullptr;
    GameObject* hole = nullptr;
    // Belongs to the template, not to a round in flight: a setting made here reaches a round only
    // if it is made before the shot.
    Projectile* projectile = nullptr;
    ProjectileLauncher* launcher = nullptr;
    engine::LogCapture log;
};

TEST_F(ProjectileTest, ALaunchedRoundDamagesTheBodyItHitsOnceLeavesAHoleAndIsGone) {
    auto sound = engine::AudioClip::Create("Whoosh", 0.5f);
    launcher->LaunchSound = sound.get();
    launcher->ProjectileForce = 20.0f;
    Damageable* target = Target();
    Step();
    EXPECT_FLOAT_EQ(launcher->GetInitialProjectileForce(), 20.0f);
    launcher->SetForce(30.0f);

    // A Ref turns false once its object is destroyed, which is how the test sees that the round
    // has gone; a plain pointer could not be tested after the steps.
    engine::Ref<GameObject> fired = launcher->ShootProjectile();
    ASSERT_TRUE(fired);
    int dealt = 0;
    // Added to the fired copy before the next step, so the hit cannot happen before the counter is
    // listening.
    fired->GetComponent<Projectile>()->onDealtDamageEvent.AddListener([&] { ++dealt; });
    EXPECT_EQ(world->GetSystem<engine::AudioSystem>().recorder().CountPlays("Whoosh"), 1);
    Step(30);

    EXPECT_FLOAT_EQ(target->Health, 75.0f);
    EXPECT_EQ(dealt, 1);
    EXPECT_FALSE(fired);
    GameObject* spawned = GameObject::Find("Hole(Clone)");
    ASSERT_NE(spawned, nullptr);
    EXPECT_NEAR(spawned->transform()->position().z, 3.0f, 0.05f);
    // Pushed along the round's nose: 5 m/s of velocity change on a 1 kg box, less the contact's share.
    EXPECT_GT(target->GetComponent<engine::Rigidbody>()->velocity().z, 1.0f);
}

// One impact and its outcome. Flags a row leaves out are false, so "head on" expects damage and a
// round that is gone.
struct RoundImpactCase {
    const char* name;
    Vector3 velocity;  // launched from the muzzle pointing +Z
    bool stick;
    bool damages;
    bool remains;
};
const RoundImpactCase cRoundImpactCases[] = {
    {.name = "head on", .velocity = {0, 0, 20}, .damages = true},
    {.name = "sticking", .velocity = {0, 0, 20}, .stick = true, .damages = true, .remains = true},
    // Sideways into the box's flank: almost nothing along its own nose.
    {.name = "grazing", .velocity = {20, 0, 0.01f}, .remains = true},
};
using RoundImpactTest = engine::testing::TableTest<ProjectileTest, RoundImpactCase>;

TEST_P(RoundImpactTest, AStickingRoundStaysAndAGrazingOneNeitherHurtsNorGoes) {
    const RoundImpactCase& row = GetParam();
    projectile->StickToObject = row.stick;
    Damageable* target = Target();
    if (row.velocity.x != 0.0f) {
        // The box's flank is at x = -0.5, so from x = -1.5 the round has about 1 m to cover, or
        // 0.05 s at 20 m/s. The launcher keeps its rotation, so the nose still points +Z while the
        // round travels along +X.
        launcher->transform()->SetPosition({-1.5f, 1, 3.5f});
    }
    Step();
    // Launched with zero force so that the row's velocity, set on the next line, is the round's
    // whole motion.
    engine::Ref<GameObject> fired = launcher->ShootProjectile(0.0f);
    fired->GetComponent<engine::Rigidbody>()->SetVelocity(row.velocity);
    Step(30);
    EXPECT_FLOAT_EQ(target->Health, row.damages ? 75.0f : 100.0f);
    EXPECT_EQ(static_cast<bool>(fired), row.remains);
}
INSTANTIATE_TEST_SUITE_P(Projectile, RoundImpactTest, ::testing::ValuesIn(cRoundImpactCases),
                         engine::testing::RowName{});

TEST_F(ProjectileTest, AHitOnAColliderWhoseDamageableSitsOnAParentPushesAndShowsButDoesNotDamage) {
    Damageable* target = Target();
    // With the parent's own collider off, the round can only meet the plate, which has no
    // Damageable of its own. The plate has no Rigidbody either, so the push goes to the parent's
    // body.
    target->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    GameObject* plate = GameObject::Create("Plate");
    plate->transform()->SetParent(target->transform(), false);
    plate->AddComponent<engine::BoxCollider>();
    Step();
    launcher->ShootProjectile(20.0f);
    Step(30);
    EXPECT_FLOAT_EQ(target->Health, 100.0f);
    EXPECT_NE(GameObject::Find("Hole(Clone)"), nullptr);
    EXPECT_GT(target->GetComponent<engine::Rigidbody>()->velocity().z, 1.0f);
}

TEST_F(ProjectileTest, WithoutAMuzzleOrTemplateTheLauncherFiresNothing) {
    launcher->MuzzleTransform = nullptr;
    EXPECT_EQ(launcher->ShootProjectile(), nullptr);
    // The muzzle is put back so that the missing template is the only reason for the second null.
    launcher->MuzzleTransform = launcher->transform();
    launcher->ProjectileObject = nullptr;
    EXPECT_EQ(launcher->ShootProjectile(), nullptr);
}

TEST_F(ProjectileTest, AGuidedRoundStartsFromRestAndTurnsTowardItsGuide) {
    Step();
    GameObject* fired = launcher->ShootProjectile(10.0f);
    auto* guided = fired->GetComponent<Projectile>();
    GameObject* guide = GameObject::Create("Guide");
    guide->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // points +X
    Step();
    guided->MarkAsLaserGuided(guide->transform());
    auto* body = fired->GetComponent<engine::Rigidbody>();
    // Read before another step, so it is the marking itself that drops the launch speed of 10.
    EXPECT_EQ(body->velocity(), Vector3::zero);
    Step(100);
    EXPECT_GT(body->velocity().magnitude(), 1.0f);
    // A dot product above 0.9 means the nose is within about 26 degrees of +X, after starting at
    // 90 degrees from it; the 100 steps give it 2 s to turn.
    EXPECT_GT(Vector3::Dot(fired->transform()->forward(), Vector3::right), 0.9f);
}

// ---------------------------------------------------------------------------------------------
// Bullet holes

struct DecalCase {
    const char* name;
    Vector3 scale;
    bool isStatic;
    // Whether the decal becomes a child of the struck object. The static wall shows this is
    // separate from lasting: its decal does not ride, yet is still there after half a second.
    bool rides;
    bool decalAfterHalfSecond;
};
const DecalCase cDecalCases[] = {
    {.name = "static wall", .scale = {3, 1, 1}, .isStatic = true, .decalAfterHalfSecond = true},
    {.name = "stretched box", .scale = {1, 2, 1}},
    {.name = "uniform box", .scale = {2, 2, 2}, .rides = true, .decalAfterHalfSecond = true},
};
using DecalTest = engine::testing::TableTest<ProjectileTest, DecalCase>;

TEST_P(DecalTest, ABulletHoleDecalRidesOnlyOnUniformlyScaledObjectsAndExpiresByWhatItHit) {
    const DecalCase& row = GetParam();
    GameObject* struck = GameObject::Create(row.name);
    struck->transform()->SetLocalScale(row.scale);
    struck->isStatic = row.isStatic;
    auto* collider = struck->AddComponent<engine::BoxCollider>();
    GameObject* effect = GameObject::Create("Effect");
    GameObject* decal = GameObject::Create("Decal");
    decal->transform()->SetParent(effect->transform(), false);
    auto* bulletHole = effect->AddComponent<BulletHole>();
    bulletHole->BulletHoleDecal = decal->transform();
    engine::Ref<GameObject> decalRef = decal;
    engine::Ref<GameObject> effectRef = effect;

    // Called directly, before any step, so the parent check below sees the result of the
    // attachment alone.
    bulletHole->TryAttachTo(collider);
    EXPECT_EQ(decal->transform()->parent() == struck->transform(), row.rides);
    Step(25);
    EXPECT_EQ(static_cast<bool>(decalRef), row.decalAfterHalfSecond);
    // Sized at start within its range.
    const float size = effect->transform()->localScale().x;
    EXPECT_GE(size, 0.75f);
    EXPECT_LE(size, 1.5f);
    Step(480);  // 10.1 s in all
    EXPECT_FALSE(effectRef);
    // Checked apart from the effect because a riding decal is now a child of the struck box, and
    // destroying the effect would not take it along.
    EXPECT_FALSE(decalRef);
    // What was hit stays.
    EXPECT_NE(GameObject::Find(row.name), nullptr);
}
INSTANTIATE_TEST_SUITE_P(Projectile, DecalTest, ::testing::ValuesIn(cDecalCases), engine::testing::RowName{});

}  // namespace
}  // namespace Tovek
