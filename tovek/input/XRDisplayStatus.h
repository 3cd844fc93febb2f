#pragma once

#include <vector>

#include "engine/xr/XRRuntime.h"

namespace Tovek {

/// A probe of the XR display: whether a display subsystem exists and whether one runs.
struct XRDisplayStatus {
    static bool DisplayAvailable;
    static bool DisplayRunning;

    static void Refresh();

private:
    // Reused by every refresh.
    static std::vector<engine::XRDisplaySubsystemDescriptor> descriptors;
    static std::vector<engine::XRDisplaySubsystem> displays;
};

}  // namespace Tovek
