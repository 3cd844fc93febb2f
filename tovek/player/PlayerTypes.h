#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Tovek {

/// Registers the player rig, locomotion and gravity components with their methods callable by name.
void RegisterPlayerTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
