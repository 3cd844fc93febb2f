/*
 * Forwards the query to the InputBridge instance and reads a missing bridge as not pressed.
 */
#include "tovek/core/ControllerBindingHelper.h"

#include "tovek/input/InputBridge.h"

namespace Tovek {

bool ControllerBindingHelper::GetBindingValue(ControllerBinding binding) {
    InputBridge* bridge = InputBridge::Instance();
    return bridge != nullptr && bridge->GetControllerBindingValue(binding);
}

}  // namespace Tovek
