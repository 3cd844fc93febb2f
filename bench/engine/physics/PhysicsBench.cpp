#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

constexpr int cRemoved = 1000;

// A static box of the scene's background grid, spread over a wide plane so nothing touches.
void StaticBox(int i) {
    GameObject* object = GameObject::Create("Static");
    object->transform()->SetPosition(
        {static_cast<float>(i % 300) * 3.0f, 0.0f, static_cast<float>(i / 300) * 3.0f});
    object->AddComponent<BoxCollider>();
}

// Removing a thousand items (static boxes, and bodies with a trigger child and a joint) from a
// scene of `range(0)` static colliders: each removal should cost the same whatever the scene's size,
// so the time of BM_RemoveItems/100000 over BM_RemoveItems/1000 is near 1.
void BM_RemoveItems(benchmark::State& state) {
    ProjectSettings::Reset();
    auto world = std::make_unique<World>();
    PhysicsWorld& physics = world->GetSystem<PhysicsWorld>();
    const auto background = static_cast<int>(state.range(0));
    for (int i = 0; i < background; ++i) {
        StaticBox(i);
    }
    physics.SyncTransforms();
    std::vector<GameObject*> items;
    for (auto _ : state) {
        state.PauseTiming();
        items.clear();
        for (int i = 0; i < cRemoved; ++i) {
            GameObject* item = GameObject::Create("Item");
            item->transform()->SetPosition({static_cast<float>(i) * 3.0f, 50.0f, -10.0f});
            item->AddComponent<BoxCollider>();
            if (i % 2 == 1) {
                item->AddComponent<Rigidbody>()->useGravity = false;
                item->AddComponent<FixedJoint>();
                GameObject* trigger = GameObject::Create("Trigger");
                trigger->transform()->SetParent(item->transform(), false);
                auto* sphere = trigger->AddComponent<SphereCollider>();
                sphere->isTrigger = true;
            }
            items.push_back(item);
        }
        physics.PhysicsStep(0.02f);
        state.ResumeTiming();
        for (GameObject* item : items) {
            DestroyImmediate(item);
        }
    }
    state.counters["per_removal_us"] =
        benchmark::Counter(static_cast<double>(cRemoved),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    world.reset();
    ProjectSettings::Reset();
}
BENCHMARK(BM_RemoveItems)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Tearing down a scene of `range(0)` static colliders: the cost per collider should not grow with
// the scene.
void BM_TeardownStaticScene(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ProjectSettings::Reset();
        auto world = std::make_unique<World>();
        PhysicsWorld& physics = world->GetSystem<PhysicsWorld>();
        for (int i = 0; i < count; ++i) {
            StaticBox(i);
        }
        physics.PhysicsStep(0.02f);
        state.ResumeTiming();
        world.reset();
    }
    state.counters["per_collider_us"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    ProjectSettings::Reset();
}
BENCHMARK(BM_TeardownStaticScene)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace engine
