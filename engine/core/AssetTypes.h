#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// How each kind of asset is read from a file under resources/. Host modules and the system
/// register their asset types here (clips, hand poses, input-action assets); the data module's
/// Resources finds files by name and calls the loader registered for the asked type.
class AssetTypes {
public:
    /// Reads one asset; returns null (after one log line naming the file) when the file is unusable.
    using Loader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file)>;

    struct Entry {
        std::type_index type;
        /// The file name ending that marks this kind, e.g. ".handpose.json" or ".wav".
        std::string extension;
        Loader load;
        /// Whether the type is a T the caller may ask for (the asked type or a base of it).
        bool (*is)(const Object&);
    };

    template <class T>
    static void Register(std::string extension, Loader load) {
        Add({std::type_index(typeid(T)), std::move(extension), std::move(load),
             [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; }});
    }

    /// A type may have several file kinds (".clip.json" and ".wav"); registering the same type and
    /// extension again replaces that entry.
    static void Add(Entry entry);
    static const std::vector<Entry>& All();
    /// The first entry registered for the type.
    static const Entry* Find(std::type_index type);
    /// The entry for the type whose extension ends the file name, or null.
    static const Entry* FindForFile(std::type_index type, std::string_view fileName);
};

}  // namespace engine
