/*
 * Chooses the settings file for a run, from the argument, then the environment, then a new
 * temporary folder, and deletes only that folder on destruction.
 */
#include "apps/tovek-play/PlaySettingsStore.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/data/PersistentSettings.h"

namespace tovek_play {

PlaySettingsStore::PlaySettingsStore(const std::string& file) {
    std::filesystem::path store;
    if (!file.empty()) {
        store = file;
    } else if (const char* named = std::getenv("TOVEK_SETTINGS_FILE"); named != nullptr && *named != '\0') {
        store = named;
    } else {
        std::error_code failed;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(failed);
        if (failed) {
            error_ = "no temporary folder for the run's settings (" + failed.message() +
                     "); name a settings file with --settings FILE";
            return;
        }
        // mkdtemp replaces the six X's in place, so this must be a writable string, and it holds
        // the real path only after the call succeeds.
        std::string folder = (temporary / "tovek-play-settings-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr) {
            error_ = "cannot make a folder for the run's settings in " + temporary.string() + " (" +
                     std::strerror(errno) + "); name a settings file with --settings FILE";
            return;
        }
        // Set only once the folder exists; it stays empty for a named file or a failure, so the
        // destructor then removes nothing.
        folder_ = folder;
        store = folder_ / "settings.json";
    }
    engine::PersistentSettings::SetFile(store);
}

PlaySettingsStore::~PlaySettingsStore() {
    if (!folder_.empty()) {
        // With an error code, remove_all reports a failed deletion here instead of throwing
        // filesystem_error out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

}  // namespace tovek_play
