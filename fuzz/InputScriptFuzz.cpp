// Feeds arbitrary bytes to the input-script reader; a script it accepts is played for a few frames,
// forward and back in time, on the simulated runtime. Neither may crash, throw or hang.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "apps/tovek-play/InputScript.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
        return true;
    }();
    (void)quiet;
    std::string error;
    const std::optional<tovek_play::InputScript> script =
        tovek_play::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!script) {
        return 0;
    }
    engine::World world;
    tovek_play::InputScriptPlayer player(*script, world);
    for (const double time : {0.0, 0.5, script->duration, script->duration * 0.5, script->duration + 1.0}) {
        player.Apply(time);
        world.Step(0.02f);
    }
    return 0;
}
