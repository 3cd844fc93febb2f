/*
 * Times world steps with 10 or 1000 looping audio sources playing, and reports the throughput per
 * source.
 */
#include <benchmark/benchmark.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Looping sources never end, so every frame advances all of them.
void BM_AudioAdvance_LoopingSources(benchmark::State& state) {
    World world;
    // The sources are given a plain pointer, so this local has to keep the clip through the loop.
    auto clip = AudioClip::Create("loop", 0.75f);
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->clip = clip.get();
        source->loop = true;
        source->Play();
    }
    // The first step after Play stays outside the timing.
    world.Step(0.02f);
    for (auto _ : state) {
        world.Step(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioAdvance_LoopingSources)->Arg(10)->Arg(1000);

}  // namespace
}  // namespace engine
