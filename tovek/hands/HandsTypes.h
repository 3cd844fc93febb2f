#pragma once

namespace engine {
class TypeRegistry;
}

namespace Tovek {

/// Registers the hands module's components.
void RegisterHandsTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
