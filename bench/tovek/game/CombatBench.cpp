/*
 * Times whole frames in which a player holds a charge in both hands while a varying number of
 * enemies stands in the scene. Set-up builds the tracking space, an inactive projectile template,
 * the attack manager and the enemies, and holds trigger and grip down on both simulated
 * controllers. Nothing is written to the input afterwards, so the timed loop is just the world
 * step. Runs with 0 and 1000 enemies show what their presence adds.
 */
#include <benchmark/benchmark.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/xr/SimulatedXRRuntime.h"
#include "engine/xr/XRSystem.h"
#include "tovek/game/SimpleEnemy.h"
#include "tovek/game/SpecialAttackProjectile.h"
#include "tovek/game/VRSpecialAttackManager.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

// Both hands charging without end in front of the head, with `range(0)` idle enemies in the scene.
void BM_SpecialAttacks_ChargingFrame(benchmark::State& state) {
    engine::World world;
    // The tag is defined before any enemy is given it. Tags outlive the world, which is why they
    // are reset at the end.
    engine::Tags::Define("Enemy");
    engine::SimulatedXRRuntime& sim = *world.GetSystem<engine::XRSystem>().simulation();
    world.GetSystem<engine::PhysicsWorld>();
    const engine::XRDevice left = sim.Connect({"Left", "Tovek", engine::cLeftControllerCharacteristics});
    const engine::XRDevice right = sim.Connect({"Right", "Tovek", engine::cRightControllerCharacteristics});

    engine::Transform* space = GameObject::Create("TrackingSpace")->transform();
    engine::Transform* head = GameObject::Create("CenterEyeAnchor")->transform();
    head->SetParent(space, false);
    head->SetLocalPosition({0, 1.6f, 0});
    GameObject* templates = GameObject::Create("Templates");
    // With its parent inactive, the orb is inactive in the hierarchy too, so the template itself
    // takes no part in the scene.
    templates->SetActive(false);
    GameObject* orb = GameObject::Create("Orb");
    orb->transform()->SetParent(templates->transform(), false);
    orb->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    orb->AddComponent<engine::Rigidbody>()->useGravity = false;
    orb->AddComponent<engine::AudioSource>()->playOnAwake = false;
    orb->AddComponent<SpecialAttackProjectile>();

    auto* manager = GameObject::Create("Attacks")->AddComponent<VRSpecialAttackManager>();
    manager->headset = head;
    // A charge time of a billion seconds cannot run out during the benchmark, so each frame finds
    // the hands still charging.
    manager->chargeTime = 1e9f;
    for (engine::XRDevice device : {left, right}) {
        const bool isLeft = device == left;
        engine::Transform* anchor =
            GameObject::Create(isLeft ? "LeftControllerAnchor" : "RightControllerAnchor")->transform();
        anchor->SetParent(space, false);
        // The hands are 0.2 above the head and 0.5 in front of it, 0.3 to either side. The same
        // vector goes to the anchor and to the simulated device, so that both describe one pose.
        const Vector3 hand{isLeft ? -0.3f : 0.3f, 1.8f, 0.5f};
        anchor->SetLocalPosition(hand);
        (isLeft ? manager->leftControllerAnchor : manager->rightControllerAnchor) = anchor;
        sim.SetPose(device, hand, engine::Quaternion::identity);
        sim.SetFeature(device, engine::CommonUsages::trigger, 1.0f);
        sim.SetFeature(device, engine::CommonUsages::grip, 1.0f);
    }
    manager->attackPrefabs.push_back({SpecialAttackType::Special1, orb, engine::Color::white, 10.0f});
    manager->attackPrefabs.push_back({SpecialAttackType::Special2, orb, engine::Color::white, 10.0f});

    for (int64_t i = 0; i < state.range(0); ++i) {
        GameObject* enemy = GameObject::Create("Enemy");
        enemy->SetTag("Enemy");
        // Fills rows of 100 at a spacing of 2, starting 30 away: enemy 250 stands at x = 100, z =
        // 34.
        enemy->transform()->SetPosition(
            {static_cast<float>(i % 100) * 2.0f, 0, 30.0f + static_cast<float>(i / 100) * 2.0f});
        enemy->AddComponent<engine::BoxCollider>();
        enemy->AddComponent<SimpleEnemy>();
    }
    // Gives new objects their first frame before timing starts.
    world.Step(1.0f / 64.0f);
    for (auto _ : state) {
        world.Step(1.0f / 64.0f);
    }
    // Read while the manager still exists. A value above zero shows that the right hand was
    // charging during the run.
    state.counters["chargeTimer"] = manager->rightHand().chargeTimer;
    world.Quit();
    engine::Tags::Reset();
}
BENCHMARK(BM_SpecialAttacks_ChargingFrame)->Arg(0)->Arg(1000);

}  // namespace
}  // namespace Tovek
