#pragma once

namespace engine {

class TypeRegistry;

/// Registers the data module's asset kinds (templates, ".template.json").
void RegisterDataTypes(TypeRegistry& registry);

}  // namespace engine
