#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float cStep = 0.02f;
constexpr int cBoxes = 500;
constexpr int cRays = 10000;
constexpr int cOverlaps = 1000;

// Box i of the grid: 25 x 20 on a floor, 2 m apart, resting (y = 0.5) or high in the air.
btVector3 GridPoint(int i, float height) {
    return btVector3(static_cast<float>(i % 25) * 2.0f - 24.0f, height,
                     static_cast<float>(i / 25) * 2.0f - 19.0f);
}

struct HostScene {
    std::unique_ptr<World> world;
    std::vector<Rigidbody*> bodies;

    explicit HostScene(float height) {
        ProjectSettings::Reset();
        world = std::make_unique<World>();
        GameObject* floor = GameObject::Create("floor");
        floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>()->size = {100.0f, 1.0f, 100.0f};
        for (int i = 0; i < cBoxes; ++i) {
            GameObject* box = GameObject::Create("box");
            const btVector3 p = GridPoint(i, height);
            box->transform()->SetPosition({p.x(), p.y(), p.z()});
            box->AddComponent<BoxCollider>();
            bodies.push_back(box->AddComponent<Rigidbody>());
        }
        step();
    }
    void step() { world->GetSystem<PhysicsWorld>().PhysicsStep(cStep); }
};

struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(50.0f, 0.5f, 50.0f)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::unique_ptr<btCollisionObject> floor;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit BareScene(float height) {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        floor = std::make_unique<btCollisionObject>();
        floor->setCollisionShape(&floorShape);
        floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
        world.addCollisionObject(floor.get());
        btVector3 inertia;
        boxShape.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < cBoxes; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape, inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), GridPoint(i, height));
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setDamping(0.0f, 0.05f);
            world.addRigidBody(bodies.back().get());
        }
        step();
    }
    ~BareScene() {
        for (auto& body : bodies) {
            world.removeRigidBody(body.get());
        }
        world.removeCollisionObject(floor.get());
    }
    void step() { world.stepSimulation(cStep, 0); }
};

template <class F>
double Seconds(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the same work through the host and through bare Bullet each iteration; the host time is the
// measured time and host / bare is the "ratio" counter.
template <class Host, class Bare>
void Compare(benchmark::State& state, Host&& host, Bare&& bare) {
    double hostTotal = 0.0;
    double bareTotal = 0.0;
    for (auto _ : state) {
        const double h = Seconds(host);
        bareTotal += Seconds(bare);
        hostTotal += h;
        state.SetIterationTime(h);
    }
    state.counters["bare_us"] = benchmark::Counter(bareTotal * 1e6 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = bareTotal > 0.0 ? hostTotal / bareTotal : 0.0;
}

void BM_PhysicsStepAtRest(benchmark::State& state) {
    HostScene host(0.5f);
    BareScene bare(0.5f);
    // Let both settle so the step measures resting contacts.
    for (int i = 0; i < 50; ++i) {
        host.step();
        bare.step();
    }
    Compare(
        state, [&] { host.step(); }, [&] { bare.step(); });
}
BENCHMARK(BM_PhysicsStepAtRest)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepInMotion(benchmark::State& state) {
    HostScene host(200.0f);
    BareScene bare(200.0f);
    int steps = 0;
    Compare(
        state, [&] { host.step(); },
        [&] {
            bare.step();
            // Falling from 200 m takes over 6 s; lift both scenes back up well before landing.
            if (++steps % 200 == 0) {
                for (int i = 0; i < cBoxes; ++i) {
                    const btVector3 p = GridPoint(i, 200.0f);
                    host.bodies[i]->SetPosition({p.x(), p.y(), p.z()});
                    host.bodies[i]->SetVelocity({0.0f, 0.0f, 0.0f});
                    bare.bodies[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
                    bare.bodies[i]->setLinearVelocity(btVector3(0, 0, 0));
                }
            }
        });
}
BENCHMARK(BM_PhysicsStepInMotion)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Raycasts(benchmark::State& state) {
    HostScene host(0.5f);
    BareScene bare(0.5f);
    int hits = 0;
    Compare(
        state,
        [&] {
            RaycastHit hit;
            for (int i = 0; i < cRays; ++i) {
                const btVector3 p = GridPoint(i % cBoxes, 5.0f);
                hits += Physics::Raycast({p.x() + 0.01f * static_cast<float>(i % 7), p.y(), p.z()},
                                         Vector3::down, hit, 10.0f)
                            ? 1
                            : 0;
            }
        },
        [&] {
            for (int i = 0; i < cRays; ++i) {
                const btVector3 p =
                    GridPoint(i % cBoxes, 5.0f) + btVector3(0.01f * static_cast<float>(i % 7), 0, 0);
                btCollisionWorld::ClosestRayResultCallback callback(p, p - btVector3(0, 10, 0));
                bare.world.rayTest(p, p - btVector3(0, 10, 0), callback);
                hits += callback.hasHit() ? 1 : 0;
            }
        });
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycasts)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SphereOverlaps(benchmark::State& state) {
    HostScene host(0.5f);
    BareScene bare(0.5f);
    btSphereShape sphere(0.75f);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    struct Count : btCollisionWorld::ContactResultCallback {
        int found = 0;
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            ++found;
            return 0;
        }
    } count;
    std::vector<Collider*> results(64);
    int found = 0;
    Compare(
        state,
        [&] {
            for (int i = 0; i < cOverlaps; ++i) {
                const btVector3 p = GridPoint(i % cBoxes, 0.5f) + btVector3(0.8f, 0, 0);
                found += Physics::OverlapSphereNonAlloc({p.x(), p.y(), p.z()}, 0.75f, results);
            }
        },
        [&] {
            for (int i = 0; i < cOverlaps; ++i) {
                const btVector3 p = GridPoint(i % cBoxes, 0.5f) + btVector3(0.8f, 0, 0);
                probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
                bare.world.contactTest(&probe, count);
            }
        });
    benchmark::DoNotOptimize(found + count.found);
}
BENCHMARK(BM_SphereOverlaps)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
