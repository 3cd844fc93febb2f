#pragma once

#include "engine/core/EnumValues.h"

namespace Tovek {

/// One of the four 2D axes of the input layer, evaluated by InputBridge::GetInputAxisValue.
enum class InputAxis {
    None = 0,
    LeftThumbStickAxis = 1,
    LeftTouchPadAxis = 2,
    RightThumbStickAxis = 3,
    RightTouchPadAxis = 4,
};
ENGINE_ENUM_VALUES(InputAxis, 0, 1, 2, 3, 4)

}  // namespace Tovek
