/*
 * Measures basic costs of the engine core: stepping a world with many behaviours, reading the
 * world position at the end of a parent chain, and following a Ref. Each benchmark builds its own
 * World and fills it before the timed loop, so creating objects isn't part of the result.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Overrides nothing, so it shows what a behaviour costs just by being there.
class IdleBehaviour : public Behaviour {};

class CountingBehaviour : public Behaviour {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

void BM_WorldStep_IdleBehaviours(benchmark::State& state) {
    World world;
    for (int64_t i = 0; i < state.range(0); ++i) {
        GameObject::Create("idle")->AddComponent<IdleBehaviour>();
    }
    world.Step(0.02f);
    for (auto _ : state) {
        world.Step(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The run with 0 gives the cost of an empty step, to be subtracted from the run with 10000.
BENCHMARK(BM_WorldStep_IdleBehaviours)->Arg(0)->Arg(10000);

void BM_WorldStep_UpdateBehaviours(benchmark::State& state) {
    World world;
    std::vector<CountingBehaviour*> behaviours;
    for (int64_t i = 0; i < state.range(0); ++i) {
        behaviours.push_back(GameObject::Create("updating")->AddComponent<CountingBehaviour>());
    }
    world.Step(0.02f);
    for (auto _ : state) {
        world.Step(0.02f);
    }
    // Publishes a count that the updates produced, which shows that they ran. The check avoids
    // calling front on an empty list.
    state.counters["checksum"] = behaviours.empty() ? 0 : behaviours.front()->updates;
}
BENCHMARK(BM_WorldStep_UpdateBehaviours)->Arg(1000);

void BM_Transform_DeepWorldPosition(benchmark::State& state) {
    World world;
    Transform* parent = nullptr;
    Transform* leaf = nullptr;
    for (int64_t i = 0; i < state.range(0); ++i) {
        leaf = GameObject::Create("link")->transform();
        // The first link gets a null parent and becomes the root; each later one hangs from the
        // link before it.
        leaf->SetParent(parent);
        leaf->SetLocalPosition({0.1f, 0.2f, 0.3f});
        leaf->SetLocalRotation(Quaternion::Euler(5, 10, 15));
        parent = leaf;
    }
    // Nothing moves in this loop, so it times repeated reads of an unchanged chain.
    for (auto _ : state) {
        benchmark::DoNotOptimize(leaf->position());
    }
}
BENCHMARK(BM_Transform_DeepWorldPosition)->Arg(10);

void BM_Transform_DeepWorldPositionAfterRootMove(benchmark::State& state) {
    World world;
    Transform* root = nullptr;
    Transform* parent = nullptr;
    Transform* leaf = nullptr;
    for (int64_t i = 0; i < state.range(0); ++i) {
        leaf = GameObject::Create("link")->transform();
        leaf->SetParent(parent);
        leaf->SetLocalPosition({0.1f, 0.2f, 0.3f});
        // Keeps the first link created, the top of the chain.
        root = root != nullptr ? root : leaf;
        parent = leaf;
    }
    float x = 0.0f;
    for (auto _ : state) {
        // Moving the root before each read changes the leaf's world position each time, so an
        // earlier result can't be reused.
        root->SetLocalPosition({x += 0.001f, 0, 0});
        benchmark::DoNotOptimize(leaf->position());
    }
}
BENCHMARK(BM_Transform_DeepWorldPositionAfterRootMove)->Arg(10);

void BM_Ref_Dereference(benchmark::State& state) {
    World world;
    Ref<CountingBehaviour> ref = GameObject::Create("target")->AddComponent<CountingBehaviour>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ref.Get());
    }
}
BENCHMARK(BM_Ref_Dereference);

}  // namespace
}  // namespace engine
