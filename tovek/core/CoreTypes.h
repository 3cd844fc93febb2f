#pragma once

namespace engine {
class TypeRegistry;
}

namespace Tovek {

/// Registers the core services and the small scene utilities.
void RegisterCoreTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
