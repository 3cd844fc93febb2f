#pragma once

#include <string>

namespace engine {
class TypeRegistry;
}

namespace tovek_play {

/// docs/components.md: every registered component type that scene files can create, with its
/// fields (name, type and the value a component is constructed with, enums with their names) and
/// its methods callable by name, in type-name order. The same registry always gives the same text.
std::string DescribeComponentTypes(const engine::TypeRegistry& registry);

}  // namespace tovek_play
