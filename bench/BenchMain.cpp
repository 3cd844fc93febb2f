#include <benchmark/benchmark.h>

#include <cstdio>

#include "apps/tovek-play/PlaySettingsStore.h"
#include "engine/core/Debug.h"

int main(int argc, char** argv) {
    // The scenes play on a settings store of the run's own, as tovek-play's do: the player's own
    // choices neither change what is measured nor are changed by it.
    const tovek_play::PlaySettingsStore settings({});
    if (!settings.error().empty()) {
        std::fprintf(stderr, "tovek-bench: %s\n", settings.error().c_str());
        return 1;
    }
    // Scenes built for a benchmark report what they lack (no XR subsystems, unset references); only
    // errors are worth printing between the timings.
    engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
