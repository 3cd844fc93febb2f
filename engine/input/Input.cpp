/*
 * Answers static input queries by looking up the current world on each call, so nothing is cached
 * here and a change of world takes effect at once. Key and button reads go through Key and
 * MouseButton, which turn a missing device into a released control; cursor settings live in the
 * world's InputSystem and need a current world to be stored.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

InputSystem* System() {
    World* world = World::Current();
    return world != nullptr ? &world->GetSystem<InputSystem>() : nullptr;
}

// Returns a copy because the fallback is a temporary, to which a reference would dangle.
ButtonControl Key(KeyCode key) {
    const Keyboard* keyboard = Keyboard::current();
    return keyboard != nullptr ? (*keyboard)[key] : ButtonControl{};
}

ButtonControl MouseButton(int button) {
    const Mouse* mouse = Mouse::current();
    return mouse != nullptr ? mouse->Button(button) : ButtonControl{};
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return Key(key).isPressed;
}
bool Input::GetKeyDown(KeyCode key) {
    return Key(key).wasPressedThisFrame;
}
bool Input::GetKeyUp(KeyCode key) {
    return Key(key).wasReleasedThisFrame;
}
bool Input::GetMouseButton(int button) {
    return MouseButton(button).isPressed;
}
bool Input::GetMouseButtonDown(int button) {
    return MouseButton(button).wasPressedThisFrame;
}
bool Input::GetMouseButtonUp(int button) {
    return MouseButton(button).wasReleasedThisFrame;
}

float Input::GetAxis(std::string_view axis) {
    const Mouse* mouse = Mouse::current();
    // The mouse axes are matched before the warning, so a known name read without a mouse gives 0
    // silently.
    if (axis == "Mouse X") {
        return mouse != nullptr ? mouse->delta.x : 0.0f;
    }
    if (axis == "Mouse Y") {
        return mouse != nullptr ? mouse->delta.y : 0.0f;
    }
    if (axis == "Mouse ScrollWheel") {
        return mouse != nullptr ? mouse->scroll.y : 0.0f;
    }
    InputSystem* system = System();
    // FirstWarning is asked only for unknown names and limits the log for code that reads an axis
    // every frame. With no current world nothing is logged.
    if (system != nullptr && system->FirstWarning(axis)) {
        Debug::LogWarning("Input axis \"" + std::string(axis) + "\" is not defined; it reads 0.");
    }
    return 0.0f;
}

Vector3 Input::mousePosition() {
    const Mouse* mouse = Mouse::current();
    return mouse != nullptr ? Vector3(mouse->position) : Vector3::zero;
}

Vector2 Input::mouseScrollDelta() {
    const Mouse* mouse = Mouse::current();
    return mouse != nullptr ? mouse->scroll : Vector2::zero;
}

CursorLockMode Cursor::lockState() {
    InputSystem* system = System();
    return system != nullptr ? system->cursorLockState : CursorLockMode::None;
}

void Cursor::SetLockState(CursorLockMode mode) {
    // With no current world the new mode is dropped, and lockState keeps answering None.
    if (InputSystem* system = System()) {
        system->cursorLockState = mode;
    }
}

bool Cursor::visible() {
    InputSystem* system = System();
    // Defaults to visible when there is no world to ask.
    return system == nullptr || system->cursorVisible;
}

void Cursor::SetVisible(bool visible) {
    if (InputSystem* system = System()) {
        system->cursorVisible = visible;
    }
}

}  // namespace engine
