// Feeds arbitrary bytes to the persistent-settings reader, then reads, writes and saves again.
// A bad file must be moved aside with a warning, never crash or throw.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/data/PersistentSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
        auto made =
            std::filesystem::temp_directory_path() / ("tovek-fuzz-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "settings.json";
    std::ofstream(file, std::ios::binary) << std::string(reinterpret_cast<const char*>(data), size);

    engine::PersistentSettings::SetFile(file);
    const std::string key(reinterpret_cast<const char*>(data), size < 8 ? size : 8);
    engine::PersistentSettings::GetInt(key);
    engine::PersistentSettings::GetFloat(key);
    engine::PersistentSettings::SetString(key, std::string(reinterpret_cast<const char*>(data), size));
    engine::PersistentSettings::Save();
    engine::PersistentSettings::Reload();
    engine::PersistentSettings::GetString(key);
    return 0;
}
