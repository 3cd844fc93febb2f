#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"
#include "tovek/grab/RingHelper.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

// One frame with 100 items on a 10 x 10 grid of 15 cm around two hands, all within reach of the
// head camera; with rings (state.range(0) = 1) and without them (0), the baseline of the same run.
void BM_RingFrame_100Items(benchmark::State& state) {
    engine::World world;
    InputBridge::Instance()->CheckFixedDeltaTime = false;
    GameObject* player = GameObject::Create("PlayerRig");
    player->SetTag("Player");
    GameObject* camera = GameObject::Create("CenterEyeAnchor");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 1.6f, 0});
    for (const float x : {-0.2f, 0.2f}) {
        GameObject* hand = GameObject::Create("Hand");
        hand->transform()->SetParent(player->transform());
        hand->transform()->SetPosition({x, 1, 0.4f});
        hand->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* trigger = hand->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.1f;
        hand->AddComponent<GrabbablesInTrigger>();
        hand->AddComponent<Grabber>()->HandSide = x < 0 ? ControllerHand::Left : ControllerHand::Right;
    }
    const bool rings = state.range(0) != 0;
    for (int i = 0; i < 100; ++i) {
        GameObject* item = GameObject::Create("Item");
        item->transform()->SetPosition(
            {-0.75f + 0.15f * static_cast<float>(i % 10), 1, 0.4f + 0.15f * static_cast<float>(i / 10 - 5)});
        item->AddComponent<engine::BoxCollider>()->size = {0.05f, 0.05f, 0.05f};
        item->AddComponent<Grabbable>();
        if (rings) {
            GameObject* ring = GameObject::Create("Ring Helper");
            ring->transform()->SetParent(item->transform(), false);
            ring->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
            ring->AddComponent<engine::CanvasScaler>();
            ring->AddComponent<engine::Text>();
            ring->AddComponent<RingHelper>();
        }
    }
    for (int i = 0; i < 5; ++i) {
        world.Step(0.02f);
    }
    // The head sways as a worn headset does, so the rings turn every frame; the baseline pays for
    // the moving head too.
    float phase = 0.0f;
    for (auto _ : state) {
        phase += 0.05f;
        camera->transform()->SetPosition({0.02f * std::sin(phase), 1.6f, 0});
        world.Step(0.02f);
    }
}
BENCHMARK(BM_RingFrame_100Items)->ArgName("rings")->Arg(0)->Arg(1);

}  // namespace
}  // namespace Tovek
