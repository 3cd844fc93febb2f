#pragma once

#include "engine/core/World.h"
#include "engine/xr/SimulatedXRRuntime.h"
#include "engine/xr/XRSystem.h"

namespace engine::testing {

/// Scripts the simulated runtime of a world: a headset and two controllers, connected at the next frame.
struct XrRig {
    explicit XrRig(World& world) : sim(*world.GetSystem<XRSystem>().simulation()) {}

    void ConnectAll() {
        head = sim.Connect(
            {"Sim Headset", "Simworks", XRCharacteristics::HeadMounted | XRCharacteristics::TrackedDevice});
        left = sim.Connect({"Sim Controller - Left", "Simworks", Hand(XRCharacteristics::Left)});
        right = sim.Connect({"Sim Controller - Right", "Simworks", Hand(XRCharacteristics::Right)});
    }

    static XRCharacteristics Hand(XRCharacteristics side) {
        return XRCharacteristics::HeldInHand | XRCharacteristics::Controller |
               XRCharacteristics::TrackedDevice | side;
    }

    SimulatedXRRuntime& sim;
    XRDevice head;
    XRDevice left;
    XRDevice right;
};

}  // namespace engine::testing
