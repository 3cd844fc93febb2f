#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Tovek {

/// Registers the player rig, locomotion, gravity, teleport, turning, platform and calibration components
/// with their methods callable by name.
void RegisterPlayerTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
