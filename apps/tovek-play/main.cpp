/*
 * Turns the command line into one run: parse the options, answer the requests that need no play,
 * find the project, set up the settings store, then play and print the summary. Each stage returns
 * early on failure, with 2 for bad options, 1 for a missing project or settings store, and the
 * play's own code after that.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "apps/tovek-play/ComponentDocs.h"
#include "apps/tovek-play/PlayOptions.h"
#include "apps/tovek-play/PlaySession.h"
#include "apps/tovek-play/PlaySettingsStore.h"
#include "apps/tovek-play/RegisterAllTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/PersistentSettings.h"
#include "engine/data/ProjectPaths.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    std::optional<tovek_play::PlayOptions> options = tovek_play::ParsePlayOptions(arguments, error);
    if (!options) {
        std::fprintf(stderr, "tovek-play: %s\n\n%s", error.c_str(), tovek_play::PlayUsage().c_str());
        return 2;
    }
    // Answered before the project is looked for, so the listing works outside a project too.
    if (options->components) {
        tovek_play::RegisterAllTypes(engine::TypeRegistry::Global());
        std::printf("%s", tovek_play::DescribeComponentTypes(engine::TypeRegistry::Global()).c_str());
        return 0;
    }
    // With an error code passed, canonical returns an empty path on failure instead of throwing.
    std::error_code ignored;
    const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", ignored);
    const std::filesystem::path root = tovek_play::LocateProjectRoot(executable.parent_path());
    // Comes after the search so that the usage can list the project's scenes, but before the
    // empty-root check so that help works without a project.
    if (options->help) {
        std::printf("%s", tovek_play::PlayUsage(root.empty() ? std::vector<std::string>()
                                                             : tovek_play::ListScenes(root))
                              .c_str());
        return 0;
    }
    if (root.empty()) {
        std::fprintf(stderr, "tovek-play: %s\n",
                     tovek_play::NoProjectMessage(executable.parent_path()).c_str());
        return 1;
    }
    // A named local, because the store has to last through the play and the save below; a
    // temporary would end at once.
    const tovek_play::PlaySettingsStore settings(options->settings);
    if (!settings.error().empty()) {
        std::fprintf(stderr, "tovek-play: %s\n", settings.error().c_str());
        return 1;
    }
    engine::Debug::SetConsoleLevel(options->logLevel);
    engine::ProjectPaths::SetRoot(root);
    options->progress = ::isatty(STDERR_FILENO) != 0;

    const tovek_play::PlayResult result = tovek_play::Play(*options);
    if (result.exitCode != 0) {
        std::fprintf(stderr, "tovek-play: %s\n", result.error.c_str());
        return result.exitCode;
    }
    engine::PersistentSettings::SaveIfChanged();
    std::printf("Played '%s'.\n%s", result.scene.empty() ? "(empty world)" : result.scene.c_str(),
                result.summary.Format().c_str());
    return 0;
}
