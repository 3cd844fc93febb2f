#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace tovek_play {

struct PlayOptions {
    std::string scene;
    /// An input script driving the simulated devices and keys; empty for none.
    std::string script;
    /// A file that gets one JSON line per frame (rig, head, hands, held items); empty for none.
    std::string trace;
    /// The settings store's file (--settings); empty for TOVEK_SETTINGS_FILE's, else a fresh store
    /// of the run's own.
    std::string settings;
    int frames = -1;
    float seconds = -1.0f;
    float deltaTime = 1.0f / 72.0f;
    engine::LogLevel logLevel = engine::LogLevel::Info;
    /// Any mistake the scene loader or the script reader logs ends the run with a failure.
    bool strict = false;
    bool help = false;
    /// Print a progress line now and then (main sets it when standard error is a terminal).
    bool progress = false;
    /// Print every component type with its fields (docs/components.md) instead of playing.
    bool components = false;
};

/// Parses the command line; on a mistake returns nothing and fills `error`.
std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& arguments, std::string& error);
/// The --help text; `scenes` are the project's scene names, listed when there are any.
std::string PlayUsage(const std::vector<std::string>& scenes = {});

}  // namespace tovek_play
