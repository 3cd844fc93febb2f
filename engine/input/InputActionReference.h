#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/input/InputActionAsset.h"

namespace engine {

/// One action of an input-action asset, as scene fields hold it (Ref<InputActionReference>).
/// Reference files (".inputactionref.json") name the asset file relative to themselves and the action:
///     {"asset": "Controls.inputactions.json", "action": "Player/Move"}
/// The reference keeps the asset's actions alive.
class InputActionReference final : public Object {
public:
    /// `path` is "Map/Action"; an action the asset lacks logs once and leaves the reference unset.
    static std::unique_ptr<InputActionReference> Create(const InputActionAsset& asset, std::string_view path);
    /// Null (after one log line naming the file) when the file or its asset is unusable.
    static std::unique_ptr<InputActionReference> Load(const std::filesystem::path& file);

    /// Null when unset.
    InputAction* action() const { return action_; }

private:
    std::shared_ptr<InputActionAsset::Maps> maps_;
    InputAction* action_ = nullptr;
};

/// The action a scene field names; null when the field or its reference is unset.
inline InputAction* ActionOf(const Ref<InputActionReference>& reference) {
    const InputActionReference* set = reference.Get();
    return set != nullptr ? set->action() : nullptr;
}

}  // namespace engine
