/*
 * Times the character move on its own, calling MoveCharacter directly while the locomotion
 * component is disabled. The room and crates are plain box colliders built once; the player keeps
 * its position between iterations, so each move starts where the last one ended.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "tovek/player/SmoothLocomotion.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

// A walled room with `boxes` half-metre crates on a 1 m grid and the player among them; the central
// move walks a circle through them, sliding along whatever it meets.
void BM_MoveCharacter_CollideAndSlide(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    auto world = std::make_unique<engine::World>();
    // The smallest square grid that fits the crates, plus a 1 m margin: 100 boxes give side 10 and
    // half 6, with crate centres from -4.5 to 4.5.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(boxes))));
    const float half = static_cast<float>(side) * 0.5f + 1.0f;

    auto wall = [](Vector3 position, Vector3 size) {
        GameObject* object = GameObject::Create("Wall");
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->size = size;
    };
    wall({0.0f, -0.5f, 0.0f}, {2.0f * half, 1.0f, 2.0f * half});
    wall({half, 1.0f, 0.0f}, {0.2f, 2.0f, 2.0f * half});
    wall({-half, 1.0f, 0.0f}, {0.2f, 2.0f, 2.0f * half});
    wall({0.0f, 1.0f, half}, {2.0f * half, 2.0f, 0.2f});
    wall({0.0f, 1.0f, -half}, {2.0f * half, 2.0f, 0.2f});
    for (int i = 0; i < boxes; ++i) {
        const float x = static_cast<float>(i % side) - static_cast<float>(side) * 0.5f + 0.5f;
        const float z = static_cast<float>(i / side) - static_cast<float>(side) * 0.5f + 0.5f;
        wall({x, 0.25f, z}, {0.5f, 0.5f, 0.5f});
    }

    GameObject* player = GameObject::Create("Player");
    // The capsule's centre is at 1.001 - 0.25 = 0.751 and its half height is 0.75, so it starts 1
    // mm above the floor. With 100 boxes it stands in the 0.5 m gap between the crates at z = -0.5
    // and 0.5.
    player->transform()->SetPosition({0.5f, 1.001f, 0.0f});
    auto* controller = player->AddComponent<engine::CharacterController>();
    controller->skinWidth = 0.001f;
    controller->center = {0.0f, -0.25f, 0.0f};
    controller->radius = 0.1f;
    controller->height = 1.5f;
    auto* locomotion = player->AddComponent<SmoothLocomotion>();
    // Only the central move runs: no stick, no per-frame work.
    locomotion->SetEnabled(false);
    world->Step(0.02f);

    int i = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(i++) * 0.05f;
        // Turning 0.05 rad per 5 cm move makes an unobstructed circle of 1 m radius, about 126
        // moves a lap; the small downward part presses the player to the floor.
        locomotion->MoveCharacter(Vector3(std::cos(angle) * 0.05f, -0.01f, std::sin(angle) * 0.05f));
    }
    const Vector3 end = player->transform()->position();
    state.counters["checksum"] = end.x + end.y * 10.0f + end.z * 100.0f;
}
BENCHMARK(BM_MoveCharacter_CollideAndSlide)->Arg(100);

}  // namespace
}  // namespace Tovek
