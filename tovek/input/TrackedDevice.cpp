/*
 * Keeps a transform on the pose of one tracked device. Update first tries to acquire a device
 * handle and then writes the pose; the physics step and the before-render callback only write it.
 * The handle serves as a gate, since the pose itself is read from the input bridge by kind on each
 * write.
 */
#include "tovek/input/TrackedDevice.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/xr/Application.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

void TrackedDevice::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("Device", Device);
}

// The event is static and outlives this component, and the callback captures this, so each
// subscription made here has to be paired with the unsubscribe in OnDisable.
void TrackedDevice::OnEnable() {
    beforeRenderToken = engine::Application::onBeforeRender.Subscribe(this, [this] { OnBeforeRender(); });
}

void TrackedDevice::OnDisable() {
    engine::Application::onBeforeRender.Unsubscribe(beforeRenderToken);
    beforeRenderToken = 0;
}

void TrackedDevice::Update() {
    // Acquiring comes first so that a device found in this frame also moves the object in this
    // frame.
    RefreshDeviceStatus();
    UpdateDevice();
}

void TrackedDevice::FixedUpdate() {
    UpdateDevice();
}

void TrackedDevice::OnBeforeRender() {
    UpdateDevice();
}

void TrackedDevice::RefreshDeviceStatus() {
    // A valid handle is kept; once it turns invalid, the next Update asks the bridge again, which
    // lets a reconnected device resume.
    if (device.isValid()) {
        return;
    }
    InputBridge* bridge = InputBridge::Instance();
    if (bridge == nullptr) {
        return;
    }
    switch (Device) {
        case TrackedDeviceKind::HMD:
            device = bridge->GetHMD();
            break;
        case TrackedDeviceKind::LeftController:
            device = bridge->GetLeftController();
            break;
        case TrackedDeviceKind::RightController:
            device = bridge->GetRightController();
            break;
    }
}

void TrackedDevice::UpdateDevice() {
    // Without a valid device the transform keeps its last pose instead of jumping to the zero
    // pose.
    if (!device.isValid()) {
        return;
    }
    InputBridge* bridge = InputBridge::Instance();
    if (bridge == nullptr) {
        return;
    }
    // The bridge's reads turn unreadable or non-finite values into zero and identity.
    switch (Device) {
        case TrackedDeviceKind::HMD:
            transform()->SetLocalPositionAndRotation(bridge->GetHMDLocalPosition(),
                                                     bridge->GetHMDLocalRotation());
            break;
        case TrackedDeviceKind::LeftController:
            transform()->SetLocalPositionAndRotation(
                bridge->GetControllerLocalPosition(ControllerHand::Left),
                bridge->GetControllerLocalRotation(ControllerHand::Left));
            break;
        case TrackedDeviceKind::RightController:
            transform()->SetLocalPositionAndRotation(
                bridge->GetControllerLocalPosition(ControllerHand::Right),
                bridge->GetControllerLocalRotation(ControllerHand::Right));
            break;
    }
}

}  // namespace Tovek
