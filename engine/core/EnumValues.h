#pragma once

#include <span>

/// Declares the numbers an enum stored in scene files may take, next to the enum, in its namespace.
/// The loader finds them by argument-dependent lookup and logs any other number.
#define ENGINE_ENUM_VALUES(EnumType, ...)              \
    inline std::span<const int> EnumValues(EnumType) { \
        static constexpr int values[] = {__VA_ARGS__}; \
        return values;                                 \
    }
