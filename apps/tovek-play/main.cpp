#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/tovek-play/InputScript.h"
#include "apps/tovek-play/PlayOptions.h"
#include "engine/core/Debug.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/DataTypes.h"
#include "engine/data/PersistentSettings.h"
#include "engine/data/ProjectSettingsFile.h"
#include "engine/data/SceneManager.h"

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

    // The world takes its clocks from the project settings, so they are read first.
    engine::LoadProjectSettings();
    engine::RegisterDataTypes(engine::TypeRegistry::Global());

    engine::World world;
    std::string scene = options->scene;
    if (scene.empty() && !engine::ProjectSettings::Current().scenes.empty()) {
        scene = engine::ProjectSettings::Current().scenes.front();
    }
    if (!scene.empty() && !world.GetSystem<engine::SceneManager>().LoadNow(scene)) {
        std::fprintf(stderr, "tovek-play: scene '%s' could not be loaded\n", scene.c_str());
        return 1;
    }
    std::optional<tovek_play::InputScript> script;
    if (!options->script.empty()) {
        script = tovek_play::InputScript::Load(options->script, error);
        if (!script) {
            std::fprintf(stderr, "tovek-play: %s\n", error.c_str());
            return 2;
        }
    }
    std::optional<tovek_play::InputScriptPlayer> player;
    if (script) {
        player.emplace(*script, world);
    }
    for (int i = 0; i < frames; ++i) {
        if (player) {
            // The state the frame should see: scripted at the frame's end time.
            player->Apply(static_cast<double>(i + 1) * options->deltaTime);
        }
        world.Step(options->deltaTime);
    }
    world.Quit();
    engine::PersistentSettings::SaveIfChanged();
    std::printf("Ran %d frames of '%s' (%.3f s of game time).\n", frames,
                scene.empty() ? "(empty world)" : scene.c_str(), static_cast<double>(world.time().time));
    return 0;
}
