#pragma once

namespace engine {
class TypeRegistry;
}

namespace Tovek {

/// Registers the game layer's components: special attacks and mana, their displays, the
/// special-attack projectile and the enemy, calibration, the settings screens and the demo content.
void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
