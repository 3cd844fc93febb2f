#pragma once

#include <filesystem>

namespace engine {

/// Reads the project settings file (project/ProjectSettings.json under the project root, or
/// `file`) into ProjectSettings::Current(), the layer names and the tags, starting from the
/// built-in defaults. Call it before making the world: the world takes its clocks from it.
/// Bad entries are logged and keep their defaults; false when the file cannot be read at all.
bool LoadProjectSettings();
bool LoadProjectSettings(const std::filesystem::path& file);

}  // namespace engine
