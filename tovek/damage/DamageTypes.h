#pragma once

namespace engine {
class TypeRegistry;
}

namespace Tovek {

/// Registers the health-and-damage components and the bullet holes hits leave.
void RegisterDamageTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
