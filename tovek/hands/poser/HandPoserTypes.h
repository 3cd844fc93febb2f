#pragma once

namespace engine {
class TypeRegistry;
}

namespace Tovek {

/// Registers the hand-pose module's components and its pose asset kind (".handpose.json").
void RegisterHandPoserTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
