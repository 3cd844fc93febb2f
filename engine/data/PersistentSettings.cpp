#include "engine/data/PersistentSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <system_error>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/data/JsonValues.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    bool loaded = false;
    bool changed = false;
    std::filesystem::path explicitFile;
    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> values;
    int saves = 0;
    std::size_t failAfterBytes = 0;
    bool failNextSave = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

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

std::filesystem::path MoveAside(const std::filesystem::path& file) {
    std::error_code error;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, error)) {
            std::filesystem::rename(file, aside, error);
            return error ? std::filesystem::path() : aside;
        }
    }
    return {};
}

void ReadSection(const data::Json& document, const char* section, const std::string& shown, Store& store) {
    auto found = document.find(section);
    if (found == document.end()) {
        return;
    }
    if (!found->is_object()) {
        data::ReportDataError(shown, std::string("/") + section,
                              "expected an object of values; section ignored");
        return;
    }
    for (const auto& [key, json] : found->items()) {
        std::string error;
        Value value;
        if (std::strcmp(section, "ints") == 0) {
            int n = 0;
            error = data::ReadInt(json, n);
            value = n;
        } else if (std::strcmp(section, "floats") == 0) {
            float f = 0.0f;
            error = data::ReadFloat(json, f);
            value = f;
        } else {
            std::string s;
            error = data::ReadString(json, s);
            value = std::move(s);
        }
        if (!error.empty()) {
            data::ReportDataError(shown, std::string("/") + section + "/" + key, error + "; key ignored");
            continue;
        }
        store.values[key] = std::move(value);
    }
}

void Load(Store& store) {
    store.loaded = true;
    store.changed = false;
    store.values.clear();
    store.file = store.explicitFile.empty() ? DefaultFile() : store.explicitFile;
    std::error_code exists;
    if (!std::filesystem::exists(store.file, exists)) {
        return;
    }
    data::Json document;
    std::string error;
    const std::string shown = store.file.string();
    if (!data::ParseFile(store.file, document, error) || !document.is_object()) {
        if (error.empty()) {
            error = "expected an object, found " + data::Describe(document);
        }
        const std::filesystem::path aside = MoveAside(store.file);
        Debug::LogWarning("Settings file " + shown + " could not be read (" + error + "); " +
                          (aside.empty()
                               ? std::string("it could not be moved aside, and will be replaced on save")
                               : "moved it to " + aside.string()) +
                          "; starting with empty settings.");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "ints" && key != "floats" && key != "strings") {
            data::ReportDataError(shown, "/" + key, "unknown section '" + key + "'; ignored");
        }
    }
    ReadSection(document, "ints", shown, store);
    ReadSection(document, "floats", shown, store);
    ReadSection(document, "strings", shown, store);
}

Store& Loaded() {
    Store& store = TheStore();
    if (!store.loaded) {
        Load(store);
    }
    return store;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

template <class T>
const T* Find(std::string_view key) {
    Store& store = Loaded();
    auto found = store.values.find(key);
    return found != store.values.end() ? std::get_if<T>(&found->second) : nullptr;
}

void Set(std::string_view key, Value value) {
    Store& store = Loaded();
    store.values.insert_or_assign(std::string(key), std::move(value));
    store.changed = true;
}

}  // namespace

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
}

void PersistentSettings::DeleteAll() {
    Store& store = Loaded();
    store.changed = store.changed || !store.values.empty();
    store.values.clear();
}

bool PersistentSettings::Save() {
    Store& store = Loaded();
    ++store.saves;
    data::Json document = {
        {"ints", data::Json::object()}, {"floats", data::Json::object()}, {"strings", data::Json::object()}};
    for (const auto& [key, value] : store.values) {
        if (const int* n = std::get_if<int>(&value)) {
            document["ints"][key] = *n;
        } else if (const float* f = std::get_if<float>(&value)) {
            document["floats"][key] = *f;
        } else {
            document["strings"][key] = std::get<std::string>(value);
        }
    }
    // Invalid UTF-8 in a string is replaced rather than thrown over.
    const std::string text = document.dump(2, ' ', false, data::Json::error_handler_t::replace) + "\n";

    const std::filesystem::path& file = store.file;
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("Settings could not be saved: " + temporary.string() + " cannot be written (" +
                        std::strerror(errno) + ").");
        return false;
    }
    if (store.failNextSave) {
        // A crash part-way: some bytes reach the temporary file, the rename never happens.
        store.failNextSave = false;
        WriteAll(fd, text.data(), std::min(store.failAfterBytes, text.size()));
        ::close(fd);
        return false;
    }
    const bool written = WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), file.c_str()) != 0) {
        Debug::LogError("Settings could not be saved to " + file.string() + " (" + std::strerror(errno) +
                        "); the previous file is unchanged.");
        std::filesystem::remove(temporary, error);
        return false;
    }
    // The rename is durable only once the folder's entry is on disk too.
    if (const int dir =
            ::open(file.has_parent_path() ? file.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    store.changed = false;
    return true;
}

bool PersistentSettings::SaveIfChanged() {
    Store& store = Loaded();
    return store.changed ? Save() : true;
}

int PersistentSettings::saveCount() {
    return TheStore().saves;
}

void PersistentSettings::SetFile(const std::filesystem::path& file) {
    Store& store = TheStore();
    store.explicitFile = file;
    Load(store);
}

std::filesystem::path PersistentSettings::file() {
    return Loaded().file;
}

void PersistentSettings::Reload() {
    Load(TheStore());
}

void PersistentSettings::FailNextSaveAfterBytesForTests(std::size_t bytes) {
    Store& store = TheStore();
    store.failNextSave = true;
    store.failAfterBytes = bytes;
}

}  // namespace engine
