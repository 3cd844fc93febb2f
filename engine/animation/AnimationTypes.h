#pragma once

namespace engine {

class TypeRegistry;

/// Registers Animator and AnimationRig, and the ".controller.json" loader of animator controllers.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
