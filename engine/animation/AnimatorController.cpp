/*
 * Builds animator controllers, either in code through Create() and the chained Add calls or from a
 * JSON file through Load(). Load() returns null only when the file as a whole is not a JSON
 * object; a parameter or layer that fails its checks is logged and left out, and the rest still
 * loads.
 */
#include "engine/animation/AnimatorController.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace engine {

std::unique_ptr<AnimatorController> AnimatorController::Create(std::string name) {
    std::unique_ptr<AnimatorController> controller(new AnimatorController());
    controller->SetName(std::move(name));
    return controller;
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter& added = parameters.emplace_back();
    added.name = std::move(name);
    added.type = type;
    return *this;
}

// The weight is kept as given; the animator limits it to [0, 1] when it binds, so 1.5 here acts as
// 1 there.
AnimatorController& AnimatorController::AddLayer(std::string name, float defaultWeight, bool iKPass) {
    layers.push_back({std::move(name), defaultWeight, iKPass});
    return *this;
}

std::unique_ptr<AnimatorController> AnimatorController::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Starting as discarded lets a file that cannot be opened take the same error path as one that
    // does not parse; parse() is told not to throw and returns a discarded value on a syntax
    // error.
    nlohmann::json data = nlohmann::json(nlohmann::json::value_t::discarded);
    if (in) {
        data = nlohmann::json::parse(in, nullptr, false);
    }
    if (data.is_discarded() || !data.is_object()) {
        Debug::LogError("Animator controller file " + file.string() + " cannot be read as a JSON object.");
        return nullptr;
    }
    std::string name = file.filename().string();
    constexpr std::string_view cExtension = ".controller.json";
    // "hero.controller.json" becomes "hero". The strict size test keeps a file named only by the
    // extension from ending up with no name.
    if (name.size() > cExtension.size() && name.ends_with(cExtension)) {
        name.resize(name.size() - cExtension.size());
    }
    std::unique_ptr<AnimatorController> controller = Create(name);
    const std::string where = "Animator controller file " + file.string() + ": ";
    if (auto list = data.find("parameters"); list != data.end() && list->is_array()) {
        for (size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& entry = (*list)[i];
            // A missing type reads as 0, which is not an accepted value, so the check below
            // rejects it.
            const int type = entry.is_object() ? entry.value("type", 0) : 0;
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
                (type != 1 && type != 3 && type != 4 && type != 9)) {
                Debug::LogError(where + "parameter " + std::to_string(i) +
                                " needs a \"name\" and a \"type\" of 1 (float), 3 (int), 4 (bool) or 9 "
                                "(trigger); skipped.");
                continue;
            }
            AnimatorControllerParameter& p = controller->parameters.emplace_back();
            p.name = entry["name"].get<std::string>();
            p.type = static_cast<AnimatorControllerParameterType>(type);
            if (auto value = entry.find("default"); value != entry.end()) {
                if (value->is_boolean()) {
                    p.defaultBool = value->get<bool>();
                } else if (value->is_number()) {
                    // A number fills both fields, whatever the declared type: 2.7 gives 2.7 as
                    // float and 2 as int, cut toward zero. It does not touch defaultBool.
                    p.defaultFloat = value->get<float>();
                    p.defaultInt = static_cast<int>(value->get<double>());
                }
            }
        }
    }
    if (auto list = data.find("layers"); list != data.end() && list->is_array()) {
        for (size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& entry = (*list)[i];
            // Skipping a layer moves the later ones down: if the second of three has no name, the
            // third gets index 1.
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
                Debug::LogError(where + "layer " + std::to_string(i) + " needs a \"name\"; skipped.");
                continue;
            }
            controller->AddLayer(entry["name"].get<std::string>(), entry.value("weight", 0.0f),
                                 entry.value("ikPass", false));
        }
    }
    return controller;
}

}  // namespace engine
