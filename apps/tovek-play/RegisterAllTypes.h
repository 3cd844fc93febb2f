#pragma once

namespace engine {
class TypeRegistry;
}

namespace tovek_play {

/// Registers the types of every host module and every system module, so any scene or template
/// the project holds can be loaded by type name. Safe to call more than once.
void RegisterAllTypes(engine::TypeRegistry& registry);

}  // namespace tovek_play
