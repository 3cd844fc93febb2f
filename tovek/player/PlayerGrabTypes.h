#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Tovek {

/// Registers climbing and the held movers (grapple, hand jet, zipline) with their methods callable by name.
void RegisterPlayerGrabTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
