/*
 * Turns JSON input-action files into maps of actions and serves lookups and enable calls on them.
 * Load first tries a cache keyed by canonical path; on a miss it parses the file, and ParseMaps
 * fills the new asset through AddActionMap and AddAction, going on past bad entries. The maps sit
 * behind a shared pointer held by the assets of one file and by references, so enabling an action
 * through one asset shows in the others. The cache holds weak pointers, so it does not prolong
 * their life.
 */
#include "engine/input/InputActionAsset.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr std::string_view cExtension = ".inputactions.json";

std::string AssetName(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    // "Controls.inputactions.json" gives "Controls". The strict size test keeps the full name of a
    // file called just ".inputactions.json", so cutting never leaves an empty name.
    if (name.size() > cExtension.size() && name.ends_with(cExtension)) {
        name.resize(name.size() - cExtension.size());
    }
    return name;
}

// Loaded files by canonical path, so loading a file twice shares its actions.
std::map<std::filesystem::path, std::weak_ptr<InputActionAsset::Maps>>& LoadedFiles() {
    // An entry expires when the last holder of its maps goes. It stays in the table until a later
    // load of the same path overwrites it.
    static std::map<std::filesystem::path, std::weak_ptr<InputActionAsset::Maps>> loaded;
    return loaded;
}

// An absent type arrives as null and means Value without a warning. Unrecognised text, "button" in
// lower case included, also becomes Value but is logged, so the action still exists and its
// bindings are read.
InputActionType ParseType(const Json& type, const std::string& where) {
    if (type.is_null()) {
        return InputActionType::Value;
    }
    if (type.is_string()) {
        const auto& text = type.get_ref<const std::string&>();
        if (text == "Value") {
            return InputActionType::Value;
        }
        if (text == "Button") {
            return InputActionType::Button;
        }
        if (text == "PassThrough") {
            return InputActionType::PassThrough;
        }
    } else if (type.is_number_integer()) {
        const int number = type.get<int>();
        if (number >= 0 && number <= 2) {
            return static_cast<InputActionType>(number);
        }
    }
    Debug::LogWarning(where + ": unknown action type " + type.dump() + "; using Value.");
    return InputActionType::Value;
}

void ParseBinding(InputAction& action, const Json& binding, const std::string& where) {
    if (binding.is_string()) {
        action.AddBinding(binding.get_ref<const std::string&>());
        return;
    }
    if (binding.is_object() && binding.contains("composite") && binding["composite"].is_string()) {
        auto composite = action.AddCompositeBinding(binding["composite"].get_ref<const std::string&>());
        for (const char* part : {"up", "down", "left", "right"}) {
            // A composite may leave parts out: a missing or non-text part is passed over without a
            // log line, and the others are still added.
            if (binding.contains(part) && binding[part].is_string()) {
                composite.With(part, binding[part].get_ref<const std::string&>());
            }
        }
        return;
    }
    Debug::LogWarning(where + ": a binding must be a path or a composite object; skipped.");
}

void ParseMaps(InputActionAsset& asset, const Json& root, const std::string& file) {
    // Indexing a const JSON object with an absent key is undefined, so contains is asked first,
    // here and below. The conditional makes a value, whose life the const reference extends to the
    // end of the function.
    const Json& maps = root.contains("maps") ? root["maps"] : Json();
    if (!maps.is_array()) {
        Debug::LogWarning(file + ": \"maps\" is missing or not a list; the asset has no actions.");
        return;
    }
    for (size_t m = 0; m < maps.size(); ++m) {
        const Json& map = maps[m];
        const std::string mapWhere = file + " map " + std::to_string(m);
        if (!map.is_object() || !map.contains("name") || !map["name"].is_string()) {
            Debug::LogWarning(mapWhere + ": a map needs a name; skipped.");
            continue;
        }
        InputActionMap& made = asset.AddActionMap(map["name"].get<std::string>());
        const Json& actions = map.contains("actions") ? map["actions"] : Json::array();
        if (!actions.is_array()) {
            Debug::LogWarning(mapWhere + ": \"actions\" is not a list; the map is empty.");
            continue;
        }
        for (size_t a = 0; a < actions.size(); ++a) {
            const Json& action = actions[a];
            // Indexes count from 0: the second action of a first map "Player" is logged as map 0
            // ("Player") action 1.
            const std::string where = mapWhere + " (\"" + made.name() + "\") action " + std::to_string(a);
            if (!action.is_object() || !action.contains("name") || !action["name"].is_string()) {
                Debug::LogWarning(where + ": an action needs a name; skipped.");
                continue;
            }
            InputAction& added =
                made.AddAction(action["name"].get<std::string>(),
                               ParseType(action.contains("type") ? action["type"] : Json(), where));
            if (action.contains("bindings")) {
                if (!action["bindings"].is_array()) {
                    Debug::LogWarning(where + ": \"bindings\" is not a list; the action has none.");
                    // The action was added before its bindings were looked at, so it stays in the
                    // map without any.
                    continue;
                }
                for (const Json& binding : action["bindings"]) {
                    ParseBinding(added, binding, where);
                }
            }
        }
    }
}

}  // namespace

InputAction& InputActionMap::AddAction(std::string name, InputActionType type) {
    // Each action is its own allocation, so the returned reference stays valid when the vector
    // grows. InputActionReference keeps such a raw pointer.
    auto& action = actions_.emplace_back(std::make_unique<InputAction>(std::move(name), type));
    action->map_ = this;
    return *action;
}

// Adding does not check for duplicate names; of several equal ones, the first added is found.
InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& action : actions_) {
        if (action->name() == name) {
            return action.get();
        }
    }
    return nullptr;
}

void InputActionMap::Enable() {
    for (const auto& action : actions_) {
        action->Enable();
    }
}

void InputActionMap::Disable() {
    for (const auto& action : actions_) {
        action->Disable();
    }
}

bool InputActionMap::enabled() const {
    if (actions_.empty()) {
        return false;
    }
    for (const auto& action : actions_) {
        if (!action->enabled()) {
            return false;
        }
    }
    return true;
}

InputActionAsset::InputActionAsset() : maps_(std::make_shared<Maps>()) {}

InputActionAsset::InputActionAsset(std::shared_ptr<Maps> maps) : maps_(std::move(maps)) {}

InputActionMap& InputActionAsset::AddActionMap(std::string name) {
    return *maps_->emplace_back(std::make_unique<InputActionMap>(std::move(name)));
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (const auto& map : *maps_) {
        if (map->name() == name) {
            return map.get();
        }
    }
    return nullptr;
}

// Only the first slash splits: "Player/Move" looks for "Move" in the map "Player" and tries no
// other map if that fails. A bare "Move" gives the first match in map order.
InputAction* InputActionAsset::FindAction(std::string_view path) const {
    const size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        InputActionMap* map = FindActionMap(path.substr(0, slash));
        return map != nullptr ? map->FindAction(path.substr(slash + 1)) : nullptr;
    }
    for (const auto& map : *maps_) {
        if (InputAction* action = map->FindAction(path)) {
            return action;
        }
    }
    return nullptr;
}

void InputActionAsset::Enable() {
    for (const auto& map : *maps_) {
        map->Enable();
    }
}

void InputActionAsset::Disable() {
    for (const auto& map : *maps_) {
        map->Disable();
    }
}

std::unique_ptr<InputActionAsset> InputActionAsset::Load(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path key = std::filesystem::weakly_canonical(file, error);
    auto& loaded = LoadedFiles();
    // Without a canonical path the cache is left out, here and when storing below, and the file is
    // parsed each time.
    if (!error) {
        if (auto found = loaded.find(key); found != loaded.end()) {
            if (auto maps = found->second.lock()) {
                // The file is not reread while its maps live, so edits on disk go unseen until
                // then. The new asset has its own name but the same maps.
                auto asset = std::make_unique<InputActionAsset>(std::move(maps));
                asset->SetName(AssetName(file));
                return asset;
            }
        }
    }

    std::ifstream in(file);
    if (!in) {
        Debug::LogError("Cannot read the input-action asset " + file.string() + ".");
        return nullptr;
    }
    // The false argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next line tests.
    Json root = Json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Debug::LogError("Cannot parse the input-action asset " + file.string() + ": not a JSON object.");
        return nullptr;
    }
    auto asset = std::make_unique<InputActionAsset>();
    asset->SetName(AssetName(file));
    ParseMaps(*asset, root, file.string());
    if (!error) {
        // Reached only after parsing, so a failed load stores nothing and the next call reads the
        // file again.
        loaded[key] = asset->maps_;
    }
    return asset;
}

}  // namespace engine
