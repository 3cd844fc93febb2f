/*
 * Times whole world steps with a kinematic hand inside a box trigger that offers a varying number
 * of grab points. The holster's GrabPointTrigger holds the list of points and the hand carries the
 * Grabber and the model transform; the setup links neither to the other, so they meet through
 * their overlapping trigger colliders. Two settling steps come before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tovek/grab/GrabPoint.h"
#include "tovek/grab/GrabPointTrigger.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

// One frame with a hand posed inside a grab-point trigger whose nearest point is re-picked every
// frame, against the number of grab points offered. The hand sways so the pick changes.
void BM_GrabPointTrigger_PosedFrame(benchmark::State& state) {
    engine::World world;
    engine::Time::SetFixedDeltaTime(0.02f);
    InputBridge::Instance()->CheckFixedDeltaTime = false;

    GameObject* handObject = GameObject::Create("Hand");
    handObject->transform()->SetPosition({0, 1, 1});
    handObject->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* sphere = handObject->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.05f;
    handObject->AddComponent<GrabbablesInTrigger>();
    auto* hand = handObject->AddComponent<Grabber>();
    hand->HandSide = ControllerHand::Right;
    GameObject* model = GameObject::Create("HandModel");
    model->transform()->SetParent(handObject->transform(), false);
    hand->HandsGraphics = model->transform();

    GameObject* holster = GameObject::Create("Holster");
    holster->transform()->SetPosition({0, 1, 1});
    auto* volume = holster->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {1, 1, 1};
    auto* trigger = holster->AddComponent<GrabPointTrigger>();
    const int points = static_cast<int>(state.range(0));
    for (int i = 0; i < points; ++i) {
        GameObject* point = GameObject::Create("Point");
        point->transform()->SetParent(holster->transform(), false);
        // The points run along x from -0.4 in steps of 0.8 / points and stop one step short of
        // 0.4: two points land at -0.4 and 0, sixteen end at 0.35.
        point->transform()->SetLocalPosition(
            {-0.4f + 0.8f * static_cast<float>(i) / static_cast<float>(points), 0, 0});
        trigger->GrabPoints.emplace_back(point->AddComponent<GrabPoint>());
    }
    world.Step(0.02f);
    world.Step(0.02f);

    int frame = 0;
    for (auto _ : state) {
        // The hand stays 20 frames on each side, both inside the volume's half width of 0.5. With
        // points at -0.4 and 0, the nearest is 0 from x = 0.3 and -0.4 from x = -0.3.
        const float x = (frame++ % 40 < 20) ? 0.3f : -0.3f;
        handObject->transform()->SetPosition({x, 1, 1});
        world.Step(0.02f);
    }
    // Reads 0 if this hand was not posed when the loop ended.
    state.counters["posed"] = trigger->posedGrabber() == hand ? 1.0 : 0.0;
}
BENCHMARK(BM_GrabPointTrigger_PosedFrame)->Arg(2)->Arg(16)->Arg(128);

}  // namespace
}  // namespace Tovek
