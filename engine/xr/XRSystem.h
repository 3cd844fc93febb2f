#pragma once

#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/xr/XRProvider.h"

namespace engine {

class SimulatedXRRuntime;

/// The XR layer's hook into the frame. At the start of the frame, before the fixed steps, the
/// runtime advances to this frame's device state and the device notifications are raised, so a
/// pose set before World::Step is what FixedUpdate sees. Before rendering the runtime gives its
/// last pose update and Application::onBeforeRender is raised.
class XRSystem final : public WorldSystem {
public:
    explicit XRSystem(World& world);
    ~XRSystem() override;

    XRProvider& provider() { return *provider_; }
    const XRProvider& provider() const { return *provider_; }
    /// The simulated runtime; null once another runtime is plugged in.
    SimulatedXRRuntime* simulation() { return simulation_; }
    /// Plugs in another runtime (a headset); null restores a fresh simulated one.
    void SetProvider(std::unique_ptr<XRProvider> provider);

    /// Per-world application state that Application reads and the desktop input writes.
    bool applicationFocused = true;
    bool applicationIsEditor = false;

    void BeginFrame() override;
    void BeforeRender() override;

private:
    World& world_;
    std::unique_ptr<XRProvider> provider_;
    SimulatedXRRuntime* simulation_ = nullptr;
    std::vector<XRDeviceNotification> notifications_;
};

/// The current world's runtime, made on first use; null when no world is current.
XRProvider* CurrentXRProvider();

}  // namespace engine
