#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsScene.h"
#include "tovek/damage/DamageTypes.h"
#include "tovek/damage/Damageable.h"
#include "tovek/damage/Explosive.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

class ExplosiveTest : public engine::testing::PhysicsScene {
protected:
    void SetUp() override {
        RegisterDamageTypes(engine::TypeRegistry::Global());
        engine::Time::SetFixedDeltaTime(cStep);
    }

    /// A 20 cm gravity-free box with a Damageable that stays when it dies.
    Damageable* Target(const std::string& name, const Vector3& position) {
        GameObject* box = Box(name, position, {0.2f, 0.2f, 0.2f});
        box->GetComponent<engine::Rigidbody>()->useGravity = false;
        auto* target = box->AddComponent<Damageable>();
        target->DestroyOnDeath = false;
        return target;
    }

    Explosive* Bomb(const Vector3& position, float damage) {
        auto* bomb = GameObject::Create("Bomb")->AddComponent<Explosive>();
        bomb->transform()->SetPosition(position);
        bomb->ExplosionDamage = damage;
        return bomb;
    }
};

TEST_F(ExplosiveTest, EveryColliderWithinTheRadiusTakesTheFullDamageAndThenIsPushedLessWithDistance) {
    struct Row {
        float x;
        bool inRange;
    };
    // Radius 5 around the origin; the boxes are 0.2 m wide, so their near face is 0.1 m closer.
    const Row rows[] = {
        {.x = 1.0f, .inRange = true},
        {.x = 3.0f, .inRange = true},
        {.x = 5.05f, .inRange = true},  // the centre is out, the near face is in
        {.x = 5.2f},
        {.x = 8.0f},
    };
    // Each at its own bearing, so no two boxes touch.
    auto direction = [](size_t i) {
        const float angle = static_cast<float>(i) * 1.2f;
        return Vector3{std::cos(angle), 0.0f, std::sin(angle)};
    };
    std::vector<Damageable*> targets;
    for (size_t i = 0; i < std::size(rows); ++i) {
        targets.push_back(Target("Box " + std::to_string(i), direction(i) * rows[i].x));
    }
    Explosive* bomb = Bomb({0, 0, 0}, 30.0f);
    Step();

    bomb->DoExplosion();
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].x);
        // No falloff for damage.
        EXPECT_FLOAT_EQ(targets[i]->Health, rows[i].inRange ? 70.0f : 100.0f);
    }
    // The push is added after the next physics step and moves bodies from the one after.
    Step();
    for (Damageable* target : targets) {
        EXPECT_EQ(target->GetComponent<engine::Rigidbody>()->velocity(), Vector3::zero);
    }
    Step();
    float previous = 1e9f;
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].x);
        const Vector3 velocity = targets[i]->GetComponent<engine::Rigidbody>()->velocity();
        if (rows[i].x > 5.0f) {
            // Beyond the radius by its centre of mass: no force, whatever the overlap said.
            EXPECT_EQ(velocity, Vector3::zero);
            continue;
        }
        EXPECT_GT(Vector3::Dot(velocity, direction(i)), 0.0f);
        EXPECT_GT(velocity.y, 0.0f);  // the upwards modifier lifts the centre below the bomb
        EXPECT_LT(velocity.magnitude(), previous);
        previous = velocity.magnitude();
    }
}

TEST_F(ExplosiveTest, WithoutDamageOnlyPushes) {
    Damageable* target = Target("Box", {2, 0, 0});
    Explosive* bomb = Bomb({0, 0, 0}, 0.0f);
    Step();
    bomb->DoExplosion();
    Step(2);
    EXPECT_FLOAT_EQ(target->Health, 100.0f);
    EXPECT_GT(target->GetComponent<engine::Rigidbody>()->velocity().x, 0.0f);
}

TEST_F(ExplosiveTest, AnotherExplosiveInRangeIsDamagedATenthOfASecondLater) {
    Damageable* barrel = Target("Barrel", {2, 0, 0});
    barrel->gameObject()->AddComponent<Explosive>()->ExplosionDamage = 10.0f;
    int barrelExplosions = 0;
    // Scenes wire the chain: the barrel goes off when it dies.
    barrel->onDestroyed.AddListener([&] { ++barrelExplosions; });
    Explosive* bomb = Bomb({0, 0, 0}, 100.0f);
    Step();

    bomb->DoExplosion();
    EXPECT_FLOAT_EQ(barrel->Health, 100.0f);
    Step(4);  // 0.08 s
    EXPECT_FLOAT_EQ(barrel->Health, 100.0f);
    Step(2);
    EXPECT_TRUE(barrel->IsDestroyed());
    EXPECT_EQ(barrelExplosions, 1);
}

}  // namespace
}  // namespace Tovek
