#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "apps/tovek-play/InputScript.h"
#include "engine/core/World.h"

namespace tovek_play {
namespace {

constexpr double cFrame = 1.0 / 72.0;
constexpr int cKeyframes = 50000;
// Keyframes every 0.25 s: about 3.5 hours of script.
constexpr double cKeyEvery = 0.25;

std::string LongScript() {
    std::string text =
        R"({"inputSubsystems": 1, "devices": {"head": {}, "left": {}, "right": {}}, "keyframes": [)";
    for (int i = 0; i < cKeyframes; ++i) {
        const int phase = i % 4;
        text += (i > 0 ? "," : "") + std::string(R"({"time": )") + std::to_string(i * cKeyEvery) +
                R"(, "head": {"position": [0, 1.6, )" + std::to_string(phase * 0.1) +
                R"(]}, "right": {"position": [0.2, 1.0, 0.2], "grip": )" + (phase < 2 ? "0" : "1") +
                R"(}, "left": {"primary2DAxis": [0, )" + (phase == 1 ? "1" : "0") + R"(]}, "keys": {"w": )" +
                (phase == 3 ? "true" : "false") + "}}";
    }
    return text + "]}";
}

// The player's work for one frame at the start of a long script and 90 % into it: the same, as it
// moves on from the keys of the frame before instead of scanning each track from its start.
void BM_InputScriptPlayer_Apply(benchmark::State& state) {
    std::string error;
    static const std::optional<InputScript> script = InputScript::Parse(LongScript(), error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::World world;
    InputScriptPlayer player(*script, world);
    const double start = static_cast<double>(state.range(0)) / 100.0 * script->duration;
    double time = start;
    for (auto _ : state) {
        player.Apply(time);
        time += cFrame;
        if (time > start + 600.0) {
            time = start;
        }
    }
}
BENCHMARK(BM_InputScriptPlayer_Apply)->ArgName("percent in")->Arg(0)->Arg(90);

}  // namespace
}  // namespace tovek_play
