#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Tovek {

/// Registers climbing, the held movers (grapple, hand jet, zipline) and the desktop emulator with their
/// methods callable by name.
void RegisterPlayerGrabTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
