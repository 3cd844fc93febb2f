#pragma once

#include "engine/core/EnumValues.h"

namespace Tovek {

/// The kind of body that locomotion moves.
enum class PlayerControllerType {
    CharacterController = 0,
    Rigidbody = 1,
};
ENGINE_ENUM_VALUES(PlayerControllerType, 0, 1)

}  // namespace Tovek
