#pragma once

namespace engine {

class TypeRegistry;

/// Registers the canvas, layout, graphic and widget components.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
