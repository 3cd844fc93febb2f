#pragma once

#include <string_view>

#include "engine/xr/XRDevice.h"
#include "tovek/input/InputPoller.h"

namespace Tovek {

/// The default back end: reads both hand controllers through the XR device layer, swapping the
/// stick and the touchpad for controllers that have both.
class XRInputPoller final : public InputPoller {
public:
    void Poll(InputBridge& bridge) override;

private:
    // Run-time state, refreshed on every poll, so a controller that connects later is read next frame.
    engine::XRDevice leftController;
    engine::XRDevice rightController;
    std::string_view thumbstickAxisUsage;
    std::string_view touchpadAxisUsage;
    std::string_view thumbstickClickUsage;
};

}  // namespace Tovek
