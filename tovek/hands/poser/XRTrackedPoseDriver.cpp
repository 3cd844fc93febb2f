/*
 * Finds the XR device selected by Device and writes its pose to the local transform. Update looks
 * the device up while none is valid, and ApplyPose then runs from Update, FixedUpdate and the
 * before-render event.
 */
#include "tovek/hands/poser/XRTrackedPoseDriver.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/xr/Application.h"

namespace Tovek {

using engine::XRCharacteristics;

void XRTrackedPoseDriver::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("Device", Device);
}

void XRTrackedPoseDriver::OnEnable() {
    beforeRenderToken = engine::Application::onBeforeRender.Subscribe(this, [this] { ApplyPose(); });
}

void XRTrackedPoseDriver::OnDisable() {
    engine::Application::onBeforeRender.Unsubscribe(beforeRenderToken);
    beforeRenderToken = 0;
}

// Only this method searches for a device, so after a loss the other callers of ApplyPose do
// nothing until the next Update finds one.
void XRTrackedPoseDriver::Update() {
    if (!device.isValid()) {
        AcquireDevice();
    }
    ApplyPose();
}

void XRTrackedPoseDriver::FixedUpdate() {
    ApplyPose();
}

void XRTrackedPoseDriver::AcquireDevice() {
    XRCharacteristics wanted = XRCharacteristics::HeadMounted;
    if (Device == TrackableXRDevice::LeftController) {
        wanted = XRCharacteristics::HeldInHand | XRCharacteristics::Controller | XRCharacteristics::Left;
    } else if (Device == TrackableXRDevice::RightController) {
        wanted = XRCharacteristics::HeldInHand | XRCharacteristics::Controller | XRCharacteristics::Right;
    }
    engine::XRDevices::GetDevicesWithCharacteristics(wanted, devices);
    // With several matches the first wins. With none, a default device is stored and the next
    // Update checks validity again.
    device = devices.empty() ? engine::XRDevice() : devices.front();
}

void XRTrackedPoseDriver::ApplyPose() {
    engine::Vector3 position;
    engine::Quaternion rotation;
    // Both readings must succeed before anything is written, so the transform never gets a new
    // position with an old rotation.
    if (!device.isValid() || !device.TryGetFeatureValue(engine::CommonUsages::devicePosition, position) ||
        !device.TryGetFeatureValue(engine::CommonUsages::deviceRotation, rotation)) {
        return;
    }
    // A broken reading keeps the last good pose.
    if (!position.IsFinite() || !rotation.IsFinite() ||
        engine::Quaternion::Dot(rotation, rotation) < 1e-12f) {
        // The squared length limit 1e-12 means a quaternion shorter than 1e-6, which has no usable
        // direction to normalise. The flag is never reset, so each component warns once.
        if (!warnedNonFinite) {
            warnedNonFinite = true;
            engine::Debug::LogWarning(
                "XRTrackedPoseDriver on " + gameObject()->name() +
                    ": the device reported a pose that is not a pose; the last one is kept.",
                this);
        }
        return;
    }
    transform()->SetLocalPositionAndRotation(position, rotation.normalized());
}

}  // namespace Tovek
