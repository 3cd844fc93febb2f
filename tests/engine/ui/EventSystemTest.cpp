/*
 * Tests the path from a pointer position to delivered events: raycasters collect hits, the event
 * system sorts them, and the input module and ExecuteEvents pass events to handlers. The pointer
 * stays on the screen's centre pixel, so tests move objects or turn the camera instead of the
 * pointer. Hits are read as object names and events as "object:Event" strings, which lets one
 * comparison check both content and order. Events are mostly sent by hand rather than by a running
 * module, so fields that a module would fill must be set in the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/TableRows.h"
#include "tests/support/UiBuilder.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

using testing::UiBuilder;

// Records every pointer and selection event it receives as "object:Event".
class EventRecorder final : public Behaviour,
                            public IPointerEnterHandler,
                            public IPointerExitHandler,
                            public IPointerClickHandler,
                            public ISelectHandler,
                            public IDeselectHandler {
public:
    // Borrowed from the fixture and dereferenced without a check, so it has to be set before the
    // first event arrives. Recorder() does that right after adding the component.
    testing::CallRecorder* calls = nullptr;
    void OnPointerEnter(PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(PointerEventData&) override { Add("Exit"); }
    void OnPointerClick(PointerEventData&) override { Add("Click"); }
    // Tries to clear the selection from inside the select event. If that nested change went
    // through, the log would gain an extra Deselect and the new object would lose its selection.
    void OnSelect(BaseEventData&) override {
        Add("Select");
        // A selection made while one is under way is ignored.
        EventSystem::current()->SetSelectedGameObject(nullptr);
    }
    void OnDeselect(BaseEventData&) override { Add("Deselect"); }

private:
    void Add(const char* what) { calls->Add(gameObject()->name() + ":" + what); }
};

// An input module a test drives by hand: it points the camera's centre pixel and exposes the
// base's hover handling.
class ScriptedModule final : public BaseInputModule {
public:
    // Counts the frames in which the event system picked this module. Process does nothing else,
    // so the module sends no events of its own.
    int processed = 0;
    void Process() override { ++processed; }
    using BaseInputModule::HandlePointerExitAndEnter;
};

class EventSystemTest : public testing::WorldFixture {
protected:
    void SetUp() override {
        world->GetSystem<PhysicsWorld>();
        GameObject* eye = GameObject::Create("Pointer");
        camera = eye->AddComponent<Camera>();
        // Small enough that hit distances, measured from the near plane, stay close to the
        // object's z: a canvas at 2 is reported at 1.99.
        camera->nearClipPlane = 0.01f;
        module = GameObject::Create("EventSystem")->AddComponent<ScriptedModule>();
        // The test never adds an EventSystem itself; adding the module supplies one. The event
        // data below needs that pointer, so this order matters.
        eventSystem = module->eventSystem();
        data = std::make_unique<PointerEventData>(eventSystem);
        data->position = {960.0f, 540.0f};
    }

    // The objects hit along the camera's forward axis, first result first.
    std::vector<std::string> Hits() {
        // The list is refilled on each call and kept in a member, so a test can look at distances
        // and normals after comparing the names. Entries from an earlier call do not survive.
        eventSystem->RaycastAll(*data, results);
        std::vector<std::string> names;
        for (const RaycastResult& result : results) {
            names.push_back(result.gameObject->name());
        }
        return names;
    }

    // Adds a recorder that writes to the fixture's shared log. Because several objects write to
    // the same log, the order between them can be checked.
    EventRecorder* Recorder(GameObject* object) {
        auto* recorder = object->AddComponent<EventRecorder>();
        recorder->calls = &calls;
        return recorder;
    }

    Camera* camera = nullptr;
    ScriptedModule* module = nullptr;
    EventSystem* eventSystem = nullptr;
    // Held by pointer because it is built from an event system that does not exist until SetUp
    // runs.
    std::unique_ptr<PointerEventData> data;
    std::vector<RaycastResult> results;
    testing::CallRecorder calls;
};

TEST_F(EventSystemTest, ModuleAddsItsEventSystemWhichProcessesTheFirstEnabledModuleOncePerFrame) {
    // Sits on the same object as the first module and stays idle for as long as that one is
    // enabled.
    auto* second = module->gameObject()->AddComponent<ScriptedModule>();
    ASSERT_NE(eventSystem, nullptr);
    EXPECT_EQ(EventSystem::current(), eventSystem);
    StepFrames(2);
    EXPECT_EQ(module->processed, 2);
    EXPECT_EQ(second->processed, 0);
    module->SetEnabled(false);
    // The second module takes over in the next frame without being registered again, and has run
    // once by then.
    StepFrames(1);
    EXPECT_EQ(second->processed, 1);
    eventSystem->SetEnabled(false);
    // Disabling the event system removes it as the current one at once, with no frame in between.
    EXPECT_EQ(EventSystem::current(), nullptr);
}

// One way to keep the pointer from reaching the panel, with the step that reverses it. The lambdas
// capture nothing, which lets them convert to plain function pointers, so what they change arrives
// as arguments.
struct BlockerCase {
    const char* what;
    void (*change)(Canvas&, Image&);
    void (*undo)(Canvas&, Image&);
};
// Each undo must restore the starting state exactly, as the test casts again afterwards and
// expects the panel. The group is removed with DestroyImmediate because no frame passes before
// that cast, and the front of the camera list is the fixture's camera, the only one in this test.
const BlockerCase cBlockerCases[] = {
    {.what = "not a raycast target",
     .change = [](Canvas&, Image& i) { i.raycastTarget = false; },
     .undo = [](Canvas&, Image& i) { i.raycastTarget = true; }},
    {.what = "disabled",
     .change = [](Canvas&, Image& i) { i.SetEnabled(false); },
     .undo = [](Canvas&, Image& i) { i.SetEnabled(true); }},
    {.what = "facing away",
     .change =
         [](Canvas&, Image& i) {
             // Half a turn about y shows the pointer the panel's back, which does not count as a
             // hit.
             i.transform()->SetLocalEulerAngles({0, 180, 0});
         },
     .undo =
         [](Canvas&, Image& i) {
             i.transform()->SetLocalEulerAngles({0, 0, 0});
         }},
    {.what = "group blocks no rays",
     .change = [](Canvas& c, Image&) { c.gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
     .undo = [](Canvas& c, Image&) { DestroyImmediate(c.GetComponent<CanvasGroup>()); }},
    {.what = "canvas without an event camera",
     .change = [](Canvas& c, Image&) { c.worldCamera = nullptr; },
     .undo = [](Canvas& c, Image&) { c.worldCamera = Camera::allCameras().front(); }},
    {.what = "screen-space canvas",
     .change = [](Canvas& c, Image&) { c.renderMode = RenderMode::ScreenSpaceOverlay; },
     .undo = [](Canvas& c, Image&) { c.renderMode = RenderMode::WorldSpace; }},
    {.what = "pointer beside the rect",
     .change =
         [](Canvas&, Image& i) {
             // The panel is 1 wide, so centred at 0.6 it covers x from 0.1 to 1.1 and misses the
             // pointer at 0.
             i.transform()->SetLocalPosition({0.6f, 0, 0});
         },
     .undo =
         [](Canvas&, Image& i) {
             i.transform()->SetLocalPosition({0, 0, 0});
         }},
    {.what = "behind the camera",
     .change =
         [](Canvas& c, Image&) {
             c.transform()->SetPosition({0, 0, -2});
         },
     .undo =
         [](Canvas& c, Image&) {
             // Back to the distance of 2 that the test gave the canvas when it was built.
             c.transform()->SetPosition({0, 0, 2});
         }},
};
using BlockerTest = engine::testing::TableTest<EventSystemTest, BlockerCase>;

// Runs three casts for each row: one that hits, one after the change that must find nothing, and
// one after the undo that must hit again. The last one shows that the change, and not some lasting
// damage, caused the miss.
TEST_P(BlockerTest, GraphicRaycasterHitsOnlyWhatThePointerCanReach) {
    const BlockerCase& c = GetParam();
    Canvas* canvas = UiBuilder::MakeCanvas("Canvas", 2.0f, camera);
    Image* panel = UiBuilder::MakeImage("Panel", canvas->gameObject(), {}, {1.0f, 1.0f});
    // Covers x from 0.7 to 0.9, so the pointer never touches it. It guards against a raycaster
    // that reports each graphic of the canvas.
    UiBuilder::MakeImage("Aside", canvas->gameObject(), {0.8f, 0.0f}, {0.2f, 0.2f});
    EXPECT_EQ(Hits(), (std::vector<std::string>{"Panel"}));
    // Stops the test here if the size is wrong, since the next lines index the first result.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(results[0].distance, 1.99f, 1e-5f);  // from the near plane
    EXPECT_NEAR(results[0].worldPosition.z, 2.0f, 1e-5f);
    // The panel faces the camera, so its normal points back along -z.
    EXPECT_EQ(results[0].worldNormal, Vector3(0, 0, -1));
    EXPECT_NE(dynamic_cast<GraphicRaycaster*>(results[0].module.Get()), nullptr);

    camera->SetEnabled(true);
    // No frame is stepped between the change and the cast, so the raycaster has to read the
    // current state of canvas and panel.
    c.change(*canvas, *panel);
    EXPECT_TRUE(Hits().empty());
    c.undo(*canvas, *panel);
    EXPECT_EQ(Hits(), (std::vector<std::string>{"Panel"}));
}
// Runs the test once per table row, with RowName supplying the name of each instance.
INSTANTIATE_TEST_SUITE_P(EventSystem, BlockerTest, ::testing::ValuesIn(cBlockerCases),
                         engine::testing::RowName{});

// The rules are tried from weakest to strongest. Distance places the wall first, then sorting
// order beats distance, and finally camera depth beats distance with the sorting orders level
// again.
TEST_F(EventSystemTest, ResultsSortByOrderThenDepthWithinACanvasThenDistance) {
    Canvas* front = UiBuilder::MakeCanvas("Front", 2.0f, camera);
    Canvas* back = UiBuilder::MakeCanvas("Back", 3.0f, camera);
    Image* panel = UiBuilder::MakeImage("Panel", front->gameObject(), {}, {1.0f, 1.0f});
    // A child draws over its parent even when it sits a little behind it.
    Image* icon = UiBuilder::MakeImage("Icon", panel->gameObject());
    // Puts the icon at z = 2.01, behind its parent at 2. Sorting by distance alone would list
    // Panel first, so the expected order shows that drawing order decides within a canvas.
    icon->transform()->SetLocalPosition({0, 0, 0.01f});
    UiBuilder::MakeImage("Far", back->gameObject(), {}, {1.0f, 1.0f});
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 0, 1.0f});
    // With a thickness of 0.1 the front face is at z = 0.95, nearer than both canvases.
    wall->AddComponent<BoxCollider>()->size = {1, 1, 0.1f};
    camera->gameObject()->AddComponent<PhysicsRaycaster>();

    // Graphic and physics raycasters tie on priorities, so the wall in front comes first.
    EXPECT_EQ(Hits(), (std::vector<std::string>{"Wall", "Icon", "Panel", "Far"}));
    wall->SetActive(false);
    EXPECT_EQ(Hits(), (std::vector<std::string>{"Icon", "Panel", "Far"}));
    // A higher sorting order wins over distance.
    back->sortingOrder = 1;
    // Far is at z = 3 and the other two are near 2, yet its canvas's order of 1 against 0 puts it
    // first. Icon and Panel keep their order between them.
    EXPECT_EQ(Hits(), (std::vector<std::string>{"Far", "Icon", "Panel"}));
    // A deeper camera's raycaster comes before the rest.
    back->sortingOrder = 0;
    // This camera shares the first one's place at the origin and its near distance, so depth is
    // what sets the two apart. Far is still the more distant hit, at 3 against 2.
    GameObject* other = GameObject::Create("Other eye");
    auto* deeper = other->AddComponent<Camera>();
    deeper->depth = 1.0f;
    deeper->nearClipPlane = 0.01f;
    back->worldCamera = deeper;
    EXPECT_EQ(Hits().front(), "Far");
    // Takes the first usable entry of the sorted list, which is why RaycastAll has to run before
    // it.
    EXPECT_EQ(BaseInputModule::FindFirstRaycast(results).gameObject->name(), "Far");
}

TEST_F(EventSystemTest, GraphicsAddedReorderedOrMovedUnderANestedCanvasAfterACastAreSeen) {
    Canvas* canvas = UiBuilder::MakeCanvas("Canvas", 2.0f, camera);
    Image* back = UiBuilder::MakeImage("Back", canvas->gameObject());
    // The cast before the changes matters: a raycaster that kept its graphics or their order from
    // this point would fail the checks below.
    EXPECT_EQ(Hits(), (std::vector<std::string>{"Back"}));
    Image* front = UiBuilder::MakeImage("Front", canvas->gameObject());
    // The later sibling is drawn on top, so it is reported first although both graphics lie at the
    // same distance.
    EXPECT_EQ(Hits(), (std::vector<std::string>{"Front", "Back"}));
    front->transform()->SetAsFirstSibling();  // now drawn first, so below
    EXPECT_EQ(Hits(), (std::vector<std::string>{"Back", "Front"}));
    // A nested canvas without a raycaster of its own takes its graphics out of this one.
    back->gameObject()->AddComponent<Canvas>();
    EXPECT_EQ(Hits(), (std::vector<std::string>{"Front"}));
}

TEST_F(EventSystemTest, PhysicsRaycasterReportsLayersOfItsMaskWithinTheClipRange) {
    auto* raycaster = camera->gameObject()->AddComponent<PhysicsRaycaster>();
    // The ray ends at the camera's far plane. Near starts at z = 1.5 and is within reach, while
    // Far starts at 5.5 and is not.
    camera->farClipPlane = 5.0f;
    GameObject* near = GameObject::Create("Near");
    near->transform()->SetPosition({0, 0, 2});
    near->AddComponent<BoxCollider>();
    near->SetLayer(3);
    GameObject* far = GameObject::Create("Far");
    far->transform()->SetPosition({0, 0, 6});
    far->AddComponent<BoxCollider>();
    EXPECT_EQ(Hits(), (std::vector<std::string>{"Near"}));
    // The collider has its default size of 1, so its front face is at 2 - 0.5 = 1.5.
    EXPECT_NEAR(results[0].worldPosition.z, 1.5f, 1e-4f);
    EXPECT_EQ(results[0].worldNormal, Vector3(0, 0, -1));
    // Removes layer 3, the one Near is on. Far passes the mask but is still beyond the clip range,
    // so nothing is left.
    raycaster->eventMask = ~(1 << 3);
    EXPECT_TRUE(Hits().empty());
    camera->farClipPlane = 10.0f;
    // With the range raised to 10 the ray reaches Far, passing through Near, which the mask still
    // leaves out.
    EXPECT_EQ(Hits(), (std::vector<std::string>{"Far"}));
}

// The tree is Canvas > Menu > Row > First, with Second directly under Menu. Moving from First to
// Second therefore has Menu as the nearest common ancestor, and neither Menu nor Canvas should
// hear of the move.
TEST_F(EventSystemTest, HoverSendsExitAndEnterAlongTheChainsBelowTheCommonAncestor) {
    Canvas* canvas = UiBuilder::MakeCanvas("Canvas", 2.0f, camera);
    GameObject* menu = UiBuilder::Child("Menu", canvas->gameObject(), {}, {1, 1});
    GameObject* row = UiBuilder::Child("Row", menu, {}, {1, 1});
    GameObject* first = UiBuilder::Child("First", row, {}, {1, 1});
    GameObject* second = UiBuilder::Child("Second", menu, {}, {1, 1});
    for (GameObject* object : {canvas->gameObject(), menu, row, first, second}) {
        Recorder(object);
    }

    // Enter goes to the target and then to each ancestor, from the leaf up to the canvas.
    module->HandlePointerExitAndEnter(*data, first);
    EXPECT_EQ(calls.calls,
              (std::vector<std::string>{"First:Enter", "Row:Enter", "Menu:Enter", "Canvas:Enter"}));
    calls.Clear();
    // The same target again changes nothing, so a module may call this each frame without
    // repeating events.
    module->HandlePointerExitAndEnter(*data, first);
    EXPECT_TRUE(calls.calls.empty());
    module->HandlePointerExitAndEnter(*data, second);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"First:Exit", "Row:Exit", "Second:Enter"}));
    // Menu and Canvas stayed hovered and Second was added after them, which makes three.
    EXPECT_EQ(data->hovered.size(), 3u);
    calls.Clear();
    // Leaving for nothing sends exits in the order of the hovered list. Second entered last, so it
    // also exits last, after its own ancestors.
    module->HandlePointerExitAndEnter(*data, nullptr);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Menu:Exit", "Canvas:Exit", "Second:Exit"}));
    EXPECT_TRUE(data->hovered.empty());
    EXPECT_FALSE(data->pointerEnter);

    // A hovered target that was destroyed: everything still hovered gets exit, then the new enter.
    module->HandlePointerExitAndEnter(*data, first);
    calls.Clear();
    DestroyImmediate(first);
    module->HandlePointerExitAndEnter(*data, second);
    // With the old target gone there is no common ancestor to find, so Menu and Canvas get an exit
    // and then an enter, although the pointer is still over them. First is destroyed and receives
    // nothing.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Row:Exit", "Menu:Exit", "Canvas:Exit", "Second:Enter",
                                                     "Menu:Enter", "Canvas:Enter"}));
}

TEST_F(EventSystemTest, EventsGoToEnabledHandlersAndHandlerLookupClimbsToTheNearestOne) {
    Canvas* canvas = UiBuilder::MakeCanvas("Canvas", 2.0f, camera);
    Button* button = UiBuilder::MakeButton("Ok", canvas->gameObject());
    // The button's first child has no click handler, so the lookup has to climb one level.
    GameObject* label = button->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(label), button->gameObject());
    // No object from the label up to the canvas handles dragging, so the climb ends at the root
    // with null.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IDragHandler>(label), nullptr);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(ExecuteEvents::Execute(button->gameObject(), *data, &IPointerClickHandler::OnPointerClick));
    // A right click is still sent to the button but must not reach onClick. The left button is
    // restored afterwards because the same data object is used again.
    data->button = PointerInputButton::Right;
    ExecuteEvents::Execute(button->gameObject(), *data, &IPointerClickHandler::OnPointerClick);
    data->button = PointerInputButton::Left;
    button->SetEnabled(false);
    // A disabled handler is skipped, and as no ancestor handles clicks either, the result is null.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(label), nullptr);
    EXPECT_FALSE(ExecuteEvents::Execute(button->gameObject(), *data, &IPointerClickHandler::OnPointerClick));
    // A null target is allowed and reports that nothing handled the event.
    EXPECT_FALSE(ExecuteEvents::Execute(nullptr, *data, &IPointerClickHandler::OnPointerClick));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SelectionChangesSendDeselectThenSelectAndIgnoreNestedChanges) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Recorder(a);
    Recorder(b);
    eventSystem->SetSelectedGameObject(a);
    // Selecting the current selection again sends no events, so A:Select appears once in the log.
    eventSystem->SetSelectedGameObject(a);
    eventSystem->SetSelectedGameObject(b);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"A:Select", "A:Deselect", "B:Select"}));
    // Each recorder asked for a null selection while being selected. B is still selected, so both
    // requests were dropped.
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), b);
}

TEST_F(EventSystemTest, PointerDownTakesTheSelectionFromAFocusedFieldUnlessNavigationIsNone) {
    Canvas* canvas = UiBuilder::MakeCanvas("Canvas", 2.0f, camera);
    InputField* field = UiBuilder::MakeInputField("Name", canvas->gameObject(), {0, 0.5f});
    Button* key = UiBuilder::MakeButton("Key", canvas->gameObject());
    field->SetText("ab");
    // The event goes straight to the field, so it does not matter that the field is at y = 0.5 and
    // the pointer is aimed at the centre. The caret ends up behind both characters.
    ExecuteEvents::Execute(field->gameObject(), *data, &IPointerClickHandler::OnPointerClick);
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->caretPosition(), 2);

    // With navigation off, a press leaves the selection alone, and so the field keeps its focus.
    key->navigation.mode = NavigationMode::None;
    ExecuteEvents::Execute(key->gameObject(), *data, &IPointerDownHandler::OnPointerDown);
    EXPECT_TRUE(field->isFocused());
    key->navigation.mode = NavigationMode::Automatic;
    // Navigation is restored first, so this press tests the interactable flag alone.
    key->interactable = false;
    ExecuteEvents::Execute(key->gameObject(), *data, &IPointerDownHandler::OnPointerDown);
    EXPECT_TRUE(field->isFocused());
    key->interactable = true;
    // The press now selects the key, and losing the selection is what takes the focus from the
    // field.
    ExecuteEvents::Execute(key->gameObject(), *data, &IPointerDownHandler::OnPointerDown);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), key->gameObject());

    field->Select();
    EXPECT_TRUE(field->isFocused());
    // Ends the editing but leaves the field selected, so the next Select brings no change of
    // selection that could focus it.
    field->DeactivateInputField();
    field->Select();  // already the selection: focuses directly
    EXPECT_TRUE(field->isFocused());
}

TEST_F(EventSystemTest, SliderTakesItsValueFromWherePressAndDragMeetItsFillArea) {
    Canvas* canvas = UiBuilder::MakeCanvas("Canvas", 2.0f, camera);
    Slider* slider = UiBuilder::MakeSlider("Volume", canvas->gameObject());  // x in [-0.5, 0.5]
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // No cast or module fills the press result here, so the raycaster is entered by hand.
    data->pointerPressRaycast.module = canvas->GetComponent<GraphicRaycaster>();

    // The pointer turns from the slider's left end to a quarter and then off its right end.
    auto aimAtX = [&](float x) { camera->transform()->LookAt(Vector3(x, 0, 2)); };
    aimAtX(-0.5f);
    ExecuteEvents::Execute(slider->gameObject(), *data, &IPointerDownHandler::OnPointerDown);
    aimAtX(-0.25f);
    ExecuteEvents::Execute(slider->gameObject(), *data, &IDragHandler::OnDrag);
    // The fill area runs from -0.5 to 0.5, so x = -0.25 gives (-0.25 + 0.5) / 1 = 0.25.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    aimAtX(2.0f);
    ExecuteEvents::Execute(slider->gameObject(), *data, &IDragHandler::OnDrag);
    // A pointer beyond the right end is clamped to 1 instead of being ignored.
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // Three events, two notifications: the press at the left end gave 0, the value the slider
    // already had, so the listener was not called.
    EXPECT_EQ(values.size(), 2u);

    slider->direction = SliderDirection::RightToLeft;
    aimAtX(-0.25f);
    ExecuteEvents::Execute(slider->gameObject(), *data, &IDragHandler::OnDrag);
    // The same point now counts from the right end: 1 - 0.25 = 0.75.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    slider->interactable = false;
    aimAtX(0.0f);
    ExecuteEvents::Execute(slider->gameObject(), *data, &IDragHandler::OnDrag);
    // x = 0 would give 0.5, so an unchanged 0.75 shows that a slider which is not interactable
    // ignores the drag.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
}

}  // namespace
}  // namespace engine
