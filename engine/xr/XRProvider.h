#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/xr/XRDevice.h"
#include "engine/xr/XRFeatureValues.h"
#include "engine/xr/XRRuntime.h"

namespace engine {

/// One connected device as a runtime reports it for the current frame.
struct XRDeviceRecord {
    uint64_t id = 0;
    std::string name;
    std::string manufacturer;
    XRCharacteristics characteristics = XRCharacteristics::None;
    HapticCapabilities haptics;
    XRFeatureValues features;
};

struct XRDeviceNotification {
    enum class Kind { Connected, Disconnected, ConfigChanged };
    Kind kind = Kind::Connected;
    uint64_t device = 0;
};

/// The runtime behind XRDevices and XRRuntime. The simulated runtime ships with the host; a
/// headset runtime implements the same calls. Subsystems are addressed by stable index.
class XRProvider {
public:
    virtual ~XRProvider() = default;

    /// Brings in this frame's device state (real seconds since startup) and appends the device
    /// notifications of this frame, in the order they happened.
    virtual void Advance(double realTime, std::vector<XRDeviceNotification>& notifications) = 0;
    /// The last pose update before rendering.
    virtual void BeforeRender() {}

    /// Connected devices in connection order.
    virtual std::span<const XRDeviceRecord> devices() const = 0;
    virtual bool SendHapticImpulse(uint64_t device, uint32_t channel, float amplitude, float duration) = 0;
    virtual void StopHaptics(uint64_t device) = 0;

    virtual int inputSubsystemCount() const = 0;
    virtual bool InputSubsystemRunning(int index) const = 0;
    virtual TrackingOriginModeFlags SupportedTrackingOriginModes(int index) const = 0;
    virtual TrackingOriginModeFlags TrackingOriginMode(int index) const = 0;
    virtual bool TrySetTrackingOriginMode(int index, TrackingOriginModeFlags mode) = 0;
    virtual bool TryRecenter(int index) = 0;

    virtual int displaySubsystemCount() const = 0;
    virtual bool DisplaySubsystemRunning(int index) const = 0;
    virtual std::string DisplaySubsystemId(int index) const = 0;
    virtual float refreshRate() const = 0;

    virtual bool isDeviceActive() const = 0;
    virtual std::string loadedDeviceName() const = 0;
    virtual const XRLoader* activeLoader() const = 0;
    virtual bool InitializeLoader() = 0;
    virtual void StartSubsystems() = 0;
    virtual void StopSubsystems() = 0;
    virtual void DeinitializeLoader() = 0;

    /// The connected device with this id; null when none.
    const XRDeviceRecord* FindDevice(uint64_t id) const {
        for (const XRDeviceRecord& record : devices()) {
            if (record.id == id) {
                return &record;
            }
        }
        return nullptr;
    }
};

}  // namespace engine
