#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/data/PersistentSettings.h"

namespace engine::testing {

/// A settings file in a folder of its own in the temporary directory, which PersistentSettings
/// reads and writes while it lives. Named after the running test and the process, so runs side by
/// side never share one. On destruction the settings are detached from the file and the folder
/// removed: destroy the world first, as its components may still save on the way out.
class SettingsFolder {
public:
    explicit SettingsFolder(std::string_view prefix)
        : folder_(std::filesystem::temp_directory_path() /
                  (std::string(prefix) + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                   "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        PersistentSettings::SetFile(file());
    }
    ~SettingsFolder() {
        PersistentSettings::SetFile({});
        std::filesystem::remove_all(folder_);
    }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    /// The settings file (it exists only once something has been saved).
    std::filesystem::path file() const { return folder_ / "settings.json"; }

private:
    std::filesystem::path folder_;
};

}  // namespace engine::testing
