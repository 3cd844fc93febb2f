#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/xr/XRProvider.h"

namespace engine {

struct SimulatedDeviceDesc {
    std::string name;
    std::string manufacturer;
    XRCharacteristics characteristics = XRCharacteristics::None;
    /// Unset: controllers get one impulse channel, other devices none.
    std::optional<HapticCapabilities> haptics;
};

struct SimulatedInputSubsystemDesc {
    TrackingOriginModeFlags supportedModes = TrackingOriginModeFlags::Device | TrackingOriginModeFlags::Floor;
    TrackingOriginModeFlags mode = TrackingOriginModeFlags::Device;
    /// Real seconds from being added until it runs; 0 runs from the next advance.
    float startDelay = 0.0f;
    /// Refuses every origin change, as a runtime may.
    bool refusesModeChanges = false;
    bool supportsRecenter = true;
};

/// One impulse the runtime accepted.
struct HapticImpulseRecord {
    uint64_t device = 0;
    std::string deviceName;
    uint32_t channel = 0;
    /// Clamped to 0..1.
    float amplitude = 0.0f;
    /// Real seconds.
    float duration = 0.0f;
    /// Real seconds since startup of the frame it was sent in.
    double time = 0.0;
};

/// The runtime tests and scripts drive. Script changes (devices, feature values, presence, refresh
/// rate, loader state, new subsystems) are staged and take effect when the runtime next advances, at
/// the start of the frame; calls made through XRDevices and XRRuntime act at once.
///
/// A device connects with default features for its characteristics: a tracked device reports
/// its pose and velocities (zero, identity), a controller every button, axis and touch (false, 0),
/// a head-mounted device userPresence (true). ClearFeature makes one absent.
class SimulatedXRRuntime final : public XRProvider {
public:
    // --- Scripting: devices
    /// The handle the device will have once connected (valid from the next advance).
    XRDevice Connect(SimulatedDeviceDesc desc);
    void Disconnect(XRDevice device);
    /// New name, manufacturer or characteristics; raises deviceConfigChanged at the next advance.
    void Reconfigure(XRDevice device, SimulatedDeviceDesc desc);

    /// Beyond these a tracked device's pose is a fault, not a measurement: positions (metres from
    /// the tracking origin), velocities (m/s) and angular velocities (rad/s) longer than this, and
    /// rotations whose length is not 1 within 0.01.
    static constexpr double cMaxTrackedDistance = 10000.0;
    static constexpr double cMaxTrackedSpeed = 1000.0;
    static constexpr double cMaxTrackedAngularSpeed = 1000.0;

    /// A value for the usage from the next advance on; it stays until changed. A usage of another
    /// value type, an unknown usage or device, or a value that is not finite or, for a position,
    /// velocity or rotation, beyond the tracked range above is logged and ignored.
    void SetFeature(XRDevice device, std::string_view usage, bool value);
    void SetFeature(XRDevice device, std::string_view usage, float value);
    void SetFeature(XRDevice device, std::string_view usage, Vector2 value);
    void SetFeature(XRDevice device, std::string_view usage, Vector3 value);
    void SetFeature(XRDevice device, std::string_view usage, Quaternion value);
    /// The usage reads as absent from the next advance on.
    void ClearFeature(XRDevice device, std::string_view usage);
    /// Tracking space, metres.
    void SetPose(XRDevice device, Vector3 position, Quaternion rotation);
    void SetVelocity(XRDevice device, Vector3 velocity);
    /// rad/s.
    void SetAngularVelocity(XRDevice device, Vector3 angularVelocity);
    /// A pose the device reaches just before rendering this frame; it also stays for later frames.
    void SetLatePose(XRDevice device, Vector3 position, Quaternion rotation);
    /// userPresence of every head-mounted device.
    void SetUserPresence(bool present);

    // --- Scripting: runtime
    void SetDeviceActive(bool active);
    void SetLoadedDeviceName(std::string name);
    /// Hz; 0 reads as unknown.
    void SetRefreshRate(float hz);
    /// An initialised loader with this name; "" for none.
    void SetLoader(std::string name);
    /// Listed from the next advance; returns its index.
    int AddInputSubsystem(SimulatedInputSubsystemDesc desc);
    int AddDisplaySubsystem(std::string id, float startDelay = 0.0f);

    // --- Read-back
    /// At least this many of the latest impulses are kept, and at most twice as many, so a long run
    /// stays flat in memory.
    static constexpr std::size_t cKeptHapticImpulses = 1000;
    /// The latest impulses, oldest first.
    const std::vector<HapticImpulseRecord>& hapticImpulses() const { return impulses_; }
    /// The latest impulses sent to one device, in order.
    std::vector<HapticImpulseRecord> HapticImpulsesOf(XRDevice device) const;
    /// Every impulse accepted since the start, of all devices or of one.
    long long hapticImpulseCount() const { return impulseCount_; }
    long long HapticImpulseCountOf(XRDevice device) const;
    int HapticStopCount(XRDevice device) const;
    int stopSubsystemsCalls() const { return stopSubsystemsCalls_; }
    int deinitializeLoaderCalls() const { return deinitializeLoaderCalls_; }
    int RecenterCount(int subsystem) const;

    // --- XRProvider
    void Advance(double realTime, std::vector<XRDeviceNotification>& notifications) override;
    void BeforeRender() override;
    std::span<const XRDeviceRecord> devices() const override { return devices_; }
    bool SendHapticImpulse(uint64_t device, uint32_t channel, float amplitude, float duration) override;
    void StopHaptics(uint64_t device) override;
    int inputSubsystemCount() const override { return listedInputSubsystems_; }
    bool InputSubsystemRunning(int index) const override;
    TrackingOriginModeFlags SupportedTrackingOriginModes(int index) const override;
    TrackingOriginModeFlags TrackingOriginMode(int index) const override;
    bool TrySetTrackingOriginMode(int index, TrackingOriginModeFlags mode) override;
    bool TryRecenter(int index) override;
    int displaySubsystemCount() const override { return listedDisplaySubsystems_; }
    bool DisplaySubsystemRunning(int index) const override;
    std::string DisplaySubsystemId(int index) const override;
    float refreshRate() const override { return refreshRate_; }
    bool isDeviceActive() const override { return deviceActive_; }
    std::string loadedDeviceName() const override { return loadedDeviceName_; }
    const XRLoader* activeLoader() const override { return loaderActive_ ? &loader_ : nullptr; }
    bool InitializeLoader() override;
    void StartSubsystems() override;
    void StopSubsystems() override;
    void DeinitializeLoader() override;

private:
    struct StagedDevice {
        XRDeviceRecord record;
        std::optional<Vector3> latePosition;
        std::optional<Quaternion> lateRotation;
        bool removed = false;
    };
    struct Operation {
        XRDeviceNotification::Kind kind;
        uint64_t device;
    };
    struct Subsystem {
        SimulatedInputSubsystemDesc desc;
        TrackingOriginModeFlags mode = TrackingOriginModeFlags::Unknown;
        double addedAt = 0.0;
        bool running = false;
        bool stopped = false;
        int recenters = 0;
    };
    struct Display {
        std::string id;
        float startDelay = 0.0f;
        double addedAt = 0.0;
        bool running = false;
        bool stopped = false;
    };
    struct Staged {
        bool deviceActive = false;
        std::string loadedDeviceName;
        float refreshRate = 0.0f;
        std::optional<std::string> loader;
    };

    StagedDevice* FindStaged(XRDevice device, std::string_view action, std::string_view usage = {});
    template <class T>
    void SetTyped(XRDevice device, std::string_view usage, T value, XRFeatureType type);
    void RefreshRunning();

    std::vector<StagedDevice> staged_;
    std::vector<Operation> operations_;
    std::vector<XRDeviceRecord> devices_;
    std::vector<Subsystem> inputSubsystems_;
    std::vector<Display> displays_;
    int listedInputSubsystems_ = 0;
    int listedDisplaySubsystems_ = 0;
    uint64_t nextId_ = 1;
    double now_ = 0.0;

    Staged staging_;
    bool deviceActive_ = false;
    std::string loadedDeviceName_;
    float refreshRate_ = 0.0f;
    XRLoader loader_;
    bool loaderActive_ = false;

    std::vector<HapticImpulseRecord> impulses_;
    long long impulseCount_ = 0;
    std::map<uint64_t, long long> impulseCounts_;
    std::map<uint64_t, int> stops_;
    int stopSubsystemsCalls_ = 0;
    int deinitializeLoaderCalls_ = 0;
};

}  // namespace engine
