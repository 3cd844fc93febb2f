#pragma once

namespace engine {

class TypeRegistry;

/// The XR layer has no component or asset types of its own; the call keeps module registration uniform.
void RegisterXrTypes(TypeRegistry& registry);

}  // namespace engine
