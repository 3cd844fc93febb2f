/*
 * Asks the XR runtime for its display state on request and keeps the answer in static flags, which
 * stay unchanged until the next Refresh.
 */
#include "tovek/input/XRDisplayStatus.h"

namespace Tovek {

bool XRDisplayStatus::DisplayAvailable = false;
bool XRDisplayStatus::DisplayRunning = false;
std::vector<engine::XRDisplaySubsystemDescriptor> XRDisplayStatus::descriptors;
std::vector<engine::XRDisplaySubsystem> XRDisplayStatus::displays;

void XRDisplayStatus::Refresh() {
    engine::XRRuntime::GetDisplaySubsystemDescriptors(descriptors);
    DisplayAvailable = !descriptors.empty();
    engine::XRRuntime::GetDisplaySubsystems(displays);
    // Cleared first because the loop can only turn it on.
    DisplayRunning = false;
    for (const engine::XRDisplaySubsystem& display : displays) {
        DisplayRunning = DisplayRunning || display.running();
    }
}

}  // namespace Tovek
