#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/input/InputBridge.h"
#include "tovek/weapons/Arrow.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int cArrows = 20;
constexpr float cSpeed = 20.0f;
// Steps between relaunches of the flying ones, well inside an arrow's 10 s of life.
constexpr int cRelaunchSteps = 400;

// A 70 cm shaft with a body; with `arrow` also the item and the arrow components.
GameObject* MakeShaft(const Vector3& position, bool arrow) {
    GameObject* object = GameObject::Create("Arrow");
    object->transform()->SetPosition(position);
    auto* shaft = object->AddComponent<engine::BoxCollider>();
    shaft->center = {0.0f, 0.0f, 0.35f};
    shaft->size = {0.01f, 0.01f, 0.7f};
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->mass = 0.05f;
    body->useGravity = false;
    body->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
    if (arrow) {
        object->AddComponent<Grabbable>();
        object->AddComponent<Arrow>();
    }
    return object;
}

Vector3 FlyingStart(int i) {
    return {static_cast<float>(i) * 0.5f - 5.0f, 3.0f, 0.0f};
}

// Twenty shafts in flight and twenty stuck in a kinematic target, one physics step per frame. With
// `arrows` they are arrows, shot and stuck by their own code; without, the same bodies moved and
// parented by the benchmark, as the baseline.
void RunSteps(benchmark::State& state, bool arrows) {
    engine::World world;
    InputBridge::Instance()->CheckFixedDeltaTime = false;
    engine::Time::SetFixedDeltaTime(0.02f);
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({0.0f, 1.0f, 3.0f});
    target->AddComponent<engine::BoxCollider>()->size = {12.0f, 1.0f, 0.3f};
    target->AddComponent<engine::Rigidbody>()->isKinematic = true;

    std::vector<GameObject*> stuck;
    std::vector<GameObject*> flying;
    for (int i = 0; i < cArrows; ++i) {
        stuck.push_back(MakeShaft({static_cast<float>(i) * 0.5f - 5.0f, 1.0f, 0.0f}, arrows));
        flying.push_back(MakeShaft(FlyingStart(i), arrows));
    }
    world.Step(0.02f);
    auto launch = [&](GameObject* shaft, int i) {
        shaft->transform()->SetPosition(FlyingStart(i));
        if (arrows) {
            shaft->GetComponent<Arrow>()->ShootArrow(Vector3::forward * cSpeed);
        } else {
            shaft->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3::forward * cSpeed);
        }
    };
    for (int i = 0; i < cArrows; ++i) {
        if (arrows) {
            stuck[i]->GetComponent<Arrow>()->ShootArrow(Vector3::forward * cSpeed);
        } else {
            stuck[i]->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3::forward * cSpeed);
        }
        launch(flying[i], i);
    }
    // Into the target: the arrows stick by parenting themselves, the plain bodies are parented.
    for (int step = 0; step < 20; ++step) {
        world.Step(0.02f);
    }
    if (!arrows) {
        for (GameObject* shaft : stuck) {
            auto* body = shaft->GetComponent<engine::Rigidbody>();
            body->isKinematic = true;
            body->constraints = engine::RigidbodyConstraints::FreezeAll;
            shaft->transform()->SetParent(target->transform(), true);
        }
    }
    int steps = 0;
    for (auto _ : state) {
        if (++steps % cRelaunchSteps == 0) {
            for (int i = 0; i < cArrows; ++i) {
                launch(flying[i], i);
            }
        }
        world.Step(0.02f);
    }
    int stuckNow = 0;
    for (GameObject* shaft : stuck) {
        stuckNow += shaft->transform()->parent() == target->transform() ? 1 : 0;
    }
    state.counters["stuck"] = static_cast<double>(stuckNow);
}

void BM_PhysicsStep_TwentyArrowsFlyingTwentyStuck(benchmark::State& state) {
    RunSteps(state, true);
}
BENCHMARK(BM_PhysicsStep_TwentyArrowsFlyingTwentyStuck);

// The same forty bodies without the arrow components: the baseline of the ratio.
void BM_PhysicsStep_FortyPlainShafts(benchmark::State& state) {
    RunSteps(state, false);
}
BENCHMARK(BM_PhysicsStep_FortyPlainShafts);

}  // namespace
}  // namespace Tovek
