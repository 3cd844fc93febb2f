/*
 * Connects the two input file extensions to their Load functions, so that the asset layer can
 * create either kind as a plain Object.
 */
#include "engine/input/InputTypes.h"

#include "engine/core/AssetTypes.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"

namespace engine {

void RegisterInputTypes(TypeRegistry& registry) {
    static_cast<void>(registry);
    // The spelled-out return type converts the typed pointer to an Object pointer; a null from a
    // failed load passes through.
    AssetTypes::Register<InputActionAsset>(".inputactions.json",
                                           [](const std::filesystem::path& file) -> std::unique_ptr<Object> {
                                               return InputActionAsset::Load(file);
                                           });
    AssetTypes::Register<InputActionReference>(
        ".inputactionref.json", [](const std::filesystem::path& file) -> std::unique_ptr<Object> {
            return InputActionReference::Load(file);
        });
}

}  // namespace engine
