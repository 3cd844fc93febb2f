/*
 * Times one frame of teleport aiming against the bare cost of its ray casts. Both benchmarks build
 * an ArcRoom, whose constructor creates the scene and steps the world twice before any timing
 * starts. The first then calls LateUpdate directly, so neither physics nor other components are in
 * the figure. The second works out the arc's points and directions beforehand and times just the
 * Raycast calls. Comparing the two gives what the aiming code adds on top of its rays.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/xr/SimulatedXRRuntime.h"
#include "engine/xr/XRDevice.h"
#include "engine/xr/XRSystem.h"
#include "tovek/input/InputBridge.h"
#include "tovek/player/PlayerTeleport.h"
#include "tovek/player/TovekPlayerController.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

// A floor with 100 half-metre crates on a 1 m grid, a player aiming from 1.5 m high 45 degrees up
// over them, so the arc runs its full 999 one-centimetre segments without landing.
struct ArcRoom {
    ArcRoom() {
        auto box = [](Vector3 position, Vector3 size) {
            GameObject* object = GameObject::Create("Box");
            object->transform()->SetPosition(position);
            object->AddComponent<engine::BoxCollider>()->size = size;
        };
        // The slab is 1 m thick and centred at y = -0.5, which puts the walking surface at y = 0.
        box({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        for (int i = 0; i < 100; ++i) {
            // Integer division picks the row: crate 23 gets x = 3 - 4.5 = -1.5 and z = 2 + 1 = 3.
            // A centre height of 0.25 rests a half-metre crate exactly on the floor.
            box({static_cast<float>(i % 10) - 4.5f, 0.25f, static_cast<float>(i / 10) + 1.0f},
                {0.5f, 0.5f, 0.5f});
        }
        auto& sim = *world->GetSystem<engine::XRSystem>().simulation();
        const auto hand = engine::XRCharacteristics::HeldInHand | engine::XRCharacteristics::Controller |
                          engine::XRCharacteristics::TrackedDevice | engine::XRCharacteristics::Left;
        const engine::XRDevice left = sim.Connect({"Sim Controller - Left", "Simworks", hand});
        // The stick is pushed fully forward and left there, so each later frame still finds the
        // aim input held.
        sim.SetFeature(left, engine::CommonUsages::primary2DAxis, engine::Vector2(0.0f, 1.0f));
        GameObject::Create("InputBridge")->AddComponent<InputBridge>()->CheckFixedDeltaTime = false;

        GameObject* player = GameObject::Create("Player");
        player->transform()->SetPosition({0.0f, 1.001f, -1.0f});
        auto* controller = player->AddComponent<engine::CharacterController>();
        controller->radius = 0.1f;
        controller->height = 1.5f;
        aim = GameObject::Create("Aim")->transform();
        aim->SetPositionAndRotation({0.0f, 1.5f, -1.0f}, engine::Quaternion::Euler(-45.0f, 0.0f, 0.0f));
        marker = GameObject::Create("Marker");
        // The landing point must be parented before the teleport is set up, because GetChild(0)
        // below looks it up under the marker.
        GameObject::Create("Landing")->transform()->SetParent(marker->transform(), false);
        teleport = player->AddComponent<PlayerTeleport>();
        teleport->TeleportBeginTransform = aim;
        teleport->TeleportDestination = marker->transform()->GetChild(0);
        teleport->TeleportMarker = marker;
        teleport->TeleportLine = GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
        // Mask 1 selects layer 0. The bare rays pass the same mask, which keeps the two benchmarks
        // testing against the same colliders.
        teleport->CollisionLayers = 1;
        teleport->ValidLayers = 1;
        // The bridge reads the stick; the teleport's own late update then aims each frame.
        world->Step(0.02f);
        world->Step(0.02f);
    }

    // Built by its initialiser before the constructor body runs, which already needs it to reach
    // the XR system. The raw pointers below are not owned by the room and must not be used after
    // it is gone.
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::Transform* aim = nullptr;
    GameObject* marker = nullptr;
    PlayerTeleport* teleport = nullptr;
};

// One frame's aim: the key check, the line and marker update and the whole arc.
void BM_TeleportArc_AimFrame(benchmark::State& state) {
    ArcRoom room;
    for (auto _ : state) {
        room.teleport->LateUpdate();
    }
    // Read once after the loop, so both counters describe the last aimed frame. They let a reader
    // confirm that the arc still had its full length.
    state.counters["segments"] = static_cast<double>(room.teleport->arcPointCount());
    state.counters["valid"] = room.teleport->validTeleportAim() ? 1.0 : 0.0;
}
BENCHMARK(BM_TeleportArc_AimFrame);

// Baseline: the same 999 one-centimetre rays along the same arc, cast directly.
void BM_TeleportArc_BareRays(benchmark::State& state) {
    ArcRoom room;
    const Vector3 gravity = engine::Physics::gravity();
    std::vector<Vector3> points(1000);
    std::vector<Vector3> directions(999);
    points[0] = room.aim->position();
    // With a fixed step of 0.02 s this gives 500 * 0.02 = 10 m/s along the aim.
    Vector3 velocity = room.aim->forward() * 500.0f * engine::Time::fixedDeltaTime();
    for (int i = 0; i < 999; ++i) {
        // The time slice shrinks as speed grows, so each segment stays about 1 cm long: at 10 m/s
        // it is 1 ms.
        const float dt = 0.01f / velocity.magnitude();
        velocity += gravity * dt;
        directions[i] = velocity;
        points[i + 1] = points[i] + velocity * dt;
    }
    engine::RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 999; ++i) {
            // The loop does not stop at a hit, so each iteration casts 999 rays. The sum runs over
            // the whole benchmark, not per frame.
            hits += engine::Physics::Raycast(points[i], directions[i], hit, 0.01f, 1) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_TeleportArc_BareRays);

}  // namespace
}  // namespace Tovek
