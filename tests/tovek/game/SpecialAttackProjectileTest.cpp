/*
 * Fires orbs at enemies and checks damage, survival, homing, lifetime and sound through the
 * physics and audio systems. An orb is cloned from the fixture's template, may be charged, and
 * starts to act as a projectile at Launch, where it also picks its homing target; frames of 1/64 s
 * then carry it along at 25 m/s. Damage comes from two independent handlers, the orb's and the
 * enemy's, each taking 25. That is why one launched hit usually costs 50 while other contacts cost
 * 25.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioRecorder.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Instantiate.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/game/CombatFixture.h"

namespace Tovek::testing {
namespace {

using engine::AudioEventKind;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class SpecialAttackProjectileTest : public CombatFixture {
protected:
    // The base setup creates the manager, so it has to run before the manager can be switched off.
    void SetUp() override {
        CombatFixture::SetUp();
        // The manager and its rig play no part here.
        manager->SetEnabled(false);
    }

    /// A full-size orb at `position`, as the hand would hold it.
    SpecialAttackProjectile* SpawnOrb(const Vector3& position, bool homing = false) {
        // Homing is set on the clone, which leaves the shared template unchanged. It has to be set
        // before Launch, because the target is chosen there.
        GameObject* orb = engine::Instantiate(orbTemplate, position, Quaternion::identity);
        auto* projectile = orb->GetComponent<SpecialAttackProjectile>();
        projectile->useHoming = homing;
        return projectile;
    }

    // Gives radians from 0 to pi whatever the lengths, so a velocity can be compared with a unit
    // direction.
    static float AngleBetween(const Vector3& a, const Vector3& b) {
        return std::acos(Vector3::Dot(a.normalized(), b.normalized()));
    }
};

// Enemies start at 100. A launched orb that strikes an object tagged as an enemy triggers both
// handlers, 100 - 25 - 25 = 50; where just the enemy's own handler counts, 75 remains. Fields a
// row leaves out are false, so a mover is expected to be gone unless the row says otherwise.
struct ContactCase {
    const char* name;
    // The thing flying at the target at 25 m/s: an orb (launched or still charging) or a plain
    // body tagged "Projectile".
    enum { LaunchedOrb, UnlaunchedOrb, TaggedBody } mover;
    bool targetIsTrigger;
    bool targetTaggedEnemy;
    float expectedHealth;
    bool moverSurvives;
    const char* clip;
};
// clang-format off
const ContactCase cContactCases[] = {
    {.name = "launched orb, solid enemy", .mover = ContactCase::LaunchedOrb, .targetTaggedEnemy = true,
     .expectedHealth = 50.0f, .clip = "impactEnemy"},
    {.name = "launched orb, enemy trigger", .mover = ContactCase::LaunchedOrb, .targetIsTrigger = true,
     .targetTaggedEnemy = true, .expectedHealth = 50.0f, .clip = "impactEnemy"},
    {.name = "orb still charging", .mover = ContactCase::UnlaunchedOrb, .targetTaggedEnemy = true,
     .expectedHealth = 75.0f, .moverSurvives = true, .clip = nullptr},
    {.name = "body tagged Projectile", .mover = ContactCase::TaggedBody, .targetTaggedEnemy = true,
     .expectedHealth = 75.0f, .moverSurvives = true, .clip = nullptr},
    // The orb ignores a trigger that is not an enemy; the enemy component still counts the orb.
    {.name = "launched orb, untagged trigger", .mover = ContactCase::LaunchedOrb, .targetIsTrigger = true,
     .expectedHealth = 75.0f, .moverSurvives = true, .clip = nullptr},
    {.name = "launched orb, untagged wall", .mover = ContactCase::LaunchedOrb, .expectedHealth = 75.0f,
     .clip = "impactEnv"},
};
// clang-format on
using ContactTest = engine::testing::TableTest<SpecialAttackProjectileTest, ContactCase>;

TEST_P(ContactTest, ContactsDamageTheEnemyByWhoTouchesIt) {
    const ContactCase& row = GetParam();
    const float x = 20.0f;  // a lane away from the origin
    SimpleEnemy* target = MakeEnemy({x, 0, 4});
    target->GetComponent<engine::BoxCollider>()->isTrigger = row.targetIsTrigger;
    if (!row.targetTaggedEnemy) {
        // Removes the tag but keeps the enemy component, which separates what the orb decides by
        // tag from what the enemy does itself.
        target->gameObject()->SetTag("Untagged");
    }
    // A Ref turns false once its object is destroyed, so it can be tested after the flight, when a
    // plain pointer might dangle.
    engine::Ref<GameObject> mover;
    if (row.mover == ContactCase::TaggedBody) {
        mover = GameObject::Create("Bullet");
        mover->SetTag("Projectile");
        mover->transform()->SetPosition({x, 0, 0});
        mover->AddComponent<engine::SphereCollider>()->radius = 0.25f;
        auto* body = mover->AddComponent<engine::Rigidbody>();
        // Without gravity the body flies level, like the orb, and meets the target at the same
        // height.
        body->useGravity = false;
        body->SetVelocity({0, 0, 25});
    } else {
        SpecialAttackProjectile* orb = SpawnOrb({x, 0, 0});
        mover = orb->gameObject();
        if (row.mover == ContactCase::LaunchedOrb) {
            orb->Launch(Vector3::forward);
        } else {
            // The same speed without Launch: the orb touches the enemy while it still counts as
            // charging, so its own hit logic stays out.
            orb->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 25});
        }
    }
    // 0.375 s: far enough to reach the target, not to leave it behind for the slow movers.
    Frame(24);
    // The exact comparison works because these are whole numbers that a float holds exactly.
    EXPECT_EQ(target->health, row.expectedHealth);
    EXPECT_EQ(static_cast<bool>(mover), row.moverSurvives);
    if (row.clip != nullptr) {
        EXPECT_EQ(audio().CountPlays(row.clip), 1);
    }
    // The sum covers both clips, so the wrong one, or a second one, also fails.
    EXPECT_EQ(audio().CountPlays("impactEnemy") + audio().CountPlays("impactEnv"),
              row.clip != nullptr ? 1 : 0);
    if (row.mover == ContactCase::LaunchedOrb && row.moverSurvives) {
        // Through the trigger untouched.
        EXPECT_EQ(mover->GetComponent<engine::Rigidbody>()->velocity(), Vector3(0, 0, 25));
    }
}
INSTANTIATE_TEST_SUITE_P(SpecialAttackProjectile, ContactTest, ::testing::ValuesIn(cContactCases),
                         engine::testing::RowName{});

TEST_F(SpecialAttackProjectileTest, AKillingHitSpawnsOneDeathEffectAndTheBarUsesAHundred) {
    SimpleEnemy* enemy = MakeEnemy({0, 0, 4});
    // With 50 health the two hits of 25 end at exactly 0, which must already count as dead.
    enemy->health = 50.0f;
    engine::Ref<SimpleEnemy> alive = enemy;
    SpawnOrb({0, 0, 0})->Launch(Vector3::forward);
    Frame(24);
    EXPECT_FALSE(alive);
    // Both handlers took their 25 in one contact; the second found the enemy already dead.
    EXPECT_EQ(CountObjects("DeathFx(Clone)"), 1);
    engine::GameObject* effect = GameObject::Find("DeathFx(Clone)");
    // The effect has to appear where the enemy stood, although the enemy itself is gone.
    ExpectNear(effect->transform()->position(), {0, 0, 4});

    // 60 - 25 = 35, then 35 - 40 = -5 kills. The third call must change nothing, so health stays
    // at -5 and this enemy adds just one effect, two with the one above. No frame runs in between,
    // so the dead enemy can still be read.
    SimpleEnemy* direct = MakeEnemy({50, 0, 0});
    direct->health = 60.0f;
    direct->TakeDamage(25.0f);
    EXPECT_EQ(direct->health, 35.0f);
    direct->TakeDamage(40.0f);
    direct->TakeDamage(25.0f);
    EXPECT_EQ(direct->health, -5.0f);
    EXPECT_EQ(CountObjects("DeathFx(Clone)"), 2);
}

TEST_F(SpecialAttackProjectileTest, AnOrbThatHitsNothingExpiresAfterItsLifetime) {
    engine::Ref<SpecialAttackProjectile> orb = SpawnOrb({0, 0, 0});
    orb->Launch(Vector3::up);
    // 7 s is 448 frames.
    Frame(447);
    ASSERT_TRUE(orb);
    EXPECT_EQ(audio().CountPlays("expired"), 0);
    Frame();
    EXPECT_FALSE(orb);
    // Checked with ASSERT because Last() is dereferenced next.
    ASSERT_EQ(audio().CountPlays("expired"), 1);
    EXPECT_EQ(audio().Last()->kind, AudioEventKind::PlayClipAtPoint);
    // Straight up at 25 m/s for 7 s, no gravity.
    EXPECT_NEAR(audio().Last()->position.y, 175.0f, 0.01f);
}

TEST_F(SpecialAttackProjectileTest, HomingTurnsAtMostItsStrengthPerStepAndKeepsTheSpeed) {
    SimpleEnemy* enemy = MakeEnemy({3, 0, 10});
    SpecialAttackProjectile* orb = SpawnOrb({0, 0, 0}, true);
    orb->Launch(Vector3::forward);
    ASSERT_EQ(orb->GetHomingTarget(), enemy->transform());
    auto* body = orb->GetComponent<engine::Rigidbody>();

    // The enemy is atan(3/10) = 0.2915 rad off; one step may turn 5 × 1/64 = 0.078125 rad.
    Frame();
    // The turn still needed, 0.2915, is larger than the limit, so the step must use the whole
    // limit. A smaller angle would not show that there is one.
    EXPECT_NEAR(AngleBetween(body->velocity(), Vector3::forward), 0.078125f, 1e-4f);
    EXPECT_NEAR(body->velocity().magnitude(), 25.0f, 1e-3f);
    // The orb must face the way it flies. The tolerance is wider because acos near 1 is coarse: a
    // rounding error of 6e-8 in the dot product already gives about 0.00035 rad.
    EXPECT_NEAR(AngleBetween(orb->transform()->forward(), body->velocity()), 0.0f, 1e-3f);

    // The enemy is about 10.4 away and 31 frames cover about 12.1, enough for the curved path to
    // arrive. Health of 50 means that both handlers took their 25.
    Frame(30);
    EXPECT_EQ(enemy->health, 50.0f);
}

// The range is 25 and the bound itself is outside. In the range rows the second enemy stands at
// 30, out of reach, so the result depends on the first alone. A tie keeps the first, so a later
// candidate must be strictly nearer.
struct HomingTargetCase {
    const char* name;
    Vector3 first;
    Vector3 second;
    bool homing;
    // 0: none, 1: first, 2: second.
    int expected;
};
// clang-format off
const HomingTargetCase cHomingTargetCases[] = {
    {.name = "nearer one wins", .first = {0, 0, 10}, .second = {0, 0, 5}, .homing = true, .expected = 2},
    {.name = "equal distances: first listed", .first = {5, 0, 0}, .second = {0, 0, 5}, .homing = true,
     .expected = 1},
    {.name = "exactly at the range", .first = {0, 0, 25}, .second = {0, 30, 0}, .homing = true,
     .expected = 0},
    {.name = "just inside the range", .first = {0, 0, 24.99f}, .second = {0, 30, 0}, .homing = true,
     .expected = 1},
    {.name = "homing off", .first = {0, 0, 5}, .second = {0, 0, 10}, .expected = 0},
};
// clang-format on
using HomingTargetTest = engine::testing::TableTest<SpecialAttackProjectileTest, HomingTargetCase>;

TEST_P(HomingTargetTest, TheTargetIsTheNearestTaggedObjectStrictlyInRange) {
    const HomingTargetCase& row = GetParam();
    SimpleEnemy* first = MakeEnemy(row.first, "First");
    SimpleEnemy* second = MakeEnemy(row.second, "Second");
    SpecialAttackProjectile* orb = SpawnOrb({0, 0, 0}, row.homing);
    // Launching backwards, away from the enemies in all rows, shows that distance decides and not
    // the direction of flight. No frame is needed, as the choice is made inside Launch.
    orb->Launch(Vector3::back);
    const engine::Transform* expected =
        row.expected == 1 ? first->transform() : (row.expected == 2 ? second->transform() : nullptr);
    EXPECT_EQ(orb->GetHomingTarget(), expected);
}
INSTANTIATE_TEST_SUITE_P(SpecialAttackProjectile, HomingTargetTest, ::testing::ValuesIn(cHomingTargetCases),
                         engine::testing::RowName{});

TEST_F(SpecialAttackProjectileTest, ATargetDestroyedInFlightLeavesTheOrbFlyingStraight) {
    SimpleEnemy* enemy = MakeEnemy({5, 0, 10});
    SpecialAttackProjectile* orb = SpawnOrb({0, 0, 0}, true);
    orb->Launch(Vector3::forward);
    // One frame turns the orb by 0.078 of the 0.464 rad it needs, so it is still off target. Any
    // homing after the enemy is gone would change the velocity and fail the check.
    Frame();
    const Vector3 velocity = orb->GetComponent<engine::Rigidbody>()->velocity();
    // Destroys at once and not at the end of a frame, so the next step already meets a missing
    // target.
    engine::DestroyImmediate(enemy->gameObject());
    Frame(5);
    ExpectNear(orb->GetComponent<engine::Rigidbody>()->velocity(), velocity, 1e-4f);
}

TEST_F(SpecialAttackProjectileTest, SoundsFollowTheChargeAndTheLaunch) {
    GameObject* flash = MakeTemplate("MuzzleFx");
    // Set on the template before the orb is cloned, so that the clone carries it.
    orbTemplate->GetComponent<SpecialAttackProjectile>()->muzzleFlashPrefab = flash;
    SpecialAttackProjectile* orb = SpawnOrb({0, 0, 0});
    auto* source = orb->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(source->loop);
    // A full charge raises the pitch to 1.5. The call adds no audio event, so it does not appear
    // in the sequence below.
    orb->UpdateChargeProgress(1.0f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    orb->PlayReadySound();
    const Vector3 right = Vector3::right;
    orb->Launch(right);

    struct Expected {
        AudioEventKind kind;
        const char* clip;
    };
    // The ready and launch sounds each stop the looping charge sound before playing. The second
    // Stop is expected even though the loop has ended by then. Stop rows have no clip, and a null
    // clip skips the name check.
    const Expected sequence[] = {
        {.kind = AudioEventKind::Play, .clip = "charge"},
        {.kind = AudioEventKind::Stop, .clip = nullptr},
        {.kind = AudioEventKind::PlayOneShot, .clip = "ready"},
        {.kind = AudioEventKind::Stop, .clip = nullptr},
        {.kind = AudioEventKind::PlayOneShot, .clip = "launch"},
    };
    const auto& events = audio().events();
    // Equal sizes have to be certain before the loop indexes both lists.
    ASSERT_EQ(events.size(), std::size(sequence));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, sequence[i].kind);
        if (sequence[i].clip != nullptr) {
            EXPECT_EQ(events[i].clipName, sequence[i].clip);
        }
    }
    GameObject* spawned = GameObject::Find("MuzzleFx(Clone)");
    ASSERT_NE(spawned, nullptr);
    // Launching to the right matters here: a flash left unrotated would face forward and fail.
    ExpectNear(spawned->transform()->forward(), right);
}

TEST_F(SpecialAttackProjectileTest, AnOrbWithoutBodyOrSourceWarnsOnceAndStillWorks) {
    GameObject* bare = MakeTemplate("Bare");
    // The clip is set so that the silence checked below comes from the missing source and not from
    // a missing clip.
    bare->AddComponent<SpecialAttackProjectile>()->readyClip = Clip("ready");
    engine::LogCapture log;
    auto* orb = engine::Instantiate(bare, Vector3::zero, Quaternion::identity)
                    ->GetComponent<SpecialAttackProjectile>();
    // One warning for the missing body and one for the missing source. The capture starts after
    // the template is built, so it counts the clone alone.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    orb->UpdateChargeProgress(0.5f);
    orb->PlayReadySound();
    orb->Launch(Vector3::forward);
    // The orb must count as launched even though there is no body to move.
    EXPECT_TRUE(orb->IsLaunched());
    EXPECT_EQ(audio().events().size(), 0u);
}

}  // namespace
}  // namespace Tovek::testing
