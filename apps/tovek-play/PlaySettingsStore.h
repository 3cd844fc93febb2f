#pragma once

#include <filesystem>
#include <string>

namespace tovek_play {

/// The settings store of one run, set up for its lifetime. A file named by --settings, else by the
/// TOVEK_SETTINGS_FILE environment variable, is read and written. Otherwise the run gets a fresh,
/// empty store in a temporary folder of its own, removed at the end: a scripted play neither sees
/// the player's own choices nor changes them, and runs side by side never share one.
class PlaySettingsStore {
public:
    /// `file` is the --settings value; empty for none.
    explicit PlaySettingsStore(const std::string& file);
    ~PlaySettingsStore();
    PlaySettingsStore(const PlaySettingsStore&) = delete;
    PlaySettingsStore& operator=(const PlaySettingsStore&) = delete;

    /// Why no store could be set up; empty when one is in use.
    const std::string& error() const { return error_; }

private:
    // The fresh store's own folder; empty for a named file.
    std::filesystem::path folder_;
    std::string error_;
};

}  // namespace tovek_play
