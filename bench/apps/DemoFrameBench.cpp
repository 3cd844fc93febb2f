#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/tovek-play/InputScript.h"
#include "apps/tovek-play/PlaySession.h"
#include "apps/tovek-play/RegisterAllTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/ProjectSettingsFile.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

namespace tovek_play {
namespace {

constexpr float cFrame = 1.0f / 72.0f;
// Every run plays the same first 30 s of the play-through, so runs compare frame for frame
// across builds and item counts.
constexpr int cFramesPerRun = 30 * 72;
// Counting walks every object, so it is done off the clock and only now and then.
constexpr int cCountEvery = 32;

enum class FarItems { None, Sleeping, Static };

struct Lap {
    std::unique_ptr<engine::World> world;
    std::optional<InputScriptPlayer> player;
    int frame = 0;
};

// Items far from the play area, 0.2 m boxes half a metre apart on a floor of their own: either
// bodies put to sleep where they rest, or colliders without a body.
void AddFarItems(engine::World& world, FarItems kind, int count) {
    if (kind == FarItems::None || count == 0) {
        return;
    }
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const engine::Vector3 origin(1000.0f, 0.0f, 1000.0f);
    engine::GameObject* floor = engine::GameObject::Create("Far floor");
    floor->transform()->SetPosition(origin + engine::Vector3(side * 0.25f, -0.5f, side * 0.25f));
    floor->AddComponent<engine::BoxCollider>()->size = {side * 0.5f + 1.0f, 1.0f, side * 0.5f + 1.0f};
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* item = engine::GameObject::Create("Far item");
        item->transform()->SetPosition(origin + engine::Vector3((i % side) * 0.5f, 0.1f, (i / side) * 0.5f));
        item->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        if (kind == FarItems::Sleeping) {
            bodies.push_back(item->AddComponent<engine::Rigidbody>());
        }
    }
    world.Step(cFrame);
    for (engine::Rigidbody* body : bodies) {
        body->Sleep();
    }
}

bool StartLap(Lap& lap, const InputScript& script, FarItems kind, int count) {
    lap.player.reset();
    lap.world.reset();
    lap.world = std::make_unique<engine::World>();
    if (!lap.world->GetSystem<engine::SceneManager>().LoadNow("002 Demo2 - scene")) {
        return false;
    }
    AddFarItems(*lap.world, kind, count);
    lap.player.emplace(script, *lap.world);
    lap.frame = 0;
    return true;
}

// Timed frames go through here alone, so that callgrind can count them
// (--toggle-collect='*PlayFrame*').
[[gnu::noinline]] void PlayFrame(Lap& lap) {
    ++lap.frame;
    lap.player->Apply(static_cast<double>(lap.frame) * cFrame);
    lap.world->Step(cFrame);
}

// One frame of the full demo scene (host and framework, nothing drawn) on its own play-through:
// the launcher, hover cubes, reset and ammunition, then walking, grabbing, throwing, charging and
// the orbs' flights, lap after lap, with `count` far items of `kind` added at each lap's start.
// Counters: live objects and bodies (rigid bodies and character controllers), averaged over the
// samples.
void DemoSceneFrame(benchmark::State& state, FarItems kind, int count) {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
    if (const std::filesystem::path root = LocateProjectRoot({}); !root.empty()) {
        engine::ProjectPaths::SetRoot(root);
    }
    engine::LoadProjectSettings();
    RegisterAllTypes(engine::TypeRegistry::Global());
    std::string error;
    const std::optional<InputScript> script =
        InputScript::Load(engine::ProjectPaths::Root() / "demo/demo-scene.json", error);
    Lap lap;
    if (script) {
        // A calibrated player, so the scene is not left for calibration.
        script->ApplySettings();
    }
    if (!script || !StartLap(lap, *script, kind, count)) {
        state.SkipWithError(script ? "the demo scene did not load" : error.c_str());
        return;
    }
    const int lapFrames = static_cast<int>((script->duration + 1.0) / cFrame);

    double objects = 0.0;
    double bodies = 0.0;
    int samples = 0;
    for (auto _ : state) {
        if (lap.frame == lapFrames) {
            state.PauseTiming();
            StartLap(lap, *script, kind, count);
            state.ResumeTiming();
        }
        PlayFrame(lap);
        if (lap.frame % cCountEvery == 0) {
            state.PauseTiming();
            for (const engine::GameObject* object : lap.world->objects()) {
                objects += object != nullptr && !object->IsRemoved() ? 1 : 0;
            }
            for (const engine::Component* component : lap.world->components()) {
                const bool body = dynamic_cast<const engine::Rigidbody*>(component) != nullptr ||
                                  dynamic_cast<const engine::CharacterController*>(component) != nullptr;
                bodies += body && !component->IsRemoved() ? 1 : 0;
            }
            ++samples;
            state.ResumeTiming();
        }
    }
    if (samples > 0) {
        state.counters["objects"] = objects / samples;
        state.counters["bodies"] = bodies / samples;
    }
    lap.player.reset();
    lap.world.reset();
}
void BM_DemoScene_Frame(benchmark::State& state) {
    DemoSceneFrame(state, FarItems::None, 0);
}
BENCHMARK(BM_DemoScene_Frame)->Iterations(cFramesPerRun)->Unit(benchmark::kMicrosecond);

// Per far item, a frame should cost next to nothing: compare with BM_DemoScene_Frame of the same
// run, (frame with N items - frame without) / N, and 10,000 items with 1,000.
void BM_DemoScene_FarSleepingItems(benchmark::State& state) {
    DemoSceneFrame(state, FarItems::Sleeping, static_cast<int>(state.range(0)));
}
void BM_DemoScene_FarStaticItems(benchmark::State& state) {
    DemoSceneFrame(state, FarItems::Static, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_DemoScene_FarSleepingItems)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(cFramesPerRun)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DemoScene_FarStaticItems)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(cFramesPerRun)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovek_play
