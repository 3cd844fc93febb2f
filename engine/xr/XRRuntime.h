#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EnumValues.h"

namespace engine {

/// Tracking-space origins an input subsystem may offer; a subsystem reports the supported ones as a set.
enum class TrackingOriginModeFlags : uint32_t {
    Unknown = 0,
    Device = 1,
    Floor = 2,
    TrackingReference = 4,
    Unbounded = 8,
};
ENGINE_ENUM_VALUES(TrackingOriginModeFlags, 0, 1, 2, 4, 8)

constexpr TrackingOriginModeFlags operator|(TrackingOriginModeFlags a, TrackingOriginModeFlags b) {
    return static_cast<TrackingOriginModeFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr TrackingOriginModeFlags operator&(TrackingOriginModeFlags a, TrackingOriginModeFlags b) {
    return static_cast<TrackingOriginModeFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
/// A single flag's name ("Floor"); a set joins names with ", "; unnamed bits print as the number.
std::string ToString(TrackingOriginModeFlags mode);

/// A handle to one input subsystem of the runtime, by its stable position.
class XRInputSubsystem {
public:
    constexpr XRInputSubsystem() = default;
    constexpr explicit XRInputSubsystem(int index) : index_(index) {}

    bool running() const;
    TrackingOriginModeFlags GetSupportedTrackingOriginModes() const;
    TrackingOriginModeFlags GetTrackingOriginMode() const;
    /// False when not running, or the mode is not a single supported flag the runtime accepts.
    bool TrySetTrackingOriginMode(TrackingOriginModeFlags mode) const;
    /// Makes the current head pose the origin; false when not running or refused.
    bool TryRecenter() const;

    int index() const { return index_; }

private:
    int index_ = -1;
};

class XRDisplaySubsystem {
public:
    constexpr XRDisplaySubsystem() = default;
    constexpr explicit XRDisplaySubsystem(int index) : index_(index) {}

    bool running() const;
    int index() const { return index_; }

private:
    int index_ = -1;
};

struct XRDisplaySubsystemDescriptor {
    std::string id;
};

/// The loader that brought the runtime up.
struct XRLoader {
    std::string name;
};

/// The runtime as a whole: subsystems, loader and headset state.
struct XRRuntime {
    /// Refilled, in the runtime's stable order.
    static void GetInputSubsystems(std::vector<XRInputSubsystem>& list);
    static void GetDisplaySubsystems(std::vector<XRDisplaySubsystem>& list);
    static void GetDisplaySubsystemDescriptors(std::vector<XRDisplaySubsystemDescriptor>& list);

    /// A headset is connected and driven by the runtime.
    static bool isDeviceActive();
    /// "" when no device is loaded.
    static std::string loadedDeviceName();

    /// Null when no loader is initialised. Valid until the loader changes.
    static const XRLoader* activeLoader();
    static bool InitializeLoader();
    static void StartSubsystems();
    static void StopSubsystems();
    static void DeinitializeLoader();
};

struct XRDisplay {
    /// Hz; 0 when unknown.
    static float refreshRate();
};

}  // namespace engine
