/*
 * Makes the animation components known by name, each with one callable method, and ties animator
 * controller files to their loader.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationRig.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/AssetTypes.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Register<Animator>("Animator").Method("Rebind", &Animator::Rebind);
    registry.Register<AnimationRig>("AnimationRig").Method("Build", &AnimationRig::Build);
    // The loader returns null for a file that is not a JSON object.
    AssetTypes::Register<AnimatorController>(
        ".controller.json", [](const std::filesystem::path& file) -> std::unique_ptr<Object> {
            return AnimatorController::Load(file);
        });
}

}  // namespace engine
