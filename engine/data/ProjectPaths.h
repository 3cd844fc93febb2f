#pragma once

#include <filesystem>

namespace engine {

/// Where the project's data folders are. The root is the TOVEK_ROOT environment variable, else
/// the nearest folder at or above the current directory that holds both resources/ and scenes/,
/// else the current directory.
struct ProjectPaths {
    static std::filesystem::path Root();
    /// Overrides the root (tests, tools); an empty path goes back to the search above.
    static void SetRoot(const std::filesystem::path& root);

    static std::filesystem::path Resources() { return Root() / "resources"; }
    static std::filesystem::path Scenes() { return Root() / "scenes"; }
    static std::filesystem::path SettingsFile() { return Root() / "project" / "ProjectSettings.json"; }
};

}  // namespace engine
