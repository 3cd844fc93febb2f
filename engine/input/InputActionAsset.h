#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/InputAction.h"

namespace engine {

/// A named, ordered group of actions that are enabled and disabled together.
class InputActionMap {
public:
    explicit InputActionMap(std::string name) : name_(std::move(name)) {}
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    InputAction& AddAction(std::string name, InputActionType type = InputActionType::Value);
    /// Null when the map has no action of that name.
    InputAction* FindAction(std::string_view name) const;

    void Enable();
    void Disable();
    /// Every action is enabled (false for an empty map).
    bool enabled() const;

private:
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

/// The maps of an input-action asset file (".inputactions.json"):
///     {"maps": [{"name": "Player", "actions": [
///         {"name": "Jump", "type": "Button", "bindings": ["<Keyboard>/space"]},
///         {"name": "Move", "type": "Value", "bindings": [
///             {"composite": "2DVector", "up": "<Keyboard>/w", "down": "<Keyboard>/s",
///              "left": "<Keyboard>/a", "right": "<Keyboard>/d"}]}]}]}
/// The asset is named after its file. Loading the same file again shares its actions, so every
/// loaded copy and every reference into it see one set of actions.
class InputActionAsset final : public Object {
public:
    using Maps = std::vector<std::unique_ptr<InputActionMap>>;

    InputActionAsset();
    explicit InputActionAsset(std::shared_ptr<Maps> maps);

    /// Reads a file; null (after one log line naming the file) when it cannot be read or parsed.
    /// Bad entries are logged with their place and skipped; the rest loads.
    static std::unique_ptr<InputActionAsset> Load(const std::filesystem::path& file);

    const Maps& actionMaps() const { return *maps_; }
    InputActionMap& AddActionMap(std::string name);
    InputActionMap* FindActionMap(std::string_view name) const;
    /// "Map/Action", or an action name searched in every map in order.
    InputAction* FindAction(std::string_view path) const;

    /// Every map, in order.
    void Enable();
    void Disable();

    /// For references that keep the actions alive.
    const std::shared_ptr<Maps>& sharedMaps() const { return maps_; }

private:
    std::shared_ptr<Maps> maps_;
};

}  // namespace engine
