#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BaseRaycaster;
class GameObject;

/// One thing a pointer ray hit, as a raycaster reports it to the event system.
struct RaycastResult {
    Ref<GameObject> gameObject;
    /// The raycaster that found it; its kind tells a graphic hit from a physics hit.
    Ref<BaseRaycaster> module;
    /// Metres along the ray from its origin on the camera's near plane.
    float distance = 0.0f;
    /// Order within the raycaster's own results.
    float index = 0.0f;
    /// Draw index within the canvas (later siblings higher); 0 for physics hits.
    int depth = 0;
    int sortingLayer = 0;
    /// The canvas's; 0 for physics hits.
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;

    /// Has both an object and a raycaster.
    bool isValid() const { return module && gameObject; }
    void Clear() { *this = RaycastResult(); }
};

}  // namespace engine
