/*
 * Holds one process-wide list of asset loaders, keyed by type and file ending and searched in the
 * order of registration.
 */
#include "engine/core/AssetTypes.h"

#include <algorithm>

namespace engine {

namespace {

// Being local to the function, the list is built on first use, so registration during static
// initialisation works too.
std::vector<AssetTypes::Entry>& Entries() {
    static std::vector<AssetTypes::Entry> entries;
    return entries;
}

}  // namespace

void AssetTypes::Add(Entry entry) {
    auto& entries = Entries();
    auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.type == entry.type && e.extension == entry.extension;
    });
    // Replacing in place keeps the entry's position, and so what Find returns.
    if (found != entries.end()) {
        *found = std::move(entry);
    } else {
        entries.push_back(std::move(entry));
    }
}

const std::vector<AssetTypes::Entry>& AssetTypes::All() {
    return Entries();
}

const AssetTypes::Entry* AssetTypes::Find(std::type_index type) {
    const auto& entries = Entries();
    auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.type == type; });
    return found != entries.end() ? &*found : nullptr;
}

const AssetTypes::Entry* AssetTypes::FindForFile(std::type_index type, std::string_view fileName) {
    for (const Entry& entry : Entries()) {
        // The size check keeps the subtraction from wrapping. The first matching ending wins, not
        // the longest.
        if (entry.type == type && fileName.size() >= entry.extension.size() &&
            fileName.substr(fileName.size() - entry.extension.size()) == entry.extension) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace engine
