#pragma once

namespace engine {
class TypeRegistry;
}

namespace Tovek {

/// Registers the grab module's components.
void RegisterGrabTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
