#pragma once

#include <array>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A key or mouse button as this frame's input poll saw it.
struct ButtonControl {
    bool isPressed = false;
    /// True for exactly the frame of the press.
    bool wasPressedThisFrame = false;
    bool wasReleasedThisFrame = false;

    /// 1 while pressed, else 0.
    float ReadValue() const { return isPressed ? 1.0f : 0.0f; }
};

/// The keyboard of the current world; Keyboard::current() is null when none is connected.
class Keyboard {
public:
    static const Keyboard* current();

    /// Keys outside KeyCode read as released.
    const ButtonControl& operator[](KeyCode key) const;

private:
    friend class DesktopInputState;
    std::array<ButtonControl, cKeyCodeLimit> keys_{};
};

/// The mouse of the current world; Mouse::current() is null when none is connected.
class Mouse {
public:
    static const Mouse* current();

    ButtonControl leftButton;
    ButtonControl rightButton;
    ButtonControl middleButton;
    /// Movement this frame, in screen units.
    Vector2 delta;
    /// Wheel movement this frame.
    Vector2 scroll;
    /// Screen position.
    Vector2 position;

    /// 0 left, 1 right, 2 middle; others read as released.
    const ButtonControl& Button(int button) const;
};

/// The desktop input that a test, a script or a window fills. Changes are staged and become this
/// frame's state at the input poll, after the fixed steps; held keys stay held until released,
/// while mouse movement and scroll add up until the poll and then count for that frame only.
class DesktopInputState {
public:
    void SetKey(KeyCode key, bool down);
    /// 0 left, 1 right, 2 middle.
    void SetMouseButton(int button, bool down);
    /// Adds to this frame's delta and moves the position.
    void MoveMouse(Vector2 delta);
    void SetMousePosition(Vector2 position);
    void Scroll(Vector2 amount);
    /// Application focus from the next poll.
    void SetFocused(bool focused) { focused_ = focused; }
    void SetKeyboardConnected(bool connected) { keyboardConnected_ = connected; }
    void SetMouseConnected(bool connected) { mouseConnected_ = connected; }

    const Keyboard* keyboard() const { return keyboardConnected_ ? &keyboard_ : nullptr; }
    const Mouse* mouse() const { return mouseConnected_ ? &mouse_ : nullptr; }
    bool focused() const { return focused_; }

    /// The poll: staged changes become this frame's state.
    void Advance();

private:
    std::array<bool, cKeyCodeLimit> keysDown_{};
    std::array<bool, 3> buttonsDown_{};
    Vector2 pendingDelta_;
    Vector2 pendingScroll_;
    Vector2 position_;
    bool focused_ = true;
    bool keyboardConnected_ = true;
    bool mouseConnected_ = true;
    Keyboard keyboard_;
    Mouse mouse_;
};

}  // namespace engine
