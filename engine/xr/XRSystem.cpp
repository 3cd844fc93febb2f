/*
 * Keeps one XR runtime in place for a world and passes the frame's two hooks on to it. A simulated
 * runtime is set up at construction, so the hooks can use the provider without a null check. What
 * the runtime reports while advancing is raised as device events in the order it was listed.
 */
#include "engine/xr/XRSystem.h"

#include "engine/core/World.h"
#include "engine/xr/Application.h"
#include "engine/xr/SimulatedXRRuntime.h"

namespace engine {

XRSystem::XRSystem(World& world) : world_(world) {
    SetProvider(nullptr);
}

XRSystem::~XRSystem() = default;

void XRSystem::SetProvider(std::unique_ptr<XRProvider> provider) {
    if (provider == nullptr) {
        auto simulated = std::make_unique<SimulatedXRRuntime>();
        // The borrowed pointer is taken before the move empties the local one; it stays valid only
        // while provider_ owns the simulation.
        simulation_ = simulated.get();
        provider_ = std::move(simulated);
    } else {
        simulation_ = nullptr;
        provider_ = std::move(provider);
    }
}

void XRSystem::BeginFrame() {
    // Emptied first, so nothing from the last frame is raised again.
    notifications_.clear();
    provider_->Advance(world_.time().realtimeSinceStartup, notifications_);
    for (const XRDeviceNotification& notification : notifications_) {
        const XRDevice device(notification.device);
        switch (notification.kind) {
            case XRDeviceNotification::Kind::Connected:
                XRDevices::deviceConnected.Raise(device);
                break;
            case XRDeviceNotification::Kind::Disconnected:
                XRDevices::deviceDisconnected.Raise(device);
                break;
            case XRDeviceNotification::Kind::ConfigChanged:
                XRDevices::deviceConfigChanged.Raise(device);
                break;
        }
    }
}

void XRSystem::BeforeRender() {
    provider_->BeforeRender();
    Application::onBeforeRender.Raise();
}

XRProvider* CurrentXRProvider() {
    World* world = World::Current();
    return world != nullptr ? &world->GetSystem<XRSystem>().provider() : nullptr;
}

}  // namespace engine
