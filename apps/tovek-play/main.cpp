#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/tovek-play/PlayOptions.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    std::optional<tovek_play::PlayOptions> options = tovek_play::ParsePlayOptions(arguments, error);
    if (!options) {
        std::fprintf(stderr, "tovek-play: %s\n\n%s", error.c_str(), tovek_play::PlayUsage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", tovek_play::PlayUsage().c_str());
        return 0;
    }
    engine::Debug::SetConsoleLevel(options->logLevel);

    int frames = options->frames;
    if (frames < 0) {
        const float seconds = options->seconds >= 0.0f ? options->seconds : 10.0f;
        frames = static_cast<int>(std::ceil(seconds / options->deltaTime - 1e-4f));
    }

    engine::World world;
    if (!options->scene.empty()) {
        engine::Debug::LogWarning("Scene files are not read yet; running an empty world instead of '" +
                                  options->scene + "'.");
    }
    for (int i = 0; i < frames; ++i) {
        world.Step(options->deltaTime);
    }
    world.Quit();
    std::printf("Ran %d frames (%.3f s of game time).\n", frames, static_cast<double>(world.time().time));
    return 0;
}
