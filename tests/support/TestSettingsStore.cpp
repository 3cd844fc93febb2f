#include "tests/support/TestSettingsStore.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/data/PersistentSettings.h"

namespace engine::testing {

TestSettingsStore::TestSettingsStore()
    : folder_(std::filesystem::temp_directory_path() /
              ("tovek-tests-settings-" + std::to_string(::getpid()))),
      file_(folder_ / "settings.json") {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // Overrides a file the developer's environment names: that is a player's store too.
    ::setenv("TOVEK_SETTINGS_FILE", file_.c_str(), 1);
    PersistentSettings::SetFile({});
}

TestSettingsStore::~TestSettingsStore() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void TestSettingsStore::OnTestStart(const ::testing::TestInfo&) {
    if (PersistentSettings::file() != file_) {
        return;
    }
    // Whatever an earlier test saved, set aside or left half-written goes with the folder.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    PersistentSettings::Reload();
}

}  // namespace engine::testing
