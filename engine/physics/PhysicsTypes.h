#pragma once

namespace engine {

class TypeRegistry;

/// Registers the physics components (and the physics material asset loader).
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
