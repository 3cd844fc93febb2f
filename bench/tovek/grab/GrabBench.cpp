#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/GrabHands.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

Grabber* MakeHand(ControllerHand side, const Vector3& position) {
    return testing::MakeGrabHand("Hand", side, position, 0.3f);
}

// Items out of reach are static (no body), spread 2 m apart so nothing overlaps: what a hand's
// frame costs must not depend on them.
void MakeItem(const Vector3& position, bool dynamic, bool grabbable = true) {
    GameObject* item = GameObject::Create("Item");
    item->transform()->SetPosition(position);
    item->AddComponent<engine::BoxCollider>()->size = {0.05f, 0.05f, 0.05f};
    if (dynamic) {
        item->AddComponent<engine::Rigidbody>()->useGravity = false;
    }
    if (grabbable) {
        item->AddComponent<Grabbable>();
    }
}

void RunFrames(benchmark::State& state, bool farAreGrabbable) {
    engine::World world;
    InputBridge::Instance()->CheckFixedDeltaTime = false;
    MakeHand(ControllerHand::Left, {-0.2f, 1, 0});
    MakeHand(ControllerHand::Right, {0.2f, 1, 0});
    // Ten items within reach, five per hand.
    for (int i = 0; i < 5; ++i) {
        MakeItem({-0.2f, 1, 0.04f * static_cast<float>(i)}, true);
        MakeItem({0.2f, 1, 0.04f * static_cast<float>(i)}, true);
    }
    const int far = static_cast<int>(state.range(0));
    for (int i = 0; i < far; ++i) {
        MakeItem({static_cast<float>(i % 100) * 2.0f, 10.0f, 10.0f + static_cast<float>(i / 100) * 2.0f},
                 false, farAreGrabbable);
    }
    for (int i = 0; i < 5; ++i) {
        world.Step(0.02f);
    }
    for (auto _ : state) {
        world.Step(0.02f);
    }
}
void BM_GrabFrame_FarItems(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_GrabFrame_FarItems)->Arg(100)->Arg(1000)->Arg(10000);

// The same scene with the far objects as plain colliders: the host's own share of the frame.
void BM_GrabFrame_FarPlainColliders(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_GrabFrame_FarPlainColliders)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace Tovek

namespace Tovek {
namespace {

using testing::cHoldStep;

// One frame (one physics step) with both hands holding one two-handed item, by hold mode; the hands
// sway so every follow has work to do, at the hold rate.

void BM_HoldStep_TwoHands(benchmark::State& state) {
    engine::World world;
    InputBridge::Instance()->CheckFixedDeltaTime = false;
    engine::Time::SetFixedDeltaTime(cHoldStep);
    Grabber* left = MakeHand(ControllerHand::Left, {-0.1f, 1, 0});
    Grabber* right = MakeHand(ControllerHand::Right, {0.1f, 1, 0});
    GameObject* object = GameObject::Create("Held");
    object->transform()->SetPosition({0, 1, 0.05f});
    object->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.05f, 0.05f};
    object->AddComponent<engine::Rigidbody>();
    auto* item = object->AddComponent<Grabbable>();
    item->GrabPhysics = static_cast<GrabPhysics>(state.range(0));
    item->SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
    world.Step(cHoldStep);
    right->GrabGrabbable(item);
    left->GrabGrabbable(item);
    // The hands would let go at zero grip; forcing the grab branch keeps them on.
    left->ForceGrab = right->ForceGrab = true;
    float phase = 0.0f;
    for (auto _ : state) {
        phase += 0.05f;
        const float sway = 0.05f * std::sin(phase);
        left->transform()->SetPosition({-0.1f + sway, 1, 0});
        right->transform()->SetPosition({0.1f + sway, 1, 0});
        world.Step(cHoldStep);
    }
    state.counters["held"] = item->BeingHeldWithTwoHands() ? 1.0 : 0.0;
    state.counters["x"] = object->transform()->position().x;
}
BENCHMARK(BM_HoldStep_TwoHands)
    ->ArgName("mode")
    ->Arg(static_cast<int>(GrabPhysics::PhysicsJoint))
    ->Arg(static_cast<int>(GrabPhysics::Kinematic))
    ->Arg(static_cast<int>(GrabPhysics::FixedJoint))
    ->Arg(static_cast<int>(GrabPhysics::Velocity));

}  // namespace
}  // namespace Tovek
