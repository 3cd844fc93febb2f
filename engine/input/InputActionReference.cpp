/*
 * Binds a "Map/Action" path to one action of an asset, either directly or from a small JSON file.
 * Load reads that file, loads the asset it names and hands both to Create, which does the lookup.
 * The result shares ownership of the asset's maps, so the asset object itself may go away
 * afterwards.
 */
#include "engine/input/InputActionReference.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace engine {

std::unique_ptr<InputActionReference> InputActionReference::Create(const InputActionAsset& asset,
                                                                   std::string_view path) {
    auto reference = std::make_unique<InputActionReference>();
    reference->SetName(asset.name() + "/" + std::string(path));
    // action_ is a raw pointer into these maps; holding them is what keeps it valid.
    reference->maps_ = asset.sharedMaps();
    // A path without a slash is refused here because FindAction would otherwise search every map
    // and might pick an action from the wrong one.
    reference->action_ = path.find('/') != std::string_view::npos ? asset.FindAction(path) : nullptr;
    if (reference->action_ == nullptr) {
        Debug::LogWarning("Input-action asset \"" + asset.name() + "\" has no action \"" + std::string(path) +
                          "\" (write \"Map/Action\"); the reference is unset.");
    }
    return reference;
}

std::unique_ptr<InputActionReference> InputActionReference::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Debug::LogError("Cannot read the input-action reference " + file.string() + ".");
        return nullptr;
    }
    const auto root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("asset") || !root["asset"].is_string() ||
        !root.contains("action") || !root["action"].is_string()) {
        Debug::LogError("Cannot parse the input-action reference " + file.string() +
                        ": it needs \"asset\" and \"action\" texts.");
        return nullptr;
    }
    // The asset path is joined to the reference file's own folder, so
    // "ui/Move.inputactionref.json" naming "Controls.inputactions.json" loads
    // "ui/Controls.inputactions.json".
    auto asset = InputActionAsset::Load(file.parent_path() / root["asset"].get<std::string>());
    if (asset == nullptr) {
        return nullptr;
    }
    auto reference = Create(*asset, root["action"].get<std::string>());
    std::string name = file.filename().string();
    if (name.ends_with(".inputactionref.json")) {
        name.resize(name.size() - std::string_view(".inputactionref.json").size());
    }
    // Replaces the "asset/path" name set by Create with the file's name.
    reference->SetName(name);
    return reference;
}

}  // namespace engine
