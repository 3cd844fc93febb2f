#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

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
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

namespace tovek_play {
namespace {

constexpr float cFrame = 1.0f / 72.0f;
// Counting walks every object, so it is done off the clock and only now and then.
constexpr int cCountEvery = 32;

struct Lap {
    std::unique_ptr<engine::World> world;
    std::optional<InputScriptPlayer> player;
    int frame = 0;
};

bool StartLap(Lap& lap, const InputScript& script) {
    lap.player.reset();
    lap.world.reset();
    lap.world = std::make_unique<engine::World>();
    if (!lap.world->GetSystem<engine::SceneManager>().LoadNow("002 Demo2 - scene")) {
        return false;
    }
    lap.player.emplace(script, *lap.world);
    lap.frame = 0;
    return true;
}

// One frame of the full demo scene (host and framework, nothing drawn) on its own play-through:
// the launcher, hover cubes, reset and ammunition, then walking, grabbing, throwing, charging and
// the orbs' flights, lap after lap. Counters: live
// objects and bodies (rigid bodies and character controllers), averaged over the samples.
void BM_DemoScene_Frame(benchmark::State& state) {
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
    if (!script || !StartLap(lap, *script)) {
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
            StartLap(lap, *script);
            state.ResumeTiming();
        }
        ++lap.frame;
        lap.player->Apply(static_cast<double>(lap.frame) * cFrame);
        lap.world->Step(cFrame);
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
BENCHMARK(BM_DemoScene_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovek_play
