/*
 * Points a simulated laser at world-space canvases, steps frames and checks which handlers run,
 * how often and in what order. Input reaches the code as simulated controller state and aim, so a
 * change shows up only once a frame has been stepped after it. Results are read from listener
 * counters, from the call recorder and from the VRUISystem singleton, which holds the current
 * press, release and raycast. Set-up order matters: a canvas made once the pointer is running is
 * ignored until a VRCanvas registers it, and a custom system object must exist before the pointer
 * does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/GraphicRaycaster.h"
#include "tests/tovek/ui/PointerRig.h"
#include "tovek/ui/LaserPointer.h"
#include "tovek/ui/PointerEvents.h"
#include "tovek/ui/VRCanvas.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;
using Strings = std::vector<std::string>;

class PointerTest : public testing::PointerRig {};

TEST_F(PointerTest, FirstUseCreatesTheEventSystemWithTheModuleAndItsHiddenCaster) {
    // This has to be checked before Instance(), because that call itself creates the event system.
    EXPECT_EQ(engine::EventSystem::current(), nullptr);
    VRUISystem* system = VRUISystem::Instance();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->gameObject()->name(), "EventSystem");
    EXPECT_EQ(engine::EventSystem::current(), system->eventSystem());
    EXPECT_EQ(VRUISystem::Instance(), system);
    const engine::Camera* caster = system->CameraCaster();
    ASSERT_NE(caster, nullptr);
    EXPECT_EQ(caster->gameObject()->name(), "CameraCaster");
    // The caster is a disabled camera, yet canvases still use it as their worldCamera, as the next
    // test checks.
    EXPECT_FALSE(caster->enabled());
    EXPECT_FLOAT_EQ(caster->fieldOfView, 5.0f);
    EXPECT_FLOAT_EQ(caster->nearClipPlane, 0.01f);
    EXPECT_EQ(system->EventData()->position, engine::Vector2(960, 540));
}

TEST_F(PointerTest, ClickingAButtonClicksOnceAndHoverFollowsTheAim) {
    engine::Canvas* canvas = UiBuilder::MakeCanvas("Menu", 2.0f, nullptr);
    engine::Button* play = UiBuilder::MakeButton("Play", canvas->gameObject(), {0, 0.3f});
    engine::Button* quit = UiBuilder::MakeButton("Quit", canvas->gameObject(), {0, -0.3f});
    int plays = 0, quits = 0;
    play->onClick.AddListener([&] { ++plays; });
    quit->onClick.AddListener([&] { ++quits; });
    Recorder(play->gameObject());
    Recorder(quit->gameObject());
    UIPointer* pointer = MakePointer();
    // The test never assigns worldCamera; by the time the pointer exists the system has put its
    // own caster there.
    EXPECT_EQ(canvas->worldCamera.Get(), VRUISystem::Instance()->CameraCaster());

    // The aim's z of 2 is the distance given to MakeCanvas, so x and y are the same numbers as the
    // button offsets.
    Aim(pointer, {0, 0.3f, 2});
    // One frame without a press, so Enter is recorded before the first Down.
    StepFrames(1);
    Click(3);
    EXPECT_EQ(plays, 1);
    // Pointer-down repeats on every held frame; up once at release.
    EXPECT_EQ(calls.calls, (Strings{"Play:Enter", "Play:Down", "Play:Down", "Play:Down", "Play:Up"}));
    // Dropping the first half's calls lets the next comparison list only what the aim causes.
    calls.Clear();

    Aim(pointer, {0, -0.3f, 2});
    StepFrames(1);
    // At x = 1.5 the aim is on neither button, so Quit gets its Exit with no Enter to follow.
    Aim(pointer, {1.5f, 0, 2});
    StepFrames(1);
    EXPECT_EQ(calls.calls, (Strings{"Play:Exit", "Quit:Enter", "Quit:Exit"}));
    EXPECT_EQ(quits, 0);
}

TEST_F(PointerTest, TheClickGoesToWhatWasUnderThePointerOnTheLastHeldFrame) {
    engine::Canvas* canvas = UiBuilder::MakeCanvas("Menu", 2.0f, nullptr);
    engine::Button* a = UiBuilder::MakeButton("A", canvas->gameObject(), {0, 0.3f});
    engine::Button* b = UiBuilder::MakeButton("B", canvas->gameObject(), {0, -0.3f});
    int aClicks = 0, bClicks = 0;
    a->onClick.AddListener([&] { ++aClicks; });
    b->onClick.AddListener([&] { ++bClicks; });
    // Only A is recorded: the point is that A, though pressed first, never receives an Up.
    Recorder(a->gameObject());
    UIPointer* pointer = MakePointer();
    VRUISystem* system = VRUISystem::Instance();

    // Pressed on A and slid onto B while held: the press follows the pointer, so B clicks.
    Aim(pointer, {0, 0.3f, 2});
    SetTrigger(1.0f);
    StepFrames(1);
    EXPECT_EQ(system->PressingObject.Get(), a->gameObject());
    Aim(pointer, {0, -0.3f, 2});
    StepFrames(1);
    EXPECT_EQ(system->PressingObject.Get(), b->gameObject());
    SetTrigger(0.0f);
    StepFrames(1);
    EXPECT_EQ(aClicks, 0);
    EXPECT_EQ(bClicks, 1);
    EXPECT_EQ(calls.Count("A:Up"), 0);
    // Release empties PressingObject but leaves the target in ReleasingObject, where it can still
    // be read after the frame.
    EXPECT_FALSE(system->PressingObject);
    EXPECT_EQ(system->ReleasingObject.Get(), b->gameObject());

    // Pressed on A and let go after turning off the menu: nothing clicks.
    Aim(pointer, {0, 0.3f, 2});
    SetTrigger(1.0f);
    StepFrames(1);
    Aim(pointer, {3, 0, 2});
    // This held frame off the menu is what drops A as the press target; the release below then
    // finds nothing to click.
    StepFrames(1);
    SetTrigger(0.0f);
    StepFrames(1);
    // The counters run on from the first half, so the sum of 1 is B's earlier click and nothing
    // new.
    EXPECT_EQ(aClicks + bClicks, 1);
    EXPECT_FALSE(system->ReleasingObject);
}

TEST_F(PointerTest, PressInputIsAnyListedBindingOrTheActionAtExactlyOne) {
    engine::Canvas* canvas = UiBuilder::MakeCanvas("Menu", 2.0f, nullptr);
    engine::Button* button = UiBuilder::MakeButton("Ok", canvas->gameObject());
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The system is given only a raw pointer to the reference, so the asset and the reference are
    // kept alive in locals until the test ends.
    auto asset = std::make_unique<engine::InputActionAsset>();
    asset->AddActionMap("UI").AddAction("Press").AddBinding("<XRController>{LeftHand}/{grip}");
    auto reference = engine::InputActionReference::Create(*asset, "UI/Press");
    reference->action()->Enable();
    UIPointer* pointer = MakePointer();
    VRUISystem* system = VRUISystem::Instance();
    system->UIInputAction = reference.get();
    // Assigning the list replaces the default bindings instead of adding to them. Grip is left
    // out, so a grip press can come only from the action.
    system->ControllerInput = {ControllerBinding::AButton, ControllerBinding::LeftTrigger};
    Aim(pointer, {0, 0, 2});
    StepFrames(1);

    // One frame held and one released, on the given control of a hand.
    auto press = [&](const engine::XRDevice& hand, std::string_view usage, float value) {
        // Resetting here makes the return value the clicks of this press alone.
        clicks = 0;
        xr.sim.SetFeature(hand, usage, value);
        StepFrames(1);
        xr.sim.SetFeature(hand, usage, 0.0f);
        StepFrames(1);
        return clicks;
    };
    // The action is compared with exactly one: 0.99 gives no click, 1.0 in the next line gives
    // one.
    EXPECT_EQ(press(xr.left, engine::CommonUsages::grip, 0.99f), 0);
    EXPECT_EQ(press(xr.left, engine::CommonUsages::grip, 1.0f), 1);
    EXPECT_EQ(press(xr.left, engine::CommonUsages::trigger, 1.0f), 1);
    EXPECT_EQ(press(xr.right, engine::CommonUsages::trigger, 1.0f), 0);  // no longer listed
    clicks = 0;
    // The primary button is a bool feature, so it can't go through the float-valued press helper.
    xr.sim.SetFeature(xr.right, engine::CommonUsages::primaryButton, true);
    StepFrames(1);
    xr.sim.SetFeature(xr.right, engine::CommonUsages::primaryButton, false);
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
}

// The value follows the aim as (x + 0.5) * 100 on this slider: x = -0.5 gives 0, -0.4 gives 10,
// -0.2 gives 30 and 0 gives 50.
TEST_F(PointerTest, DraggingASliderFromOneEndToTheMiddleSetsItsValue) {
    engine::Canvas* canvas = UiBuilder::MakeCanvas("Settings", 2.0f, nullptr);
    engine::Slider* slider = UiBuilder::MakeSlider("Volume", canvas->gameObject());  // x in [-0.5, 0.5]
    slider->minValue = 0.0f;
    slider->maxValue = 100.0f;
    UIPointer* pointer = MakePointer();
    Aim(pointer, {-0.5f, 0, 2});
    StepFrames(1);
    SetTrigger(1.0f);
    StepFrames(1);
    EXPECT_NEAR(slider->value(), 0.0f, 1e-3f);
    // The trigger stays down over these frames, so each new aim is a step of one drag.
    for (float x : {-0.4f, -0.2f, 0.0f}) {
        Aim(pointer, {x, 0, 2});
        StepFrames(1);
    }
    EXPECT_NEAR(slider->value(), 50.0f, 1e-3f);
    SetTrigger(0.0f);
    StepFrames(1);
    Aim(pointer, {0.5f, 0, 2});
    // Were the drag still alive, x = 0.5 would take the value to 100.
    StepFrames(2);
    EXPECT_NEAR(slider->value(), 50.0f, 1e-3f);  // released: moving on drags nothing
}

TEST_F(PointerTest, CanvasesBehindACanvasOrASolidObjectAreNotTheHit) {
    engine::Canvas* front = UiBuilder::MakeCanvas("Front", 2.0f, nullptr);
    engine::Canvas* back = UiBuilder::MakeCanvas("Back", 3.0f, nullptr);
    engine::Button* near = UiBuilder::MakeButton("Near", front->gameObject());
    engine::Button* far = UiBuilder::MakeButton("Far", back->gameObject());
    int nearClicks = 0, farClicks = 0;
    near->onClick.AddListener([&] { ++nearClicks; });
    far->onClick.AddListener([&] { ++farClicks; });
    GameObject* wall = GameObject::Create("Wall");
    // At z = 1 the wall stands before both canvases, at 2 and 3. It stays inactive until the last
    // part so that the canvases can be tested alone first.
    wall->transform()->SetPosition({0, 0, 1});
    wall->AddComponent<engine::BoxCollider>()->size = {1, 1, 0.1f};
    wall->SetActive(false);
    GameObject* holder = GameObject::Create("EventSystem");
    // The holder is inactive while the component is added, so the raycaster options are set before
    // it wakes. It comes before MakePointer because the system is otherwise created on first use
    // with default options.
    holder->SetActive(false);
    holder->AddComponent<VRUISystem>()->AddPhysicsRaycaster = true;
    // -1 sets every bit of the mask, so the physics ray considers all layers.
    holder->GetComponent<VRUISystem>()->PhysicsRaycasterEventMask = engine::LayerMask(-1);
    holder->SetActive(true);
    UIPointer* pointer = MakePointer();
    Aim(pointer, {0, 0, 2});

    Click();
    EXPECT_EQ(nearClicks, 1);
    // With the front canvas gone, the same aim reaches the one behind it.
    front->gameObject()->SetActive(false);
    Click();
    EXPECT_EQ(farClicks, 1);
    front->gameObject()->SetActive(true);
    wall->SetActive(true);
    // The raycast result is refreshed by a frame, so the wall can't be the hit before this one.
    StepFrames(1);
    EXPECT_EQ(VRUISystem::Instance()->EventData()->pointerCurrentRaycast.gameObject.Get(), wall);
    Click();
    // Both totals are unchanged: the wall swallowed the last click although both canvases are
    // active again.
    EXPECT_EQ(nearClicks, 1);
    EXPECT_EQ(farClicks, 1);
}

TEST_F(PointerTest, TheThumbstickScrollsWhatThePointerIsOnWhileDeflected) {
    engine::Canvas* canvas = UiBuilder::MakeCanvas("List", 2.0f, nullptr);
    UiBuilder::MakeImage("Items", canvas->gameObject());
    Recorder(canvas->gameObject());  // the scroll handler is found up the parents
    UIPointer* pointer = MakePointer();
    Aim(pointer, {0, 0, 2});
    // With the stick at rest, hovering alone must send no scroll events.
    StepFrames(2);
    EXPECT_EQ(calls.Count("List:Scroll"), 0);
    xr.sim.SetFeature(xr.right, engine::CommonUsages::primary2DAxis, engine::Vector2(0, -0.5f));
    StepFrames(3);
    // One event per deflected frame, three in three, and the delta below is the raw stick value,
    // not scaled by frame time.
    EXPECT_EQ(calls.Count("List:Scroll"), 3);
    EXPECT_EQ(VRUISystem::Instance()->EventData()->scrollDelta, engine::Vector2(0, -0.5f));
}

TEST_F(PointerTest, ACanvasMadeAfterStartIsPointedAtOnlyOnceItRegisters) {
    UIPointer* pointer = MakePointer();
    Aim(pointer, {0, 0, 2});
    // The system must have run a frame before the canvas exists, otherwise it could be found at
    // start and the first click would land.
    StepFrames(1);
    engine::Canvas* late = UiBuilder::MakeCanvas("Late", 2.0f, nullptr);
    engine::Button* button = UiBuilder::MakeButton("Ok", late->gameObject());
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Click();
    EXPECT_EQ(clicks, 0);
    // Adding the component is the only change between the click that misses and the click that
    // lands.
    late->gameObject()->AddComponent<VRCanvas>();
    Click();
    EXPECT_EQ(clicks, 1);

    // A VRCanvas on an object without a Canvas registers nothing and logs its message once.
    GameObject::Create("No canvas")->AddComponent<VRCanvas>();
    StepFrames(1);
    EXPECT_EQ(log.Count("VRCanvas has no Canvas on its object; nothing to register."), 1);
    static_cast<void>(pointer);
}

}  // namespace
}  // namespace Tovek
