/*
 * Simulated keyboard, mouse and focus state is fed to the input system, and the tests check what
 * scripts then read through the static input classes. The setters on the desktop state become
 * visible only at the poll, which Step runs after FixedUpdate and before Update. A test therefore
 * sets the state, steps the world and then reads. Cursor settings are the exception and read back
 * at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/xr/Application.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

class DesktopInputTest : public testing::WorldFixture {
protected:
    // Refers to state inside the world's InputSystem. The base fixture has already made the world
    // when this initializer runs.
    DesktopInputState& desktop = world->GetSystem<InputSystem>().desktop();
};

// Samples the same key from both callbacks, so the test can compare what each sees on either side
// of the poll.
class KeyWatcher : public Behaviour {
public:
    void FixedUpdate() override { fixedHeld.push_back(Input::GetKey(KeyCode::H)); }
    void Update() override {
        // The pieces are joined in a fixed order and the trailing spaces belong to the expected
        // text: a press frame reads "down held ".
        std::string frame;
        frame += Input::GetKeyDown(KeyCode::H) ? "down " : "";
        frame += Input::GetKey(KeyCode::H) ? "held " : "";
        frame += Input::GetKeyUp(KeyCode::H) ? "up" : "";
        frames.push_back(frame);
    }
    std::vector<std::string> frames;
    std::vector<bool> fixedHeld;
};

TEST_F(DesktopInputTest, KeyEdgesLastExactlyOneFrame) {
    auto* watcher = GameObject::Create("watcher")->AddComponent<KeyWatcher>();
    // Covers idle, press, hold, release and a second press. It ends on a press so that the checks
    // after the loop can still find that edge.
    const bool held[] = {false, true, true, true, false, false, true};
    for (bool down : held) {
        desktop.SetKey(KeyCode::H, down);
        world->Step(0.02f);
    }
    EXPECT_EQ(watcher->frames,
              (std::vector<std::string>{"", "down held ", "held ", "held ", "up", "", "down held "}));
    // The poll runs after the fixed steps: a press shows there from the next frame on.
    EXPECT_EQ(watcher->fixedHeld, (std::vector<bool>{false, false, true, true, true, false, false}));
    const Keyboard* keyboard = Keyboard::current();
    ASSERT_NE(keyboard, nullptr);
    // The edge stays readable after Step returns, until the next poll replaces it.
    EXPECT_TRUE((*keyboard)[KeyCode::H].wasPressedThisFrame);
    EXPECT_FALSE((*keyboard)[KeyCode::J].isPressed);
}

TEST_F(DesktopInputTest, MouseMovementCountsForTheFrameOfThePoll) {
    LogCapture log;
    desktop.SetMousePosition({100.0f, 50.0f});
    // Moves made before one poll add up: 4 + 1 = 5 and -1 + 3 = 2. They also shift the position
    // from (100, 50) to (105, 52).
    desktop.MoveMouse({4.0f, -1.0f});
    desktop.MoveMouse({1.0f, 3.0f});
    desktop.Scroll({0.0f, -1.0f});
    desktop.SetMouseButton(1, true);
    world->Step(0.02f);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 5.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 2.0f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), -1.0f);
    EXPECT_EQ(Input::mousePosition(), Vector3(105.0f, 52.0f, 0.0f));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Mouse::current()->rightButton.isPressed);
    EXPECT_FALSE(Input::GetMouseButton(0));

    // With no new input, movement and scroll fall back to zero while the position and the held
    // button persist.
    world->Step(0.02f);
    EXPECT_EQ(Mouse::current()->delta, Vector2::zero);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero);
    EXPECT_EQ(Input::mousePosition(), Vector3(105.0f, 52.0f, 0.0f));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));

    // Reading this axis twice gives 0 both times but logs one warning, and the mouse axes above
    // logged none.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(DesktopInputTest, MissingDevicesReadReleased) {
    // Key and button are held before the devices go away, so the released readings come from the
    // disconnection and not from idle controls.
    desktop.SetKey(KeyCode::Escape, true);
    desktop.SetMouseButton(0, true);
    desktop.SetKeyboardConnected(false);
    desktop.SetMouseConnected(false);
    world->Step(0.02f);
    EXPECT_EQ(Keyboard::current(), nullptr);
    EXPECT_EQ(Mouse::current(), nullptr);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(5000))) << "out-of-range key";
}

TEST_F(DesktopInputTest, CursorAndFocusReadBackWhatWasSet) {
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
    // No step is needed here, whereas the focus change below waits for the poll.
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());

    desktop.SetFocused(false);
    EXPECT_TRUE(Application::isFocused()) << "focus changes at the poll";
    world->Step(0.02f);
    EXPECT_FALSE(Application::isFocused());
}

}  // namespace
}  // namespace engine
