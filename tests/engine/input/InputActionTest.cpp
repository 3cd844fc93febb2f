/*
 * Actions are bound to simulated controllers, keyboard and mouse, and their values, press edges
 * and notifications are checked as the world steps. A test sets controls on the rig or the desktop
 * state, and Step polls them; enabled actions then take their new value and raise started,
 * performed or canceled. The poll sits between FixedUpdate and Update, so the two callbacks can
 * see different values within one frame. Tables cover the binding paths, the action types and the
 * key combinations, while the remaining tests deal with disabling, unknown paths, late devices and
 * a destroyed world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/TableRows.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/XrRig.h"

namespace engine {
namespace {

using testing::CallRecorder;
using testing::XrRig;

class InputActionTest : public testing::WorldFixture {
protected:
    // Devices are connected before each test body, so a controller path has something to resolve
    // to at the first poll.
    void SetUp() override { rig.ConnectAll(); }

    XrRig rig{*world};
    DesktopInputState& desktop = world->GetSystem<InputSystem>().desktop();
};

TEST_F(InputActionTest, PathsResolveToXrAndDesktopControlsWithTheirValueTypes) {
    // The twoD flag selects which of the two expected values is compared. Rows that leave it out
    // are float controls.
    struct Row {
        const char* path;
        bool twoD;
        float expected;
        Vector2 expected2D;
    };
    // clang-format off
    const Row rows[] = {
        {.path = "<XRController>{LeftHand}/{grip}", .expected = 0.75f, .expected2D = {}},
        // Raw: a trigger below 0 stays below 0.
        {.path = "<XRController>{RightHand}/{trigger}", .expected = -0.25f, .expected2D = {}},
        {.path = "<XRController>{RightHand}/{grip}", .expected = 0.0f, .expected2D = {}},
        {.path = "<XRController>{RightHand}/primaryButton", .expected = 1.0f, .expected2D = {}},
        {.path = "<XRController>{RightHand}/{primaryButton}", .expected = 1.0f, .expected2D = {}},
        {.path = "<XRController>{LeftHand}/{secondaryButton}", .expected = 0.0f, .expected2D = {}},
        {.path = "<XRController>{LeftHand}/{menu}", .expected = 1.0f, .expected2D = {}},
        {.path = "<XRController>{LeftHand}/{primary2DAxisClick}", .expected = 1.0f, .expected2D = {}},
        // Any touch amount counts as exactly 1.
        {.path = "<XRController>{LeftHand}/triggerTouched", .expected = 1.0f, .expected2D = {}},
        {.path = "<XRController>{RightHand}/triggerTouched", .expected = 0.0f, .expected2D = {}},
        {.path = "<XRController>{LeftHand}/thumbstickTouched", .expected = 1.0f, .expected2D = {}},
        {.path = "<XRController>{RightHand}/{primary2DAxis}", .twoD = true, .expected = 0.0f,
         .expected2D = {0.5f, -0.25f}},
        {.path = "<XRController>{LeftHand}/{secondary2DAxis}", .twoD = true, .expected = 0.0f,
         .expected2D = {-1.0f, 0.0f}},
        {.path = "<Keyboard>/r", .expected = 1.0f, .expected2D = {}},
        {.path = "<Keyboard>/space", .expected = 0.0f, .expected2D = {}},
        {.path = "<Mouse>/leftButton", .expected = 1.0f, .expected2D = {}},
        {.path = "<Mouse>/rightButton", .expected = 0.0f, .expected2D = {}},
        {.path = "<Mouse>/delta", .twoD = true, .expected = 0.0f, .expected2D = {3.0f, -2.0f}},
        {.path = "<Mouse>/scroll", .twoD = true, .expected = 0.0f, .expected2D = {0.0f, 120.0f}},
    };
    // clang-format on
    std::vector<std::unique_ptr<InputAction>> actions;
    // The actions are all enabled before any control changes, so the single step below has to
    // bring every value in. They are held by pointer so that growth of the vector does not move an
    // action that is already enabled.
    for (const Row& row : rows) {
        actions.push_back(std::make_unique<InputAction>(row.path, InputActionType::Value, row.path));
        actions.back()->Enable();
    }
    // The fractions used here, such as 0.75 and 0.125, are exact in binary, which lets the checks
    // compare with EXPECT_EQ and no tolerance.
    rig.sim.SetFeature(rig.left, CommonUsages::grip, 0.75f);
    rig.sim.SetFeature(rig.right, CommonUsages::trigger, -0.25f);
    rig.sim.SetFeature(rig.right, CommonUsages::primaryButton, true);
    rig.sim.SetFeature(rig.left, CommonUsages::menuButton, true);
    rig.sim.SetFeature(rig.left, CommonUsages::primary2DAxisClick, true);
    rig.sim.SetFeature(rig.left, CommonUsages::indexTouch, 0.125f);
    rig.sim.SetFeature(rig.left, CommonUsages::primary2DAxisTouch, true);
    rig.sim.SetFeature(rig.right, CommonUsages::primary2DAxis, Vector2(0.5f, -0.25f));
    rig.sim.SetFeature(rig.left, CommonUsages::secondary2DAxis, Vector2(-1.0f, 0.0f));
    desktop.SetKey(KeyCode::R, true);
    desktop.SetMouseButton(0, true);
    // The two moves add up to the expected delta: 1 + 2 = 3 and -2 + 0 = -2.
    desktop.MoveMouse({1.0f, -2.0f});
    desktop.MoveMouse({2.0f, 0.0f});
    desktop.Scroll({0.0f, 120.0f});
    world->Step(0.02f);

    // Capture starts after the step, so the total at the end counts only warnings caused by the
    // reads below.
    LogCapture log;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.path);
        if (row.twoD) {
            EXPECT_EQ(actions[i]->ReadValue<Vector2>(), row.expected2D);
            EXPECT_EQ(actions[i]->ReadValue<float>(), 0.0f) << "a 2D control read as a float";
        } else {
            EXPECT_EQ(actions[i]->ReadValue<float>(), row.expected);
            EXPECT_EQ(actions[i]->ReadValue<Vector2>(), Vector2::zero) << "a float control read as a Vector2";
        }
        // One warning per action, however often it is misread.
        actions[i]->ReadValue<float>();
        // Of these two extra reads one fits the control and the other repeats the misread above.
        // The repeat must stay silent, so the total equals the number of rows.
        actions[i]->ReadValue<Vector2>();
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(std::size(rows)));
}

// Shared by the recorder component and the performed handler, so that their calls land in one list
// in the order they happen. The test clears it, since a global outlives a single test.
CallRecorder g_calls;

class FrameRecorder : public Behaviour {
public:
    void FixedUpdate() override { g_calls.Add("fixed " + Value()); }
    void Update() override { g_calls.Add("update " + Value()); }
    // The key reads exactly 0 or 1, so the cast to int loses nothing and keeps the expected
    // strings short.
    std::string Value() const { return std::to_string(static_cast<int>(action->ReadValue<float>())); }
    // Not owned. It has to be set before the first step, because both callbacks dereference it
    // without a check.
    InputAction* action = nullptr;
};

TEST_F(InputActionTest, PerformedIsRaisedAtThePollAfterTheFixedSteps) {
    g_calls.Clear();
    InputAction jump("jump", InputActionType::Button, "<Keyboard>/space");
    jump.Enable();
    auto* recorder = GameObject::Create("recorder")->AddComponent<FrameRecorder>();
    recorder->action = &jump;
    jump.performed.Subscribe(recorder, [](const CallbackContext& context) {
        g_calls.Add("performed " + std::to_string(static_cast<int>(context.ReadValue<float>())));
    });
    // Gives the new component one frame with the key up. Its calls are then dropped, so the list
    // holds just the frame of the press.
    world->Step(0.02f);
    g_calls.Clear();
    desktop.SetKey(KeyCode::Space, true);
    world->Step(0.02f);
    // FixedUpdate runs before the poll and still reads 0. The handler comes next, and Update
    // already sees the new value.
    EXPECT_EQ(g_calls.calls, (std::vector<std::string>{"fixed 0", "performed 1", "update 1"}));
    EXPECT_TRUE(jump.WasPressedThisFrame());
    EXPECT_TRUE(jump.triggered());
    world->Step(0.02f);
    // The key is still held on this second frame: IsPressed stays true, while the two edge queries
    // last for one frame only.
    EXPECT_TRUE(jump.IsPressed());
    EXPECT_FALSE(jump.WasPressedThisFrame());
    EXPECT_FALSE(jump.triggered());
}

struct ActionTypeCase {
    const char* name;
    InputActionType type;
    // Each entry is the frame index followed by the notification, in the order raised.
    std::vector<std::string> expected;
};
// The frames run 0, 0.25, 0.25, 0.5, 0.75, 0.375, 0.625, 0. For a button, leaving zero at frame 1
// raises started, 0.5 at frame 3 performs, and 0.375 at frame 5 drops below the press point
// without a notification. That drop lets 0.625 at frame 6 perform again, and the return to zero at
// frame 7 cancels. Frame 2 repeats 0.25 and raises nothing for any type.
const ActionTypeCase cActionTypeCases[] = {
    // Performed on each rise through the press point.
    {.name = "button",
     .type = InputActionType::Button,
     .expected = {"1 started", "3 performed", "6 performed", "7 canceled"}},
    // Performed on each change to a non-zero value.
    {.name = "value",
     .type = InputActionType::Value,
     .expected = {"1 started", "1 performed", "3 performed", "4 performed", "5 performed", "6 performed",
                  "7 canceled"}},
    // Performed on each change, zero included.
    {.name = "pass through",
     .type = InputActionType::PassThrough,
     .expected = {"1 performed", "3 performed", "4 performed", "5 performed", "6 performed", "7 performed"}},
};
using ActionTypeTest = engine::testing::TableTest<InputActionTest, ActionTypeCase>;

TEST_P(ActionTypeTest, NotificationsFollowTheActionType) {
    const ActionTypeCase& row = GetParam();
    // The trigger's value at each frame.
    const float trigger[] = {0.0f, 0.25f, 0.25f, 0.5f, 0.75f, 0.375f, 0.625f, 0.0f};
    GameObject* owner = GameObject::Create("owner");
    InputAction action("trigger", row.type, "<XRController>{RightHand}/{trigger}");
    action.Enable();
    std::vector<std::string> events;
    // The handlers capture this variable by reference, so the loop below has to advance this one
    // and not declare its own; otherwise every event would be labelled 0.
    int frame = 0;
    auto record = [&](const char* what) {
        // The label is captured by value because it is a parameter of the outer lambda and is gone
        // by the time a notification arrives. The list and the frame index outlive the calls and
        // are taken by reference.
        return [&, what](const CallbackContext&) { events.push_back(std::to_string(frame) + " " + what); };
    };
    action.started.Subscribe(owner, record("started"));
    action.performed.Subscribe(owner, record("performed"));
    action.canceled.Subscribe(owner, record("canceled"));
    std::vector<int> pressedFrames;
    for (frame = 0; frame < static_cast<int>(std::size(trigger)); ++frame) {
        // The value is set before the step, so index N in the events stands for the poll that read
        // trigger[N].
        rig.sim.SetFeature(rig.right, CommonUsages::trigger, trigger[frame]);
        world->Step(0.02f);
        if (action.WasPressedThisFrame()) {
            pressedFrames.push_back(frame);
        }
    }
    EXPECT_EQ(events, row.expected);
    // Press edges follow the press point whatever the action type: the value reaches 0.5 at frame
    // 3, falls back at frame 5 and rises through it again at frame 6.
    EXPECT_EQ(pressedFrames, (std::vector<int>{3, 6}));
}
INSTANTIATE_TEST_SUITE_P(InputAction, ActionTypeTest, ::testing::ValuesIn(cActionTypeCases),
                         engine::testing::RowName{});

TEST_F(InputActionTest, DisabledActionReadsZeroAndRaisesNothing) {
    InputAction grab("grab", InputActionType::Button, "<XRController>{LeftHand}/{grip}");
    grab.AddBinding("<Keyboard>/g");
    int performed = 0;
    grab.performed.Subscribe(nullptr, [&](const CallbackContext&) { ++performed; });
    grab.Enable();
    // Both bindings are actuated in the same frame, grip at 0.25 and the key at 1. The action
    // reads 1, neither the sum nor the first binding, and performs once.
    rig.sim.SetFeature(rig.left, CommonUsages::grip, 0.25f);
    desktop.SetKey(KeyCode::G, true);
    world->Step(0.02f);
    EXPECT_EQ(grab.ReadValue<float>(), 1.0f) << "the most actuated binding drives the action";
    EXPECT_EQ(performed, 1);

    grab.Disable();
    // Disabling works at once: the value is zero before any further poll, although the key is
    // still down.
    EXPECT_EQ(grab.ReadValue<float>(), 0.0f);
    EXPECT_FALSE(grab.IsPressed());
    // Releasing and pressing again would be a new edge for an enabled action, so the unchanged
    // count shows that a disabled one ignores it.
    desktop.SetKey(KeyCode::G, false);
    world->Step(0.02f);
    desktop.SetKey(KeyCode::G, true);
    world->Step(0.02f);
    EXPECT_EQ(grab.ReadValue<float>(), 0.0f);
    EXPECT_EQ(performed, 1);

    // Enabled again while held: the next poll sees a fresh press.
    grab.Enable();
    world->Step(0.02f);
    EXPECT_EQ(performed, 2);
    EXPECT_TRUE(grab.WasPressedThisFrame());
}

TEST_F(InputActionTest, TwoDimensionalCompositeCombinesKeys) {
    InputAction move("move", InputActionType::Value);
    move.AddCompositeBinding("2DVector")
        .With("Up", "<Keyboard>/w")
        .With("Down", "<Keyboard>/s")
        .With("Left", "<Keyboard>/a")
        .With("Right", "<Keyboard>/d");
    move.Enable();
    // The composite itself sits at index 0 and its parts follow in the order they were added. Part
    // names are stored in lower case, so "Right" comes back as "right".
    ASSERT_EQ(move.bindings().size(), 5u);
    EXPECT_EQ(move.bindings()[0].path, "2DVector");
    EXPECT_TRUE(move.bindings()[0].isComposite);
    EXPECT_EQ(move.bindings()[4].name, "right");
    EXPECT_EQ(move.bindings()[4].path, "<Keyboard>/d");

    struct Row {
        std::vector<KeyCode> held;
        Vector2 expected;
    };
    // Opposite keys cancel and diagonals are scaled to length 1. W with D gives (1, 1), which
    // becomes about (0.707, 0.707); S, A and W lose the vertical part and leave (-1, 0).
    const Row rows[] = {
        {.held = {KeyCode::W}, .expected = {0.0f, 1.0f}},
        {.held = {KeyCode::A}, .expected = {-1.0f, 0.0f}},
        {.held = {KeyCode::W, KeyCode::D}, .expected = {0.70710677f, 0.70710677f}},
        {.held = {KeyCode::A, KeyCode::D}, .expected = {0.0f, 0.0f}},
        {.held = {KeyCode::S, KeyCode::A, KeyCode::W}, .expected = {-1.0f, 0.0f}},
    };
    for (const Row& row : rows) {
        // All four keys are set for each row, which also releases the ones held by the previous
        // row.
        for (KeyCode key : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D}) {
            desktop.SetKey(key, std::find(row.held.begin(), row.held.end(), key) != row.held.end());
        }
        world->Step(0.02f);
        SCOPED_TRACE(row.held.size());
        const Vector2 value = move.ReadValue<Vector2>();
        EXPECT_FLOAT_EQ(value.x, row.expected.x);
        EXPECT_FLOAT_EQ(value.y, row.expected.y);
    }
}

TEST_F(InputActionTest, UnknownPathsLogOnceAndReadZero) {
    // The paths break at different places: an unknown control on a known device, a usage that is
    // not a controller hand, an unclosed brace, an unsupported device and no device part at all.
    const char* paths[] = {
        "<Keyboard>/notAKey",
        "<XRController>{Head}/{grip}",
        // Poses are not action controls.
        "<XRController>{LeftHand}/{devicePosition}",
        "<XRController>{LeftHand}/{grip",
        "<Gamepad>/buttonSouth",
        "<Mouse>/sideButton",
        "grip",
    };
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        LogCapture log;
        InputAction action("bad", InputActionType::Button, path);
        action.Enable();
        world->Step(0.02f);
        // One warning covers construction, enabling and the poll together, so a bad path does not
        // fill the log frame after frame.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.CountContaining(path), 1);
        EXPECT_EQ(action.ReadValue<float>(), 0.0f);
        // The binding keeps the path as it was written, even though it leads to no control.
        EXPECT_EQ(action.bindings()[0].path, path);
    }
}

TEST_F(InputActionTest, ControllerConnectedLaterIsPickedUp) {
    // Disconnected before the action exists, so the path matches no device when the action is
    // enabled and first polled.
    rig.sim.Disconnect(rig.right);
    InputAction button("a", InputActionType::Button, "<XRController>{RightHand}/{primaryButton}");
    button.Enable();
    world->Step(0.02f);
    EXPECT_FALSE(button.IsPressed());
    // This is a new device with a handle of its own, so the feature is set through the new handle
    // and not through rig.right.
    const XRDevice right = rig.sim.Connect({"Late Right", "Simworks", XrRig::Hand(XRCharacteristics::Right)});
    rig.sim.SetFeature(right, CommonUsages::primaryButton, true);
    world->Step(0.02f);
    // The action has not been touched since it was enabled, so the poll itself has to find the new
    // controller by its path.
    EXPECT_TRUE(button.WasPressedThisFrame());
}

TEST_F(InputActionTest, ActionOutlivingItsWorldStaysSafe) {
    InputAction action("orphan", InputActionType::Button, "<Keyboard>/r");
    action.Enable();
    // Destroys the input system while the action is still enabled. From here on the test may touch
    // only the action, because the desktop reference points into the destroyed world.
    world.reset();
    EXPECT_EQ(action.ReadValue<float>(), 0.0f);
    action.Disable();
    // With no world left to poll it, enabling still succeeds and is remembered by the action
    // itself.
    action.Enable();
    EXPECT_TRUE(action.enabled());
}

}  // namespace
}  // namespace engine
