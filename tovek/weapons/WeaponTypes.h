#pragma once

namespace engine {
class TypeRegistry;
}

namespace Tovek {

/// Registers the firearm, its slide, the revolver, rounds, magazines and ammunition, bows and
/// arrows, projectiles and their launcher and the scope.
void RegisterWeaponTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
