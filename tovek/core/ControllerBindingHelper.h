#pragma once

#include "tovek/input/ControllerBinding.h"

namespace Tovek {

/// Evaluates a controller binding through the input layer.
struct ControllerBindingHelper {
    /// False when no input layer can be had (the world is quitting).
    static bool GetBindingValue(ControllerBinding binding);
};

}  // namespace Tovek
