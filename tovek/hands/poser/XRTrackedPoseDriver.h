#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/StaticEvent.h"
#include "engine/xr/XRDevice.h"

namespace Tovek {

/// The device an XRTrackedPoseDriver follows.
enum class TrackableXRDevice : int32_t { HMD = 0, LeftController = 1, RightController = 2 };
ENGINE_ENUM_VALUES(TrackableXRDevice, 0, 1, 2)

/// Copies the tracked local position and rotation of one XR device into this transform, every
/// frame, every physics step and just before rendering.
class XRTrackedPoseDriver : public engine::Behaviour {
public:
    TrackableXRDevice Device = TrackableXRDevice::HMD;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void AcquireDevice();
    void ApplyPose();

    // Run-time state
    engine::XRDevice device;
    std::vector<engine::XRDevice> devices;
    engine::StaticEvent::Token beforeRenderToken = 0;
    bool warnedNonFinite = false;
};

}  // namespace Tovek
