/*
 * Setters write to staging fields, and Advance turns those into the keyboard and mouse state that
 * readers get through the current world's input system. Two opposite changes to a key between
 * polls leave no trace, because the last one staged is what Advance sees.
 */
#include "engine/input/DesktopInput.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// Lookups return references, so the fallback for an out-of-range key or button has to outlive the
// call.
const ButtonControl cReleased;

// Both edges compare against the old isPressed, so it must be overwritten last. With down true on
// two polls running, the first gives a press edge and the second gives none.
void Edge(ButtonControl& control, bool down) {
    control.wasPressedThisFrame = down && !control.isPressed;
    control.wasReleasedThisFrame = !down && control.isPressed;
    control.isPressed = down;
}

}  // namespace

const Keyboard* Keyboard::current() {
    World* world = World::Current();
    return world != nullptr ? world->GetSystem<InputSystem>().desktop().keyboard() : nullptr;
}

const ButtonControl& Keyboard::operator[](KeyCode key) const {
    const int index = static_cast<int>(key);
    // Index 0 reads as released, and SetKey refuses it too.
    return index > 0 && index < cKeyCodeLimit ? keys_[index] : cReleased;
}

const Mouse* Mouse::current() {
    World* world = World::Current();
    return world != nullptr ? world->GetSystem<InputSystem>().desktop().mouse() : nullptr;
}

const ButtonControl& Mouse::Button(int button) const {
    switch (button) {
        case 0:
            return leftButton;
        case 1:
            return rightButton;
        case 2:
            return middleButton;
        default:
            return cReleased;
    }
}

void DesktopInputState::SetKey(KeyCode key, bool down) {
    const int index = static_cast<int>(key);
    if (index > 0 && index < cKeyCodeLimit) {
        keysDown_[index] = down;
    }
}

void DesktopInputState::SetMouseButton(int button, bool down) {
    if (button >= 0 && button < static_cast<int>(buttonsDown_.size())) {
        buttonsDown_[button] = down;
    }
}

void DesktopInputState::MoveMouse(Vector2 delta) {
    pendingDelta_ += delta;
    position_ += delta;
}

void DesktopInputState::SetMousePosition(Vector2 position) {
    // Leaves the pending delta alone, so a jump made this way is not reported as movement.
    position_ = position;
}

void DesktopInputState::Scroll(Vector2 amount) {
    pendingScroll_ += amount;
}

void DesktopInputState::Advance() {
    for (int i = 0; i < cKeyCodeLimit; ++i) {
        Edge(keyboard_.keys_[i], keysDown_[i]);
    }
    Edge(mouse_.leftButton, buttonsDown_[0]);
    Edge(mouse_.rightButton, buttonsDown_[1]);
    Edge(mouse_.middleButton, buttonsDown_[2]);
    mouse_.delta = pendingDelta_;
    mouse_.scroll = pendingScroll_;
    mouse_.position = position_;
    // Movement and scroll are cleared once published, or they would count again next frame;
    // position_ is absolute and carries over.
    pendingDelta_ = Vector2::zero;
    pendingScroll_ = Vector2::zero;
}

}  // namespace engine
