#pragma once

namespace engine {

class TypeRegistry;

/// Registers the asset loaders of input-action assets (".inputactions.json") and references
/// (".inputactionref.json").
void RegisterInputTypes(TypeRegistry& registry);

}  // namespace engine
