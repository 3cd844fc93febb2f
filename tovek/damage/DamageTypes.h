#pragma once

namespace engine {
class TypeRegistry;
}

namespace Tovek {

/// Registers the health-and-damage components.
void RegisterDamageTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
