/*
 * Times the input layer's per-frame work against a simulated XR runtime, calling Update and
 * UpdateDevice directly so that the rest of the world step stays out of the measurement.
 * ConnectedRig supplies the devices and their readings, and two world steps run before each timed
 * loop. The readings stay constant, so the loop measures steady polling.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/xr/SimulatedXRRuntime.h"
#include "engine/xr/XRDevice.h"
#include "engine/xr/XRSystem.h"
#include "tovek/input/InputBridge.h"
#include "tovek/input/TrackedDevice.h"

namespace Tovek {
namespace {

using engine::XRCharacteristics;

// Holds a reference into the world's XR system, so the world must outlive the rig, and that system
// must have a simulation to refer to.
struct ConnectedRig {
    explicit ConnectedRig(engine::World& world) : sim(*world.GetSystem<engine::XRSystem>().simulation()) {
        const auto hand = [](XRCharacteristics side) {
            return XRCharacteristics::HeldInHand | XRCharacteristics::Controller |
                   XRCharacteristics::TrackedDevice | side;
        };
        // The headset's handle is dropped, as neither benchmark sets its features or pose later.
        sim.Connect(
            {"Bench Headset", "Bench", XRCharacteristics::HeadMounted | XRCharacteristics::TrackedDevice});
        left = sim.Connect({"Bench Left", "Bench", hand(XRCharacteristics::Left)});
        right = sim.Connect({"Bench Right", "Bench", hand(XRCharacteristics::Right)});
        // A running subsystem takes the tracking origin, so the start-up logs nothing.
        sim.AddInputSubsystem({});
        sim.SetFeature(left, engine::CommonUsages::trigger, 0.4f);
        sim.SetFeature(right, engine::CommonUsages::grip, 0.8f);
        sim.SetFeature(right, engine::CommonUsages::primary2DAxis, engine::Vector2(0.3f, -0.6f));
    }
    engine::SimulatedXRRuntime& sim;
    engine::XRDevice left;
    engine::XRDevice right;
};

// One XR poll of the headset and both controllers: device lookups, ~30 feature reads, edges.
void BM_InputBridge_Update(benchmark::State& state) {
    engine::World world;
    ConnectedRig rig(world);
    InputBridge* bridge = InputBridge::Instance();
    bridge->CheckFixedDeltaTime = false;
    world.Step(0.02f);
    world.Step(0.02f);
    for (auto _ : state) {
        bridge->Update();
    }
    // The readings behind this are 0.8, 0.4 and -0.6, which sum to 0.6 if the bridge passes them
    // through unchanged.
    state.counters["checksum"] = bridge->RightGrip + bridge->LeftTrigger + bridge->RightThumbstickAxis.y;
}
BENCHMARK(BM_InputBridge_Update);

// One pose update of a tracked controller: a device lookup, two feature reads, a local pose write.
void BM_TrackedDevice_Update(benchmark::State& state) {
    engine::World world;
    ConnectedRig rig(world);
    InputBridge::Instance()->CheckFixedDeltaTime = false;
    auto* tracked = engine::GameObject::Create("Anchor")->AddComponent<TrackedDevice>();
    tracked->Device = TrackedDeviceKind::RightController;
    // Set before the world steps, so the controller has a pose from the first frame on.
    rig.sim.SetPose(rig.right, {0.2f, 1.1f, 0.3f}, engine::Quaternion::Euler(10, 20, 30));
    world.Step(0.02f);
    world.Step(0.02f);
    for (auto _ : state) {
        tracked->UpdateDevice();
    }
    state.counters["checksum"] = tracked->transform()->localPosition().y;
}
BENCHMARK(BM_TrackedDevice_Update);

}  // namespace
}  // namespace Tovek
