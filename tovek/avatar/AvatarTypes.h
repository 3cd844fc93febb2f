#pragma once

namespace engine {
class TypeRegistry;
}

namespace Tovek {

/// Registers the avatar module's components.
void RegisterAvatarTypes(engine::TypeRegistry& registry);

}  // namespace Tovek
