#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"

// Scenes built for a benchmark report what they lack (no XR subsystems, unset references); only
// errors are worth printing between the timings.
int main(int argc, char** argv) {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
