/*
 * Times a frame in which a hand pointer sweeps across a world-space menu, with 0 or 200 buttons.
 * The canvas stands 2 m in front of the origin, where both the camera and the hand sit. Each timed
 * iteration turns the hand and then steps the world, so the ray, hover changes and event handling
 * are measured together.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tovek/input/InputBridge.h"
#include "tovek/ui/UIPointer.h"
#include "tovek/ui/VRUISystem.h"

namespace Tovek {
namespace {

using engine::GameObject;

// Position is relative to the parent, so a label at 0, 0 lies centred on its button.
GameObject* Widget(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(parent->transform(), false);
    object->transform()->SetLocalPosition({x, y, 0});
    object->AddComponent<engine::RectTransform>()->sizeDelta = {w, h};
    return object;
}

// One frame of a right-hand pointer sweeping over a world canvas of N buttons (each a background
// image, the button and a label that ignores rays) on a 20-wide grid; N = 0 is the baseline frame
// of the same rig without widgets. The pointer moves every frame, so hover changes often.
void BM_PointerUi_FrameOverCanvas(benchmark::State& state) {
    engine::World world;
    InputBridge::Instance()->CheckFixedDeltaTime = false;
    GameObject* eye = GameObject::Create("CenterEyeAnchor");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();

    const int widgets = static_cast<int>(state.range(0));
    GameObject* canvasObject = GameObject::Create("Menu");
    canvasObject->transform()->SetPosition({0, 0, 2});
    canvasObject->AddComponent<engine::RectTransform>()->sizeDelta = {4, 2};
    canvasObject->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    for (int i = 0; i < widgets; ++i) {
        // The 0.2 pitch fills the 4 x 2 canvas: button 199 lands at x = 1.9, y = -0.9. A size of
        // 0.18 leaves gaps of 0.02.
        const float x = -1.9f + 0.2f * static_cast<float>(i % 20);
        const float y = 0.9f - 0.2f * static_cast<float>(i / 20);
        GameObject* button = Widget("Button", canvasObject, x, y, 0.18f, 0.18f);
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
        Widget("Label", button, 0, 0, 0.18f, 0.18f)->AddComponent<engine::Text>()->raycastTarget = false;
    }

    GameObject* hand = GameObject::Create("RightPointer");
    hand->AddComponent<engine::LineRenderer>();
    hand->AddComponent<UIPointer>();
    // An untimed step lets the components start first.
    world.Step(1.0f / 72.0f);

    int frame = 0;
    for (auto _ : state) {
        // Sweeps from -1.9 to 1.85 in 76 frames, then jumps back. At y = 0.5 it follows the third
        // row, spending four frames per button, one of them in the gap: x = -1.8 falls between
        // -1.81 and -1.79.
        const float x = -1.9f + 0.05f * static_cast<float>(frame++ % 76);
        hand->transform()->LookAt(engine::Vector3(x, 0.5f, 2));
        world.Step(1.0f / 72.0f);
    }
    const VRUISystem* system = VRUISystem::Instance();
    // Reflects the last frame alone, so it can differ with the iteration count.
    state.counters["hit"] = system->EventData()->pointerCurrentRaycast.gameObject ? 1.0 : 0.0;
}
BENCHMARK(BM_PointerUi_FrameOverCanvas)->Arg(0)->Arg(200);

}  // namespace
}  // namespace Tovek
