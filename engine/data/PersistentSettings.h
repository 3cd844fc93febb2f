#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Small typed values kept across runs (hand and locomotion choices, player height, scale).
/// One process-wide store, read from its file on first use; writes are held in memory until Save
/// (the program also saves at quit). The file is the TOVEK_SETTINGS_FILE environment variable, or
/// one set with SetFile, else $XDG_CONFIG_HOME/tovek/settings.json or ~/.config/tovek/settings.json.
/// Saving writes a uniquely named temporary file beside it, flushes it to disk and renames it over
/// the old one, so a crash mid-write or a second process saving at once leaves a whole file. A
/// symbolic link is saved through to its target, and the file keeps its permissions. A file that
/// was read and cannot be parsed is moved aside to "<file>.corrupt-<n>" with a warning naming that
/// path; a file that cannot be read at all is left alone and is not saved over in that run. Keys
/// and sections this program cannot use are kept and written back unchanged.
class PersistentSettings {
public:
    /// True for a key of any type.
    static bool HasKey(std::string_view key);
    /// A key stored under another type reads as the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    /// Replaces the key's value and type.
    static void SetInt(std::string_view key, int value);
    /// Non-finite values are refused with a warning.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    /// Empties the store, the kept keys and sections of other programs included.
    static void DeleteAll();

    /// Writes the store to its file; false (with an error line saying why) when it cannot.
    static bool Save();
    /// Saves when something changed since the last load or save (the program calls it at quit).
    static bool SaveIfChanged();
    /// Successful and failed Save calls so far.
    static int saveCount();

    /// Uses `file` from now on and reads it (an empty path goes back to the default location).
    static void SetFile(const std::filesystem::path& file);
    static std::filesystem::path file();
    /// Drops what is in memory and reads the file again.
    static void Reload();

    /// Tests: the next Save writes only this many bytes of its temporary file and stops as a crash
    /// would, before the rename, leaving the temporary file behind.
    static void FailNextSaveAfterBytesForTests(std::size_t bytes);
};

}  // namespace engine
