#pragma once

#include <vector>

#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class EventSystem;
class GameObject;

/// What every UI event carries: the event system that sent it.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system);
    virtual ~BaseEventData() = default;

    Ref<EventSystem> eventSystem;
    /// Set by a handler that consumed the event.
    bool used = false;
    void Use() { used = true; }
    void Reset() { used = false; }
};

enum class PointerInputButton { Left = 0, Right = 1, Middle = 2 };
ENGINE_ENUM_VALUES(PointerInputButton, 0, 1, 2)

/// The state of one pointer: where it is, what it hits, presses and drags. An input module owns
/// one and keeps it from frame to frame; the event system's helpers keep the hover fields.
class PointerEventData final : public BaseEventData {
public:
    explicit PointerEventData(EventSystem* system) : BaseEventData(system) {}

    /// Pixels from the lower left of the event camera's screen.
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    PointerInputButton button = PointerInputButton::Left;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    /// The object hovered; `hovered` holds it and the ancestors that received enter.
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;

    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0.0f;

    /// The camera of the raycaster behind the current hit, or null.
    Camera* enterEventCamera() const;
    /// The camera of the raycaster behind the press hit, or null.
    Camera* pressEventCamera() const;
};

}  // namespace engine
