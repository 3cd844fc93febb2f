#pragma once

#include "engine/core/EnumValues.h"

namespace Tovek {

/// Which hand a controller, grabber or query belongs to. Stored in scene files by number.
enum class ControllerHand { Left = 0, Right = 1, None = 2 };
ENGINE_ENUM_VALUES(ControllerHand, 0, 1, 2)

/// Left or Right: a hand that has controls of its own to read.
constexpr bool IsLeftOrRight(ControllerHand hand) {
    return hand == ControllerHand::Left || hand == ControllerHand::Right;
}

}  // namespace Tovek
