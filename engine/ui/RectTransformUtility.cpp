/*
 * Projects a screen point onto a UI rectangle's plane through a camera ray. Each function builds
 * on the one before it: world point, then local point, then the inside test. A failure at the
 * first step carries through as false, and the local point is left unwritten.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    if (camera == nullptr || !std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) {
        return false;
    }
    const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    const Transform& pose = *rect.transform();
    const Plane plane(pose.rotation() * Vector3::back, pose.position());
    float enter = 0.0f;
    // Written as a negation so that a NaN distance fails too.
    if (!plane.Raycast(ray, enter) || !(enter >= 0.0f)) {
        return false;
    }
    worldPoint = ray.GetPoint(enter);
    // worldPoint is already written here, so callers must go by the return value.
    return worldPoint.IsFinite();
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
        return false;
    }
    const Vector3 local = rect.transform()->InverseTransformPoint(world);
    // The local origin is the pivot, the same origin rect() uses, so the two can be compared; z is
    // dropped because the point lies on the rect's plane.
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

}  // namespace engine
