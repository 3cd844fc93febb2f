/*
 * Command-line front of the soak run: reads the options, sets up the settings store and the
 * project root, runs the soak and prints its report. The exit code is 2 when the options are wrong
 * or the run couldn't be made, 1 when --check is given and something kept growing, and 0
 * otherwise.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "apps/tovek-play/PlaySession.h"
#include "apps/tovek-play/PlaySettingsStore.h"
#include "apps/tovek-soak/SoakRun.h"
#include "engine/core/Debug.h"
#include "engine/data/ProjectPaths.h"
#include "engine/math/TextFormat.h"

namespace {

constexpr const char* cUsage =
    "Usage: tovek-soak [--frames N] [--check] [--settings FILE]\n"
    "Plays the demo scene headless on demo/soak-lap.json repeated (walk, grab, throw, charge and\n"
    "launch an attack, walk back) and compares the first and the last tenth of the run: memory,\n"
    "time per frame, live objects and components, and the audio and haptic records.\n"
    "\n"
    "  --frames N       frames at 1/72 s (default 1000000)\n"
    "  --check          exit 1 when the live objects, components or records kept growing\n"
    "  --settings FILE  read and keep the player's settings in FILE (default: the file\n"
    "                   TOVEK_SETTINGS_FILE names, else a fresh empty store for this run,\n"
    "                   dropped at its end, as tovek-play does)\n";

}  // namespace

int main(int argc, char** argv) {
    int frames = 1000000;
    bool check = false;
    std::string settingsFile;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // The value is parsed straight into `frames` as part of the condition. A missing,
        // unreadable or too small number falls through to the usage text. With at least 10 frames,
        // each tenth has a frame and the two don't overlap.
        if (argument == "--frames" && i + 1 < argc && engine::TextFormat::TryParseInt(argv[i + 1], frames) &&
            frames >= 10) {
            ++i;
        } else if (argument == "--check") {
            check = true;
        } else if (argument == "--settings" && i + 1 < argc && *argv[i + 1] != '\0') {
            settingsFile = argv[++i];
        } else {
            std::fprintf(stderr, "%s", cUsage);
            return argument == "--help" ? 0 : 2;
        }
    }
    // Has to outlive RunSoak, since destroying it ends the run's store.
    const tovek_play::PlaySettingsStore settings(settingsFile);
    if (!settings.error().empty()) {
        std::fprintf(stderr, "tovek-soak: %s\n", settings.error().c_str());
        return 2;
    }
    engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
    std::error_code ignored;
    const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", ignored);
    // Finding no root doesn't stop the program here; a lap that then can't be loaded is reported
    // through `error`.
    if (const std::filesystem::path root = tovek_play::LocateProjectRoot(executable.parent_path());
        !root.empty()) {
        engine::ProjectPaths::SetRoot(root);
    }
    std::string error;
    const tovek_play::SoakReport report = tovek_play::RunSoak(frames, error);
    if (!error.empty()) {
        std::fprintf(stderr, "tovek-soak: %s\n", error.c_str());
        return 2;
    }
    std::printf("%s", report.Format().c_str());
    std::string why;
    if (!report.Flat(why)) {
        std::printf("Not flat: %s.\n", why.c_str());
        // Growth is printed either way; --check decides whether it also fails the run.
        return check ? 1 : 0;
    }
    return 0;
}
