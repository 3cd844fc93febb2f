#pragma once

namespace engine {
class TypeRegistry;
}

namespace Tovek {

/// Registers the game layer's components: special attacks and mana, their displays, the
/// special-attack projectile and the enemy.
void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
