/*
 * Times a world step while simulated controller values keep changing. Set-up connects the devices
 * and enables actions bound to a cycle of eight control paths. Each pass then writes one feature
 * per controller, steps the world and reads the first action, which is bound to the left grip.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/xr/SimulatedXRRuntime.h"
#include "engine/xr/XRSystem.h"

namespace engine {
namespace {

// One frame with a headset, two controllers and a set of enabled actions on them and the keyboard.
void BM_InputFrame_HeadsetControllersActions(benchmark::State& state) {
    World world;
    SimulatedXRRuntime& sim = *world.GetSystem<XRSystem>().simulation();
    const auto hand =
        XRCharacteristics::HeldInHand | XRCharacteristics::Controller | XRCharacteristics::TrackedDevice;
    sim.Connect({"Headset", "Bench", XRCharacteristics::HeadMounted | XRCharacteristics::TrackedDevice});
    const XRDevice left = sim.Connect({"Left", "Bench", hand | XRCharacteristics::Left});
    const XRDevice right = sim.Connect({"Right", "Bench", hand | XRCharacteristics::Right});
    const char* paths[] = {
        "<XRController>{LeftHand}/{grip}",           "<XRController>{LeftHand}/{trigger}",
        "<XRController>{RightHand}/{grip}",          "<XRController>{RightHand}/{trigger}",
        "<XRController>{RightHand}/{primaryButton}", "<XRController>{LeftHand}/{primary2DAxis}",
        "<XRController>{RightHand}/triggerTouched",  "<Keyboard>/space"};
    std::vector<std::unique_ptr<InputAction>> actions;
    for (int64_t i = 0; i < state.range(0); ++i) {
        // The paths repeat after eight, so 64 actions put eight on each control.
        const char* path = paths[i % std::size(paths)];
        actions.push_back(std::make_unique<InputAction>(path, InputActionType::Value, path));
        actions.back()->Enable();
    }
    // One step before the loop keeps first-frame work out of the timing.
    world.Step(0.02f);
    float grip = 0.0f;
    float checksum = 0.0f;
    for (auto _ : state) {
        // Steps of 0.125 are exact in binary, so grip reaches exactly 1 and then returns to 0.
        // Both features thus change on every frame.
        grip = grip >= 1.0f ? 0.0f : grip + 0.125f;
        sim.SetFeature(left, CommonUsages::grip, grip);
        sim.SetFeature(right, CommonUsages::trigger, 1.0f - grip);
        world.Step(0.02f);
        checksum += actions[0]->ReadValue<float>();
    }
    state.counters["checksum"] = checksum;
}
BENCHMARK(BM_InputFrame_HeadsetControllersActions)->Arg(8)->Arg(64);

}  // namespace
}  // namespace engine
