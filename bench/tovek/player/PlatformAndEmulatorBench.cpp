/*
 * Compares whole frames of two player features with their baselines: riding a moving platform
 * against standing on a still one, and walking with the desktop emulator against walking by the
 * stick action alone. One flag on each frame function switches the feature, so both runs of a pair
 * share the rest of the scene. The scene is built and stepped once before timing, and the desktop
 * input is simulated by the benchmark itself. The player's final position is reported as a
 * checksum.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/input/InputBridge.h"
#include "tovek/player/MoveToWaypoint.h"
#include "tovek/player/MovingPlatform.h"
#include "tovek/player/PlayerMovingPlatformSupport.h"
#include "tovek/player/SmoothLocomotion.h"
#include "tovek/player/TovekPlayerController.h"
#include "tovek/player/VREmulator.h"
#include "tovek/player/Waypoint.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float cFrame = 1.0f / 72.0f;

// The position is the box's centre and the size goes to the collider, leaving the transform's
// scale alone. Returns the object so that callers can add components or set its layer.
GameObject* Box(const char* name, Vector3 position, Vector3 size) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    object->AddComponent<engine::BoxCollider>()->size = size;
    return object;
}

// A character-controller player standing on a 2 m platform; with `moving`, the platform loops a
// square of waypoints and carries the player, else it stands still (the baseline).
void PlatformFrame(benchmark::State& state, bool moving) {
    auto world = std::make_unique<engine::World>();
    engine::Time::SetFixedDeltaTime(cFrame);
    // Layer 8 is outside the mask 1 << 0 given to the platform support below, which holds layer 0
    // alone, so the floor is not among its grounded layers.
    Box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f})->SetLayer(8);
    GameObject* platform = Box("Platform", Vector3::zero, {2.0f, 0.1f, 2.0f});
    platform->AddComponent<engine::Rigidbody>()->isKinematic = true;
    platform->AddComponent<MovingPlatform>()->MovementMethod = MovingPlatformMethod::PositionDifference;
    if (moving) {
        Waypoint* corners[4];
        const Vector3 at[4] = {{0, 0, 0}, {3, 0, 0}, {3, 0, 3}, {0, 0, 3}};
        for (int i = 0; i < 4; ++i) {
            GameObject* point = GameObject::Create("Waypoint");
            point->transform()->SetPosition(at[i]);
            corners[i] = point->AddComponent<Waypoint>();
        }
        // A second pass, since a waypoint can only point to one that already exists; the modulo
        // closes the ring, sending corner 3 back to corner 0.
        for (int i = 0; i < 4; ++i) {
            corners[i]->Destination = corners[(i + 1) % 4];
        }
        auto* mover = platform->AddComponent<MoveToWaypoint>();
        mover->Destination = corners[1];
    }
    GameObject* player = GameObject::Create("Player");
    // The platform's top is at 0.05 and the capsule's half height is 0.5, so 0.551 leaves the feet
    // 1 mm above it, equal to the skin width.
    player->transform()->SetPosition({0.0f, 0.551f, 0.0f});
    auto* controller = player->AddComponent<engine::CharacterController>();
    controller->center = Vector3::zero;
    controller->height = 1.0f;
    controller->radius = 0.2f;
    controller->skinWidth = 0.001f;
    player->AddComponent<SmoothLocomotion>();
    player->AddComponent<PlayerMovingPlatformSupport>()->GroundedLayers = 1 << 0;
    world->Step(cFrame);

    for (auto _ : state) {
        world->Step(cFrame);
    }
    const Vector3 end = player->transform()->position();
    state.counters["checksum"] = end.x + end.z * 10.0f;
}
void BM_PlatformStandingStill_Frame(benchmark::State& state) {
    PlatformFrame(state, false);
}
void BM_PlatformRiding_Frame(benchmark::State& state) {
    PlatformFrame(state, true);
}
BENCHMARK(BM_PlatformStandingStill_Frame);
BENCHMARK(BM_PlatformRiding_Frame);

// A rig without a headset walking forward on its stick action; with `emulated`, the emulator also
// places the controllers, reads the look, lift and grip actions and overwrites the input layer.
void EmulatorFrame(benchmark::State& state, bool emulated) {
    auto world = std::make_unique<engine::World>();
    engine::Time::SetFixedDeltaTime(cFrame);
    auto* bridge = GameObject::Create("InputBridge")->AddComponent<InputBridge>();
    bridge->CheckFixedDeltaTime = false;
    // The benchmark library picks the number of frames, so the walk needs room: 400 m gives 200 m
    // of floor along each axis direction from the start.
    Box("Floor", {0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f});
    GameObject* player = GameObject::Create("Player");
    player->transform()->SetPosition({0.0f, 1.001f, 0.0f});
    auto* cameraRig = GameObject::Create("CameraRig")->transform();
    cameraRig->SetParent(player->transform(), false);
    auto* trackingSpace = GameObject::Create("TrackingSpace")->transform();
    trackingSpace->SetParent(cameraRig, false);
    auto* eye = GameObject::Create("CenterEyeAnchor")->transform();
    eye->SetParent(trackingSpace, false);
    for (const char* name : {"LeftControllerAnchor", "RightControllerAnchor"}) {
        GameObject::Create(name)->transform()->SetParent(trackingSpace, false);
    }
    auto* controller = player->AddComponent<engine::CharacterController>();
    controller->center = {0.0f, -0.25f, 0.0f};
    controller->height = 1.5f;
    controller->radius = 0.2f;
    auto* rig = player->AddComponent<TovekPlayerController>();
    rig->CameraRig = cameraRig;
    rig->TrackingSpace = trackingSpace;
    rig->CenterEyeAnchor = eye;
    auto* locomotion = player->AddComponent<SmoothLocomotion>();

    engine::InputActionAsset actions;
    auto& map = actions.AddActionMap("Emulator");
    // Only up and down are bound, so the stick value has no sideways part.
    map.AddAction("Move")
        .AddCompositeBinding("2DVector")
        .With("up", "<Keyboard>/w")
        .With("down", "<Keyboard>/s");
    map.AddAction("Lock", engine::InputActionType::Button).AddBinding("<Mouse>/rightButton");
    map.AddAction("Up", engine::InputActionType::Button).AddBinding("<Keyboard>/e");
    map.AddAction("Grip").AddBinding("<Keyboard>/g");
    map.AddAction("Trigger").AddBinding("<Keyboard>/t");
    // Made after the actions, as a reference names its action by a "map/action" path. These locals
    // own the references and stay alive through the timed loop; the components get raw pointers.
    auto move = engine::InputActionReference::Create(actions, "Emulator/Move");
    auto lock = engine::InputActionReference::Create(actions, "Emulator/Lock");
    auto up = engine::InputActionReference::Create(actions, "Emulator/Up");
    auto grip = engine::InputActionReference::Create(actions, "Emulator/Grip");
    auto trigger = engine::InputActionReference::Create(actions, "Emulator/Trigger");
    locomotion->MoveAction = move.get();
    actions.Enable();
    if (emulated) {
        // The component stays in the scene with its move action set, but its own per-frame work is
        // off while the emulator runs.
        locomotion->SetEnabled(false);
        auto* emulator = GameObject::Create("Emulator")->AddComponent<VREmulator>();
        emulator->EditorOnly = false;
        emulator->LockCameraAction = lock.get();
        emulator->PlayerUpAction = up.get();
        // Both hands share one grip and one trigger action, so one key serves left and right.
        emulator->RightGripAction = grip.get();
        emulator->RightTriggerAction = trigger.get();
        emulator->LeftGripAction = grip.get();
        emulator->LeftTriggerAction = trigger.get();
    }
    engine::DesktopInputState& desktop = world->GetSystem<engine::InputSystem>().desktop();
    // Set once and never released, so the input holds through every timed frame. Both runs get the
    // same key, button and mouse movement, so the baseline pays for the desktop input too.
    desktop.SetKey(engine::KeyCode::W, true);
    desktop.SetMouseButton(1, true);
    world->Step(cFrame);

    for (auto _ : state) {
        desktop.MoveMouse({1.0f, 0.0f});
        world->Step(cFrame);
    }
    state.counters["checksum"] = player->transform()->position().z;
}
void BM_StickWalkWithoutEmulator_Frame(benchmark::State& state) {
    EmulatorFrame(state, false);
}
void BM_EmulatorWalk_Frame(benchmark::State& state) {
    EmulatorFrame(state, true);
}
BENCHMARK(BM_StickWalkWithoutEmulator_Frame);
BENCHMARK(BM_EmulatorWalk_Frame);

}  // namespace
}  // namespace Tovek
