#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/data/ProjectPaths.h"
#include "engine/data/Resources.h"

namespace engine::testing {

/// A project folder with scenes/ and resources/ in the temporary directory, which the engine
/// reads scene and resource files from while it lives. Named after the running test and the
/// process, so runs side by side never share one. On destruction every loaded resource is
/// unloaded and the folder removed: destroy the world first, as its objects hold resources.
class ProjectFolder {
public:
    explicit ProjectFolder(std::string_view prefix)
        : root_(std::filesystem::temp_directory_path() /
                (std::string(prefix) + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                 std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "resources");
        ProjectPaths::SetRoot(root_);
        Resources::UnloadAll();
    }
    ~ProjectFolder() {
        Resources::UnloadAll();
        ProjectPaths::SetRoot({});
        std::filesystem::remove_all(root_);
    }
    ProjectFolder(const ProjectFolder&) = delete;
    ProjectFolder& operator=(const ProjectFolder&) = delete;

    /// Writes `text` to `relative` (a path from the folder's root), replacing what stood there.
    void Write(const std::filesystem::path& relative, std::string_view text) const {
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace engine::testing
