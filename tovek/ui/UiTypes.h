#pragma once

namespace engine {
class TypeRegistry;
}

namespace Tovek {

/// Registers the pointer-UI module's components.
void RegisterUiTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
