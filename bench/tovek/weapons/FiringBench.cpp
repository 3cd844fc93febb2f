/*
 * Times a frame of a held automatic gun sweeping across a wall of boxes, with the trigger either
 * pulled or released. Input goes through a simulated right controller, so grip and trigger take
 * the same path as a device's. The scene is built first, then the gun is grabbed, the trigger set
 * and a second of frames run untimed. Shots are counted from there on, and the world is quit
 * explicitly at the end.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/xr/SimulatedXRRuntime.h"
#include "engine/xr/XRSystem.h"
#include "tovek/damage/BulletHole.h"
#include "tovek/damage/DamageTypes.h"
#include "tovek/damage/Damageable.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"
#include "tovek/weapons/RaycastWeapon.h"
#include "tovek/weapons/WeaponTypes.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

// A held automatic pistol before a wall of 100 damageable boxes (10 x 10, 1.1 m apart, 10 m away),
// sweeping across the wall. With range(0) = 1 the trigger is held and the gun fires every frame
// (fire interval 0): a ray, a bullet hole that lives half a second, a push, a hit, a muzzle flash;
// with 0 the same scene idles, the baseline.
void BM_RaycastWeapon_FiringAtWall(benchmark::State& state) {
    engine::World world;
    RegisterDamageTypes(engine::TypeRegistry::Global());
    RegisterWeaponTypes(engine::TypeRegistry::Global());
    engine::SimulatedXRRuntime& sim = *world.GetSystem<engine::XRSystem>().simulation();
    const engine::XRDevice right = sim.Connect({"Right", "Tovek", engine::cRightControllerCharacteristics});
    InputBridge::Instance()->CheckFixedDeltaTime = false;

    GameObject* hand = GameObject::Create("RightHand");
    hand->transform()->SetPosition({0, 1, 0});
    hand->AddComponent<engine::Rigidbody>()->isKinematic = true;
    hand->AddComponent<engine::SphereCollider>()->isTrigger = true;
    hand->AddComponent<GrabbablesInTrigger>();
    auto* grabber = hand->AddComponent<Grabber>();
    grabber->HandSide = ControllerHand::Right;

    GameObject* templates = GameObject::Create("Templates");
    // Keeps the bullet hole below it inactive, so the template does not start its own half-second
    // lifetime and remains available for copies.
    templates->SetActive(false);
    GameObject* hole = GameObject::Create("Hole");
    hole->transform()->SetParent(templates->transform(), false);
    hole->AddComponent<BulletHole>()->DestroyTime = 0.5f;

    GameObject* pistol = GameObject::Create("Pistol");
    // Inactive until the gun, muzzle, flash and grabbable are configured, so nothing starts half
    // set up.
    pistol->SetActive(false);
    pistol->transform()->SetPosition({0, 1, 0});
    pistol->AddComponent<engine::BoxCollider>()->size = {0.04f, 0.1f, 0.2f};
    pistol->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* gun = pistol->AddComponent<RaycastWeapon>();
    gun->FiringMethod = FiringType::Automatic;
    gun->FiringRate = 0.0f;
    // -1 sets each bit of the mask, so no layer is excluded.
    gun->ValidLayers = -1;
    gun->HitFXPrefab = hole;
    GameObject* muzzle = GameObject::Create("Muzzle");
    muzzle->transform()->SetParent(pistol->transform(), false);
    muzzle->transform()->SetLocalPosition({0, 0, 0.15f});
    gun->MuzzlePointTransform = muzzle->transform();
    GameObject* flash = GameObject::Create("Flash");
    flash->transform()->SetParent(pistol->transform(), false);
    gun->MuzzleFlashObject = flash;
    auto* item = pistol->AddComponent<Grabbable>();
    item->GrabPhysics = GrabPhysics::None;
    pistol->SetActive(true);

    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            GameObject* box = GameObject::Create("Box");
            // Centres the grid on the gun's line: columns run from x = -4.95 to 4.95, and rows
            // from y = -3.95 to 5.95 around the gun's height of 1.
            box->transform()->SetPosition({(static_cast<float>(column) - 4.5f) * 1.1f,
                                           1.0f + (static_cast<float>(row) - 4.5f) * 1.1f, 10.0f});
            box->AddComponent<engine::BoxCollider>();
            box->AddComponent<engine::Rigidbody>()->isKinematic = true;
            // So large that ordinary damage is lost in float rounding, so boxes do not die and the
            // wall stays the same throughout the run.
            box->AddComponent<Damageable>()->Health = 1e30f;
        }
    }

    sim.SetFeature(right, engine::CommonUsages::grip, 1.0f);
    // The grip is held for 40 frames, about 0.56 s, before the explicit grab.
    for (int i = 0; i < 40; ++i) {
        world.Step(1.0f / 72.0f);
    }
    grabber->GrabGrabbable(item);
    sim.SetFeature(right, engine::CommonUsages::trigger, state.range(0) != 0 ? 1.0f : 0.0f);
    // Past the holes' lifetime, so their number is steady.
    int frame = 0;
    auto step = [&] {
        // Runs from -22.5 to 22 degrees over 90 frames, then starts again. At 10 m the extremes
        // are about 4.1 m to the side, within the wall's width.
        const float yaw = static_cast<float>(frame % 90 - 45) * 0.5f;
        pistol->transform()->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
        world.Step(1.0f / 72.0f);
        ++frame;
    };
    // 72 frames are 1 s, twice a hole's lifetime, so holes are already expiring as fast as they
    // appear.
    for (int i = 0; i < 72; ++i) {
        step();
    }
    int shots = 0;
    // Added after the warm-up, so its shots are left out of the average.
    gun->onShootEvent.AddListener([&] { ++shots; });
    for (auto _ : state) {
        step();
    }
    // About 1 is expected with the trigger held and 0 without. The lower bound of 1 guards the
    // division against zero iterations.
    state.counters["shotsPerFrame"] =
        static_cast<double>(shots) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    world.Quit();
}
BENCHMARK(BM_RaycastWeapon_FiringAtWall)->Arg(0)->Arg(1);

}  // namespace
}  // namespace Tovek
