#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace engine::detail {

// An enumerator's name as the compiler spells it in this function's signature ("... V =
// Tovek::ControllerHand::Right]"); "" for a number the enum gives no name ("V = (Tovek::X)7").
template <auto V>
std::string_view EnumeratorName() {
    std::string_view text = __PRETTY_FUNCTION__;
    const size_t start = text.find("V = ");
    if (start == std::string_view::npos) {
        return {};
    }
    text.remove_prefix(start + 4);
    text = text.substr(0, text.find_first_of(";]"));
    if (text.empty() || text.front() == '(') {
        return {};
    }
    if (const size_t scope = text.rfind("::"); scope != std::string_view::npos) {
        text.remove_prefix(scope + 2);
    }
    return text;
}

template <class E, int... Values>
std::span<const std::string_view> EnumeratorNames() {
    static const std::string_view names[] = {EnumeratorName<static_cast<E>(Values)>()...};
    return names;
}

}  // namespace engine::detail

/// Declares the numbers an enum stored in scene files may take, next to the enum, in its namespace.
/// The loader finds them by argument-dependent lookup and logs any other number. Their names, taken
/// from the enumerators themselves, let a file write a value by name and messages list them.
#define ENGINE_ENUM_VALUES(EnumType, ...)                                  \
    inline std::span<const int> EnumValues(EnumType) {                     \
        static constexpr int values[] = {__VA_ARGS__};                     \
        return values;                                                     \
    }                                                                      \
    inline std::span<const std::string_view> EnumNames(EnumType) {         \
        return ::engine::detail::EnumeratorNames<EnumType, __VA_ARGS__>(); \
    }
