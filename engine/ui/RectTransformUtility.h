#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

/// Screen points against UI rectangles, through the camera that looks at them.
struct RectTransformUtility {
    /// Where the camera's ray through `screenPoint` meets the rect's plane. False without a
    /// camera, when the ray runs along the plane or the plane lies behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    /// The same point in the rect's local units.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    /// Whether that point lies inside the rect (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera);
};

}  // namespace engine
