#pragma once

#include "engine/core/EnumValues.h"

namespace Tovek {

/// A named button or analog state of either controller, evaluated by
/// InputBridge::GetControllerBindingValue. Analog rows are active strictly above the down threshold.
enum class ControllerBinding {
    None = 0,
    AButton = 1,
    AButtonDown = 2,
    BButton = 3,
    BButtonDown = 4,
    XButton = 5,
    XButtonDown = 6,
    YButton = 7,
    YButtonDown = 8,
    LeftTrigger = 9,
    LeftTriggerDown = 10,
    LeftGrip = 11,
    LeftGripDown = 12,
    LeftThumbstick = 13,
    LeftThumbstickDown = 14,
    RightTrigger = 15,
    RightTriggerDown = 16,
    RightGrip = 17,
    RightGripDown = 18,
    RightThumbstick = 19,
    RightThumbstickDown = 20,
    StartButton = 21,
    StartButtonDown = 22,
    BackButton = 23,
    BackButtonDown = 24,
};
ENGINE_ENUM_VALUES(ControllerBinding, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                   20, 21, 22, 23, 24)

/// A button of the hand holding an item: Button1 and Button2 are A and B on the right hand, X and Y
/// on the left.
enum class GrabbedControllerBinding {
    None = 0,
    Button1 = 1,
    Button1Down = 2,
    Button2 = 3,
    Button2Down = 4,
    Trigger = 5,
    TriggerDown = 6,
    Grip = 7,
    GripDown = 8,
};
ENGINE_ENUM_VALUES(GrabbedControllerBinding, 0, 1, 2, 3, 4, 5, 6, 7, 8)

}  // namespace Tovek
