#pragma once

#include <string_view>

#include "engine/core/EnumValues.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Key and mouse reads of the current world, as polled this frame. Everything reads released or
/// zero when no world is current or the device is not connected.
struct Input {
    static bool GetKey(KeyCode key);
    /// True for exactly the frame of the press.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// "Mouse X" and "Mouse Y": this frame's movement in screen units; "Mouse ScrollWheel": vertical
    /// scroll. Other names log once and read 0.
    static float GetAxis(std::string_view axis);
    /// Screen position (z is 0).
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
};

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };
ENGINE_ENUM_VALUES(CursorLockMode, 0, 1, 2)

/// The cursor of the current world. Headless: reads return what was last set.
struct Cursor {
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace engine
