#include "engine/xr/XRRuntime.h"

#include "engine/xr/XRProvider.h"
#include "engine/xr/XRSystem.h"

namespace engine {

namespace {

constexpr struct {
    TrackingOriginModeFlags flag;
    const char* name;
} cModeNames[] = {
    {TrackingOriginModeFlags::Device, "Device"},
    {TrackingOriginModeFlags::Floor, "Floor"},
    {TrackingOriginModeFlags::TrackingReference, "TrackingReference"},
    {TrackingOriginModeFlags::Unbounded, "Unbounded"},
};

}  // namespace

std::string ToString(TrackingOriginModeFlags mode) {
    auto bits = static_cast<uint32_t>(mode);
    if (bits == 0) {
        return "Unknown";
    }
    std::string text;
    for (const auto& entry : cModeNames) {
        const auto flag = static_cast<uint32_t>(entry.flag);
        if ((bits & flag) != 0) {
            text += text.empty() ? "" : ", ";
            text += entry.name;
            bits &= ~flag;
        }
    }
    if (bits != 0) {
        // Bits without a name: the whole value as a number.
        return std::to_string(static_cast<uint32_t>(mode));
    }
    return text;
}

bool XRInputSubsystem::running() const {
    const XRProvider* provider = CurrentXRProvider();
    return provider != nullptr && provider->InputSubsystemRunning(index_);
}

TrackingOriginModeFlags XRInputSubsystem::GetSupportedTrackingOriginModes() const {
    const XRProvider* provider = CurrentXRProvider();
    return provider != nullptr ? provider->SupportedTrackingOriginModes(index_)
                               : TrackingOriginModeFlags::Unknown;
}

TrackingOriginModeFlags XRInputSubsystem::GetTrackingOriginMode() const {
    const XRProvider* provider = CurrentXRProvider();
    return provider != nullptr ? provider->TrackingOriginMode(index_) : TrackingOriginModeFlags::Unknown;
}

bool XRInputSubsystem::TrySetTrackingOriginMode(TrackingOriginModeFlags mode) const {
    XRProvider* provider = CurrentXRProvider();
    return provider != nullptr && provider->TrySetTrackingOriginMode(index_, mode);
}

bool XRInputSubsystem::TryRecenter() const {
    XRProvider* provider = CurrentXRProvider();
    return provider != nullptr && provider->TryRecenter(index_);
}

bool XRDisplaySubsystem::running() const {
    const XRProvider* provider = CurrentXRProvider();
    return provider != nullptr && provider->DisplaySubsystemRunning(index_);
}

void XRRuntime::GetInputSubsystems(std::vector<XRInputSubsystem>& list) {
    list.clear();
    if (const XRProvider* provider = CurrentXRProvider()) {
        for (int i = 0; i < provider->inputSubsystemCount(); ++i) {
            list.emplace_back(i);
        }
    }
}

void XRRuntime::GetDisplaySubsystems(std::vector<XRDisplaySubsystem>& list) {
    list.clear();
    if (const XRProvider* provider = CurrentXRProvider()) {
        for (int i = 0; i < provider->displaySubsystemCount(); ++i) {
            list.emplace_back(i);
        }
    }
}

void XRRuntime::GetDisplaySubsystemDescriptors(std::vector<XRDisplaySubsystemDescriptor>& list) {
    list.clear();
    if (const XRProvider* provider = CurrentXRProvider()) {
        for (int i = 0; i < provider->displaySubsystemCount(); ++i) {
            list.push_back({provider->DisplaySubsystemId(i)});
        }
    }
}

bool XRRuntime::isDeviceActive() {
    const XRProvider* provider = CurrentXRProvider();
    return provider != nullptr && provider->isDeviceActive();
}

std::string XRRuntime::loadedDeviceName() {
    const XRProvider* provider = CurrentXRProvider();
    return provider != nullptr ? provider->loadedDeviceName() : std::string();
}

const XRLoader* XRRuntime::activeLoader() {
    const XRProvider* provider = CurrentXRProvider();
    return provider != nullptr ? provider->activeLoader() : nullptr;
}

bool XRRuntime::InitializeLoader() {
    XRProvider* provider = CurrentXRProvider();
    return provider != nullptr && provider->InitializeLoader();
}

void XRRuntime::StartSubsystems() {
    if (XRProvider* provider = CurrentXRProvider()) {
        provider->StartSubsystems();
    }
}

void XRRuntime::StopSubsystems() {
    if (XRProvider* provider = CurrentXRProvider()) {
        provider->StopSubsystems();
    }
}

void XRRuntime::DeinitializeLoader() {
    if (XRProvider* provider = CurrentXRProvider()) {
        provider->DeinitializeLoader();
    }
}

float XRDisplay::refreshRate() {
    const XRProvider* provider = CurrentXRProvider();
    return provider != nullptr ? provider->refreshRate() : 0.0f;
}

}  // namespace engine
