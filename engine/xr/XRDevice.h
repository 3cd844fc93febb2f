#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumValues.h"
#include "engine/core/StaticEvent.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// What a device is; a lookup matches devices that have all the asked flags.
enum class XRCharacteristics : uint32_t {
    None = 0,
    HeadMounted = 1,
    Camera = 2,
    HeldInHand = 4,
    HandTracking = 8,
    EyeTracking = 16,
    TrackedDevice = 32,
    Controller = 64,
    TrackingReference = 128,
    Left = 256,
    Right = 512,
};

constexpr XRCharacteristics operator|(XRCharacteristics a, XRCharacteristics b) {
    return static_cast<XRCharacteristics>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr XRCharacteristics operator&(XRCharacteristics a, XRCharacteristics b) {
    return static_cast<XRCharacteristics>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
/// Whether `have` holds every flag of `wanted` (None is held by every device).
constexpr bool HasAllCharacteristics(XRCharacteristics have, XRCharacteristics wanted) {
    return (have & wanted) == wanted;
}

/// The device lookups' standard sets: the headset, and a controller held in either hand.
inline constexpr XRCharacteristics cHeadsetCharacteristics = XRCharacteristics::HeadMounted;
inline constexpr XRCharacteristics cLeftControllerCharacteristics =
    XRCharacteristics::HeldInHand | XRCharacteristics::Controller | XRCharacteristics::Left;
inline constexpr XRCharacteristics cRightControllerCharacteristics =
    XRCharacteristics::HeldInHand | XRCharacteristics::Controller | XRCharacteristics::Right;

enum class XRNode { Head = 0, LeftHand = 1, RightHand = 2 };
ENGINE_ENUM_VALUES(XRNode, 0, 1, 2)

/// The feature usage names TryGetFeatureValue takes.
struct CommonUsages {
    // bool
    static constexpr std::string_view primary2DAxisClick = "primary2DAxisClick";
    static constexpr std::string_view secondary2DAxisClick = "secondary2DAxisClick";
    static constexpr std::string_view primaryButton = "primaryButton";
    static constexpr std::string_view secondaryButton = "secondaryButton";
    static constexpr std::string_view menuButton = "menuButton";
    static constexpr std::string_view primaryTouch = "primaryTouch";
    static constexpr std::string_view secondaryTouch = "secondaryTouch";
    static constexpr std::string_view primary2DAxisTouch = "primary2DAxisTouch";
    static constexpr std::string_view thumbrest = "thumbrest";
    static constexpr std::string_view userPresence = "userPresence";
    // float
    static constexpr std::string_view grip = "grip";
    static constexpr std::string_view trigger = "trigger";
    static constexpr std::string_view indexTouch = "indexTouch";
    static constexpr std::string_view thumbTouch = "thumbTouch";
    // Vector2
    static constexpr std::string_view primary2DAxis = "primary2DAxis";
    static constexpr std::string_view secondary2DAxis = "secondary2DAxis";
    // Vector3 (tracking space; angular velocity in rad/s)
    static constexpr std::string_view devicePosition = "devicePosition";
    static constexpr std::string_view deviceVelocity = "deviceVelocity";
    static constexpr std::string_view deviceAngularVelocity = "deviceAngularVelocity";
    // Quaternion
    static constexpr std::string_view deviceRotation = "deviceRotation";
};

struct HapticCapabilities {
    uint32_t numChannels = 0;
    bool supportsImpulse = false;
    bool supportsBuffer = false;
};

/// A handle to one connected device. It stays valid while that connection lasts; a reconnected
/// device is a new handle. Reads go through the current world's XR runtime.
class XRDevice {
public:
    constexpr XRDevice() = default;
    constexpr explicit XRDevice(uint64_t id) : id_(id) {}

    /// Connected now.
    bool isValid() const;
    /// Runtime text; "" for an invalid handle.
    std::string name() const;
    std::string manufacturer() const;
    XRCharacteristics characteristics() const;

    /// Raw values as the runtime reports them (a grip may read 1.2). A failed read, an invalid
    /// device, a usage the device lacks or one of another value type gives false and the default:
    /// false, 0, zero, and identity for a rotation.
    bool TryGetFeatureValue(std::string_view usage, bool& value) const;
    bool TryGetFeatureValue(std::string_view usage, float& value) const;
    bool TryGetFeatureValue(std::string_view usage, Vector2& value) const;
    bool TryGetFeatureValue(std::string_view usage, Vector3& value) const;
    bool TryGetFeatureValue(std::string_view usage, Quaternion& value) const;

    bool TryGetHapticCapabilities(HapticCapabilities& capabilities) const;
    /// Amplitude 0..1 (clamped), duration in real seconds. False, doing nothing, for an invalid
    /// device, a device without impulses or a channel it lacks.
    bool SendHapticImpulse(uint32_t channel, float amplitude, float duration = 1.0f) const;
    void StopHaptics() const;

    /// The runtime's connection id; 0 for a default handle.
    uint64_t id() const { return id_; }
    bool operator==(const XRDevice& other) const { return id_ == other.id_; }

private:
    uint64_t id_ = 0;
};

/// The connected devices and their notifications.
struct XRDevices {
    /// Every connected device in connection order. The list is refilled, not appended to.
    static void GetDevices(std::vector<XRDevice>& list);
    /// The devices that have all of `characteristics`, in connection order; refilled.
    static void GetDevicesWithCharacteristics(XRCharacteristics characteristics, std::vector<XRDevice>& list);
    /// The first device the characteristics lookup finds for the node; invalid when none.
    static XRDevice GetDeviceAtNode(XRNode node);

    /// Raised on the main thread while the runtime advances, before the frame's fixed steps.
    /// A disconnected device's handle is already invalid when its notification runs.
    static ArgEvent<XRDevice> deviceConnected;
    static ArgEvent<XRDevice> deviceDisconnected;
    static ArgEvent<XRDevice> deviceConfigChanged;
};

using InputDevice = XRDevice;
using InputDevices = XRDevices;

}  // namespace engine
