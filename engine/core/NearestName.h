#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {

/// The candidate a mistyped name most likely meant: the same name in other letter case, else the
/// one fewest edits away (letters added, removed, changed or two swapped), if that is close enough
/// to be a slip rather than another word. Empty when none is.
std::string NearestName(std::string_view name, std::span<const std::string_view> candidates);
std::string NearestName(std::string_view name, std::span<const std::string> candidates);

/// "a, b, c or d", for messages that list what is accepted.
std::string ListNames(std::span<const std::string_view> names, std::string_view lastJoin = " or ");
std::string ListNames(std::span<const std::string> names, std::string_view lastJoin = " or ");

}  // namespace engine
