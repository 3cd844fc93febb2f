/*
 * Keeps typed settings in one process-wide map, filled from a JSON file and written back to it on
 * request. Reading or setting a key goes through Loaded, which reads the file the first time;
 * setters change memory alone and raise the changed flag, and Save turns the map into text and
 * replaces the file. Entries the loader cannot use are held beside the map in a separate JSON
 * object, which Serialise starts from. When a file exists but can be neither used nor moved out of
 * the way, the store still works in memory and Save refuses until another load clears the block.
 */
#include "engine/data/PersistentSettings.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/JsonValues.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

// One section for each alternative of Value. ReadValue and Serialise spell the same names out, so
// a new type has to be added in all of these places.
constexpr const char* cSections[] = {"ints", "floats", "strings"};
// "<file>.corrupt-1" to "<file>.corrupt-999".
constexpr int cLastCorruptCopy = 999;

// Load resets what came from a file but leaves explicitFile, saves and stopNextSaveAfter alone, so
// the count and a pending test stop survive SetFile and Reload.
struct Store {
    bool loaded = false;
    // Cleared by Load and by a successful Save; a failed Save leaves it set, so SaveIfChanged
    // tries again.
    bool changed = false;
    std::filesystem::path explicitFile;
    // The path chosen by the last Load. Save writes here, so a changed environment variable takes
    // effect at the next Load and not between reading and saving.
    std::filesystem::path file;
    // A key has one entry whatever its type, so setting an int over a string replaces the string.
    std::map<std::string, Value, std::less<>> values;
    // What the file held that this program cannot use: unknown sections whole, and keys of the
    // known sections whose values do not read as their type. Written back as they came.
    data::Json kept = data::Json::object();
    // Set when the file exists but could not be read or set aside: saving would destroy it.
    std::string unsafeToSave;
    int saves = 0;
    std::optional<std::size_t> stopNextSaveAfter;
};

Store& TheStore() {
    static Store store;
    return store;
}

// The first variable that is set and not empty wins. With XDG_CONFIG_HOME=/cfg the result is
// /cfg/tovek/settings.json even when HOME is set; with none of them the file is in the current
// directory.
std::filesystem::path DefaultFile() {
    if (const char* env = std::getenv("TOVEK_SETTINGS_FILE"); env != nullptr && *env != '\0') {
        return env;
    }
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0') {
        return std::filesystem::path(config) / "tovek" / "settings.json";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".config" / "tovek" / "settings.json";
    }
    return "tovek-settings.json";
}

bool IsKnownSection(const std::string& name) {
    for (const char* section : cSections) {
        if (name == section) {
            return true;
        }
    }
    return false;
}

// Assigns value even when the read fails, so the caller must look at the error first. Any section
// other than ints and floats is read as strings, so pass only names that IsKnownSection accepts.
std::string ReadValue(const std::string& section, const data::Json& json, Value& value) {
    std::string error;
    if (section == "ints") {
        int n = 0;
        error = data::ReadInt(json, n);
        value = n;
    } else if (section == "floats") {
        float f = 0.0f;
        error = data::ReadFloat(json, f);
        value = f;
    } else {
        std::string s;
        error = data::ReadString(json, s);
        value = std::move(s);
    }
    return error;
}

void ReadSection(const std::string& section, const data::Json& json, const std::string& shown, Store& store) {
    if (!json.is_object()) {
        data::ReportDataError(
            shown, "/" + section,
            "expected an object of values, found " + data::Describe(json) + "; not used, and kept as it is");
        store.kept[section] = json;
        return;
    }
    // A bad entry does not stop the rest. From {"a": 1, "b": "x"} under ints, a goes to values
    // and, once ReadInt refuses it, b goes to kept under ints.
    for (const auto& [key, entry] : json.items()) {
        Value value;
        if (std::string error = ReadValue(section, entry, value); !error.empty()) {
            data::ReportDataError(shown, "/" + section + "/" + key, error + "; not used, and kept as it is");
            store.kept[section][key] = entry;
            continue;
        }
        // A key present in several sections takes the value read last. nlohmann::json walks object
        // keys in sorted order, so strings wins over ints, and ints over floats.
        store.values[key] = std::move(value);
    }
}

void Load(Store& store) {
    // Set before any early return, so a file that fails is not read again on every access; the
    // empty settings stand until Reload or SetFile.
    store.loaded = true;
    store.changed = false;
    store.values.clear();
    store.kept = data::Json::object();
    store.unsafeToSave.clear();
    store.file = store.explicitFile.empty() ? DefaultFile() : store.explicitFile;
    const std::string shown = store.file.string();
    std::string text;
    std::string error;
    bool missing = false;
    if (!data::ReadFileText(store.file, text, error, missing)) {
        // A missing file is an ordinary first run: nothing is logged and unsafeToSave stays empty,
        // so Save can go ahead.
        if (missing) {
            return;
        }
        // Unreadable is not corrupt: the settings may be fine once the folder can be opened again.
        store.unsafeToSave = shown + " could not be read (" + error + ")";
        Debug::LogError("Settings file " + store.unsafeToSave +
                        "; it is left as it is and will not be saved over; starting with empty settings.");
        return;
    }
    data::Json document;
    if (!data::ParseText(text, document, error) || !document.is_object()) {
        // Valid JSON that is not an object, such as [1, 2], is unusable too, but leaves no parser
        // error to show.
        if (error.empty()) {
            error = "expected an object, found " + data::Describe(document);
        }
        std::string moveError;
        const std::filesystem::path aside =
            data::MoveAsideNumbered(store.file, ".corrupt-", cLastCorruptCopy, moveError);
        // An empty path means the file is still in its place, so saving is blocked. After a
        // successful move the name is free for Save to use.
        if (aside.empty()) {
            store.unsafeToSave = shown + " is unusable and could not be moved aside (" + moveError + ")";
            Debug::LogWarning("Settings file " + shown + " is unusable (" + error +
                              ") and could not be moved aside (" + moveError +
                              "); it is left as it is and will not be saved over; starting with empty "
                              "settings.");
            return;
        }
        Debug::LogWarning("Settings file " + shown + " could not be parsed (" + error + "); moved it to " +
                          aside.string() + "; starting with empty settings.");
        return;
    }
    for (const auto& [section, json] : document.items()) {
        if (IsKnownSection(section)) {
            ReadSection(section, json, shown, store);
        } else {
            data::ReportDataError(shown, "/" + section,
                                  "unknown section '" + section + "'; not used, and kept as it is");
            store.kept[section] = json;
        }
    }
}

Store& Loaded() {
    Store& store = TheStore();
    if (!store.loaded) {
        Load(store);
    }
    return store;
}

// A key set, or deleted, by this program replaces what was kept under that name.
bool ForgetKept(Store& store, std::string_view key) {
    // Every known section is searched, because a key kept as an unusable int may now be set as a
    // string, and the saved file would otherwise hold both.
    bool erased = false;
    for (const char* section : cSections) {
        if (auto found = store.kept.find(section); found != store.kept.end() && found->is_object()) {
            // The erase stands left of the || so that it runs even when an earlier section already
            // gave a match.
            erased = found->erase(std::string(key)) > 0 || erased;
            // Dropping an emptied section lets DeleteAll rely on kept.empty() to tell whether
            // anything is left.
            if (found->empty()) {
                store.kept.erase(found);
            }
        }
    }
    return erased;
}

// Null both for a missing key and for one held as another type. The pointer leads into the map, so
// use it before the store is next changed or loaded.
template <class T>
const T* Find(std::string_view key) {
    Store& store = Loaded();
    auto found = store.values.find(key);
    return found != store.values.end() ? std::get_if<T>(&found->second) : nullptr;
}

void Set(std::string_view key, Value value) {
    Store& store = Loaded();
    ForgetKept(store, key);
    store.values.insert_or_assign(std::string(key), std::move(value));
    store.changed = true;
}

std::string Serialise(const Store& store) {
    data::Json document = store.kept;
    for (const char* section : cSections) {
        if (!document.contains(section) || !document[section].is_object()) {
            // A section kept as something other than an object gives way once there are values.
            document[section] = data::Json::object();
        }
    }
    // With a = 1, b = 0.5 and nothing kept, the document is {"floats": {"b": 0.5}, "ints": {"a":
    // 1}, "strings": {}}.
    for (const auto& [key, value] : store.values) {
        if (const int* n = std::get_if<int>(&value)) {
            document["ints"][key] = *n;
        } else if (const float* f = std::get_if<float>(&value)) {
            // JSON numbers are held as double, so 0.1f is written as 0.10000000149011612, which
            // converts back to the same float.
            document["floats"][key] = *f;
        } else {
            document["strings"][key] = std::get<std::string>(value);
        }
    }
    // Invalid UTF-8 in a string is replaced rather than thrown over.
    return document.dump(2, ' ', false, data::Json::error_handler_t::replace) + "\n";
}

}  // namespace

// A key found only in the kept data counts as absent.
bool PersistentSettings::HasKey(std::string_view key) {
    Store& store = Loaded();
    return store.values.find(key) != store.values.end();
}

int PersistentSettings::GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

float PersistentSettings::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string PersistentSettings::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void PersistentSettings::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PersistentSettings::SetFloat(std::string_view key, float value) {
    // JSON cannot express NaN or infinity, and nlohmann::json writes them as null, so the value
    // would be lost on saving.
    if (!std::isfinite(value)) {
        Debug::LogWarning("Setting '" + std::string(key) +
                          "' was given a value that is not a finite number; kept the old value.");
        return;
    }
    Set(key, value);
}

void PersistentSettings::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PersistentSettings::DeleteKey(std::string_view key) {
    Store& store = Loaded();
    if (auto found = store.values.find(key); found != store.values.end()) {
        store.values.erase(found);
        store.changed = true;
    }
    // ForgetKept must come first in the ||; the other way round it would be skipped whenever the
    // store was already changed.
    store.changed = ForgetKept(store, key) || store.changed;
}

void PersistentSettings::DeleteAll() {
    Store& store = Loaded();
    // Worked out before clearing, since both containers are empty afterwards. An unsafeToSave text
    // stays in force, so a protected file is still not replaced.
    store.changed = store.changed || !store.values.empty() || !store.kept.empty();
    store.values.clear();
    store.kept = data::Json::object();
}

bool PersistentSettings::Save() {
    Store& store = Loaded();
    ++store.saves;
    if (!store.unsafeToSave.empty()) {
        Debug::LogError("Settings were not saved: " + store.unsafeToSave + ", and saving would replace it.");
        return false;
    }
    // Taken and cleared before writing, so one write at most is cut short. A save refused above
    // leaves the request pending.
    const std::optional<std::size_t> stopAfter = store.stopNextSaveAfter;
    store.stopNextSaveAfter.reset();
    std::string error;
    // Links are followed first because a rename onto a symbolic link replaces the link itself and
    // leaves its target untouched.
    if (!data::ReplaceFile(data::FollowLinks(store.file), Serialise(store), error, stopAfter)) {
        Debug::LogError("Settings could not be saved to " + store.file.string() + " (" + error +
                        "); the previous file is unchanged.");
        return false;
    }
    store.changed = false;
    return true;
}

bool PersistentSettings::SaveIfChanged() {
    Store& store = Loaded();
    return store.changed ? Save() : true;
}

// Reads the counter without loading the file, so asking has no side effect.
int PersistentSettings::saveCount() {
    return TheStore().saves;
}

// Loads at once and drops unsaved changes; to keep them, call Save before this, while the store
// still points at the old file.
void PersistentSettings::SetFile(const std::filesystem::path& file) {
    Store& store = TheStore();
    store.explicitFile = file;
    Load(store);
}

// The path is chosen during Load, so the store has to be loaded before it can answer.
std::filesystem::path PersistentSettings::file() {
    return Loaded().file;
}

void PersistentSettings::Reload() {
    Load(TheStore());
}

void PersistentSettings::FailNextSaveAfterBytesForTests(std::size_t bytes) {
    TheStore().stopNextSaveAfter = bytes;
}

}  // namespace engine
