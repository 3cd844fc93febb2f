#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/StaticEvent.h"
#include "engine/xr/XRDevice.h"

namespace Tovek {

/// Which device a TrackedDevice follows.
enum class TrackedDeviceKind { HMD = 0, LeftController = 1, RightController = 2 };
ENGINE_ENUM_VALUES(TrackedDeviceKind, 0, 1, 2)

/// Moves its object (a child of the tracking space) to the tracked pose of the headset or one
/// controller, every frame, every physics step and once more just before rendering.
class TrackedDevice : public engine::Behaviour {
public:
    TrackedDeviceKind Device = TrackedDeviceKind::HMD;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Writes the device's local pose; nothing while no device has been acquired.
    virtual void UpdateDevice();
    /// Acquires a device through the input layer while none is held.
    virtual void RefreshDeviceStatus();
    virtual void OnBeforeRender();

    void OnDisable() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void Update() override;

private:
    // Run-time state
    engine::XRDevice device;
    engine::StaticEvent::Token beforeRenderToken = 0;
};

}  // namespace Tovek
