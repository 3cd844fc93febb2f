#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EnumValues.h"
#include "engine/core/Object.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
ENGINE_ENUM_VALUES(AnimatorControllerParameterType, 1, 3, 4, 9)

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorControllerLayer {
    std::string name;
    /// [0, 1]; the base layer (index 0) always weighs 1.
    float defaultWeight = 0.0f;
    /// Whether the layer runs an IK pass (OnAnimatorIK(layer)).
    bool iKPass = false;
};

/// What an animator can be driven by: its parameters and layers. There are no states or clips;
/// the hand posers write the bones themselves.
class AnimatorController final : public Object {
public:
    static std::unique_ptr<AnimatorController> Create(std::string name);
    /// A ".controller.json" record: {"parameters": [{"name", "type": 1|3|4|9, "default"}],
    /// "layers": [{"name", "weight", "ikPass"}]}. Null after one log line; a bad entry is logged
    /// and skipped while the rest loads.
    static std::unique_ptr<AnimatorController> Load(const std::filesystem::path& file);

    std::vector<AnimatorControllerParameter> parameters;
    /// Index 0 is the base layer.
    std::vector<AnimatorControllerLayer> layers;

    AnimatorController& AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorController& AddLayer(std::string name, float defaultWeight = 0.0f, bool iKPass = false);

private:
    AnimatorController() = default;
};

}  // namespace engine
