#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/UiBuilder.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/XrRig.h"
#include "tovek/input/InputBridge.h"
#include "tovek/ui/UIPointer.h"
#include "tovek/ui/VRUISystem.h"

namespace Tovek::testing {

/// Records the pointer events an object receives as "object:Event".
class PointerRecorder final : public engine::Behaviour,
                              public engine::IPointerEnterHandler,
                              public engine::IPointerExitHandler,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler,
                              public engine::IScrollHandler {
public:
    engine::testing::CallRecorder* calls = nullptr;
    void OnPointerEnter(engine::PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Add("Exit"); }
    void OnPointerDown(engine::PointerEventData&) override { Add("Down"); }
    void OnPointerUp(engine::PointerEventData&) override { Add("Up"); }
    void OnScroll(engine::PointerEventData&) override { Add("Scroll"); }

private:
    void Add(const char* what) { calls->Add(gameObject()->name() + ":" + what); }
};

/// A simulated headset and controllers with the input layer, a main camera at the origin and a
/// right-hand pointer (UIPointer with a line) at the origin looking along +Z. Build the canvases
/// first, then MakePointer, as a scene holds both before anything wakes.
class PointerRig : public engine::testing::WorldFixture {
protected:
    using UiBuilder = engine::testing::UiBuilder;

    void SetUp() override {
        world->GetSystem<engine::PhysicsWorld>();
        InputBridge::OnInputsUpdated.ResetForTests();
        InputBridge::OnControllerFound.ResetForTests();
        xr.ConnectAll();
        engine::GameObject::Create("InputBridge")->AddComponent<InputBridge>();
        engine::GameObject* eye = engine::GameObject::Create("CenterEyeAnchor");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
    }

    /// The right pointer, and with it the UI module (made on first use) that carries its caster.
    UIPointer* MakePointer(const std::string& name = "RightPointer",
                           ControllerHand side = ControllerHand::Right) {
        engine::GameObject* hand = engine::GameObject::Create(name);
        hand->SetActive(false);
        hand->AddComponent<engine::LineRenderer>();
        auto* pointer = hand->AddComponent<UIPointer>();
        pointer->ControllerSide = side;
        hand->SetActive(true);
        return pointer;
    }

    /// Turns the pointer onto a world point.
    static void Aim(UIPointer* pointer, engine::Vector3 point) { pointer->transform()->LookAt(point); }

    void SetTrigger(float value) { xr.sim.SetFeature(xr.right, engine::CommonUsages::trigger, value); }
    /// Pulls the trigger for `frames` frames, then lets go for one.
    void Click(int frames = 1) {
        SetTrigger(1.0f);
        StepFrames(frames);
        SetTrigger(0.0f);
        StepFrames(1);
    }

    PointerRecorder* Recorder(engine::GameObject* object) {
        auto* recorder = object->AddComponent<PointerRecorder>();
        recorder->calls = &calls;
        return recorder;
    }

    engine::LogCapture log;
    engine::testing::XrRig xr{*world};
    engine::testing::CallRecorder calls;
};

}  // namespace Tovek::testing
