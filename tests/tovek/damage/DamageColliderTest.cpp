/*
 * Flies a ball into a box or wall in a stepped physics scene and checks who takes damage from the
 * hit, how much and how often. A damageable that records its calls stands in on either side: on
 * the box it receives the ball's damage, on the ball it receives collision damage when the wall
 * cannot be damaged. The table of minimum forces checks the threshold just below, at and above the
 * impact speed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/TableRows.h"
#include "tovek/damage/DamageCollider.h"
#include "tovek/damage/DamageTypes.h"
#include "tovek/damage/Damageable.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

/// Keeps what the full form was given.
class RecordingDamageable : public Damageable {
public:
    // Records the call and then passes it on to the base class, so Health still drops and tests
    // can check both. A later call overwrites the recorded values, while the count keeps growing.
    void DealDamage(float damage, std::optional<Vector3> hitPosition, std::optional<Vector3> hitNormal,
                    bool reactToHit, GameObject* sender, GameObject* receiver) override {
        ++calls;
        lastSender = sender;
        lastReceiver = receiver;
        lastPosition = hitPosition;
        Damageable::DealDamage(damage, hitPosition, hitNormal, reactToHit, sender, receiver);
    }

    int calls = 0;
    engine::Ref<GameObject> lastSender;
    engine::Ref<GameObject> lastReceiver;
    std::optional<Vector3> lastPosition;
};

class DamageColliderTest : public engine::testing::PhysicsScene {
protected:
    void SetUp() override {
        RegisterDamageTypes(engine::TypeRegistry::Global());
        // The fixed step sets how far a body moves per physics step, so it is set to the scene's
        // own step before anything flies.
        engine::Time::SetFixedDeltaTime(cStep);
    }

    /// A gravity-free ball flying along +Z at `speed` toward whatever is 1 m ahead.
    GameObject* Bullet(float speed) {
        GameObject* ball = Ball("Ball", {0, 1, 0}, 0.1f);
        auto* body = ball->GetComponent<engine::Rigidbody>();
        // Without gravity the ball stays at height 1 and arrives with the speed it was given,
        // which the threshold rows depend on.
        body->useGravity = false;
        body->SetVelocity({0, 0, speed});
        return ball;
    }
};

// minForce is compared with the relative speed at impact, in m/s; damages tells whether the hit
// should count and is false when left out.
struct MinForceCase {
    const char* name;
    float minForce;
    bool damages;
};
// The ball arrives at 2 m/s against a box at rest.
const MinForceCase cMinForceCases[] = {
    {.name = "below", .minForce = 1.5f, .damages = true},
    {.name = "equal counts", .minForce = 2.0f, .damages = true},
    {.name = "above", .minForce = 2.5f},
};
using MinForceTest = engine::testing::TableTest<DamageColliderTest, MinForceCase>;

TEST_P(MinForceTest, RelativeSpeedAtOrAboveMinForceDamagesTheOtherPartyOnce) {
    const MinForceCase& row = GetParam();
    GameObject* ball = Bullet(2.0f);
    auto* collider = ball->AddComponent<DamageCollider>();
    // Makes the threshold apply to the relative speed. At 2 m/s, limits of 1.5 and 2.0 let the hit
    // through and 2.5 stops it.
    collider->UseRelativeVelocity = true;
    collider->MinForce = row.minForce;
    collider->Damage = 10.0f;
    GameObject* box = Box("Target", {0, 1, 1}, {0.5f, 0.5f, 0.5f});
    // Keeps the box at rest in the ball's path until the impact.
    box->GetComponent<engine::Rigidbody>()->useGravity = false;
    auto* target = box->AddComponent<RecordingDamageable>();

    // Runs on past the impact, so damage dealt again by continued contact would show as a second
    // call.
    Step(60);
    // The speed and force of the hit are recorded in every row, including the one whose hit is too
    // weak to do damage.
    EXPECT_NEAR(collider->LastRelativeVelocity, 2.0f, 1e-4f);
    EXPECT_GT(collider->LastDamageForce, 0.0f);
    EXPECT_EQ(target->calls, row.damages ? 1 : 0);
    // One hit takes 10 from a full health of 100.
    EXPECT_FLOAT_EQ(target->Health, row.damages ? 90.0f : 100.0f);
    if (row.damages) {
        EXPECT_EQ(target->lastSender.Get(), ball);
        EXPECT_EQ(target->lastReceiver.Get(), box);
        ASSERT_TRUE(target->lastPosition.has_value());
        // The hit lies on the near face of the box: its centre is at z = 1 and half its depth is
        // 0.25.
        EXPECT_NEAR(target->lastPosition->z, 0.75f, 0.02f);
    }
}
INSTANTIATE_TEST_SUITE_P(DamageCollider, MinForceTest, ::testing::ValuesIn(cMinForceCases),
                         engine::testing::RowName{});

TEST_F(DamageColliderTest, AgainstAnUndamageableWallItsOwnDamageableTakesCollisionDamage) {
    Floor(0.0f);
    GameObject* wall = Box("Wall", {0, 1, 1}, {2, 2, 0.2f}, false);
    GameObject* ball = Bullet(3.0f);
    // The damageable sits on the ball itself; the wall has none, so the ball's Damage value has no
    // one to go to.
    auto* own = ball->AddComponent<RecordingDamageable>();
    own->DestroyOnDeath = false;
    auto* collider = ball->AddComponent<DamageCollider>();
    // Lets the ball hurt itself on such a hit: its health goes from 100 to 93 by CollisionDamage.
    collider->TakeCollisionDamage = true;
    collider->CollisionDamage = 7.0f;

    Step(60);
    EXPECT_EQ(own->calls, 1);
    EXPECT_FLOAT_EQ(own->Health, 93.0f);
    // The receiver passed along is the object that was hit, even though the health is taken from
    // the ball.
    EXPECT_EQ(own->lastReceiver.Get(), wall);

    // Without the setting the same hit is ignored.
    GameObject* second = Bullet(3.0f);
    second->transform()->SetPosition({1.5f, 1, 0});
    auto* quiet = second->AddComponent<RecordingDamageable>();
    second->AddComponent<DamageCollider>();
    Step(60);
    EXPECT_EQ(quiet->calls, 0);
}

}  // namespace
}  // namespace Tovek
