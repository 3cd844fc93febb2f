#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {
namespace {

// The first frame of a scene of many hands, 2 m apart, without a "TrackingSpace" object: every
// hand's start-up looks for objects by name, which must not cost more as the scene grows. The
// time per hand should stay the same from 2,000 to 20,000 hands.
void BM_GrabberStart_FirstFrame(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        InputBridge::Instance()->CheckFixedDeltaTime = false;
        for (int i = 0; i < hands; ++i) {
            engine::GameObject* hand = engine::GameObject::Create("Hand");
            hand->transform()->SetPosition(
                {static_cast<float>(i % 200) * 2.0f, 1.0f, static_cast<float>(i / 200) * 2.0f});
            hand->AddComponent<engine::Rigidbody>()->isKinematic = true;
            auto* trigger = hand->AddComponent<engine::SphereCollider>();
            trigger->isTrigger = true;
            trigger->radius = 0.3f;
            hand->AddComponent<GrabbablesInTrigger>();
            hand->AddComponent<Grabber>()->HandSide =
                i % 2 == 0 ? ControllerHand::Left : ControllerHand::Right;
        }
        state.ResumeTiming();
        world->Step(0.02f);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    // Seconds per hand, shown with its unit.
    state.counters["per hand"] =
        benchmark::Counter(static_cast<double>(hands),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GrabberStart_FirstFrame)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace Tovek
