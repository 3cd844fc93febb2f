#pragma once

namespace engine {
class TypeRegistry;
}

namespace Tovek {

/// Registers the input module's components: the input layer, tracked devices and controller helpers.
void RegisterInputTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
