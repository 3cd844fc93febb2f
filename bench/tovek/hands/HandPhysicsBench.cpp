#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"
#include "tovek/hands/HandPhysics.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

// A controller with its grabber and a hand body with a palm; with `physical` the body is a
// physical hand chasing the controller, else a plain body the benchmark pushes itself.
struct Hand {
    GameObject* controller = nullptr;
    engine::Rigidbody* body = nullptr;
};

Hand MakeHand(ControllerHand side, float x, bool physical) {
    Hand hand;
    hand.controller = GameObject::Create("Controller");
    hand.controller->transform()->SetPosition({x, 1.0f, 0.0f});
    hand.controller->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* trigger = hand.controller->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.1f;
    hand.controller->AddComponent<GrabbablesInTrigger>();
    auto* grabber = hand.controller->AddComponent<Grabber>();
    grabber->HandSide = side;

    GameObject* body = GameObject::Create("PhysicalHand");
    body->transform()->SetParent(hand.controller->transform(), false);
    hand.body = body->AddComponent<engine::Rigidbody>();
    hand.body->useGravity = false;
    GameObject* palm = GameObject::Create("Palm");
    palm->transform()->SetParent(body->transform(), false);
    palm->AddComponent<engine::BoxCollider>()->size = {0.08f, 0.03f, 0.1f};
    if (physical) {
        body->AddComponent<HandPhysics>()->ThisGrabber = grabber;
    } else {
        body->transform()->SetParent(nullptr);
    }
    return hand;
}

// Both controllers sway into and out of a wall, one physics step per frame.
void RunSteps(benchmark::State& state, bool physical) {
    engine::World world;
    InputBridge::Instance()->CheckFixedDeltaTime = false;
    engine::Time::SetFixedDeltaTime(0.02f);
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0.0f, 1.0f, 0.45f});
    wall->AddComponent<engine::BoxCollider>()->size = {2.0f, 2.0f, 0.3f};
    Hand hands[] = {MakeHand(ControllerHand::Left, -0.2f, physical),
                    MakeHand(ControllerHand::Right, 0.2f, physical)};
    world.Step(0.02f);
    int frame = 0;
    for (auto _ : state) {
        const float z = 0.4f * std::sin(static_cast<float>(frame++) * 0.05f) + 0.3f;
        for (Hand& hand : hands) {
            Vector3 position = hand.controller->transform()->position();
            position.z = z;
            hand.controller->transform()->SetPosition(position);
            if (!physical) {
                // What the chase would ask of the body, without the component.
                hand.body->SetVelocity((position - hand.body->position()) * 30.0f);
            }
        }
        world.Step(0.02f);
    }
}

void BM_PhysicsStep_TwoPhysicalHands(benchmark::State& state) {
    RunSteps(state, true);
}
BENCHMARK(BM_PhysicsStep_TwoPhysicalHands);

// The same world with the two bodies pushed by the benchmark: the baseline of the ratio.
void BM_PhysicsStep_TwoPlainBodies(benchmark::State& state) {
    RunSteps(state, false);
}
BENCHMARK(BM_PhysicsStep_TwoPlainBodies);

}  // namespace
}  // namespace Tovek
