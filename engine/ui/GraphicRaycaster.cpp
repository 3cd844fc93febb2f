/*
 * Intersects the pointer's ray with the plane of each graphic on a world-space canvas and appends
 * the hits unsorted; EventSystem::RaycastAll orders them. Raycast first brings the cached entries
 * up to date through RebuildIfChanged, then tests them from cheap to costly. Flags and poses are
 * read live, so only membership and draw order depend on the cache.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GraphicRaycaster::AddRequiredComponents(GameObject& object) {
    if (object.GetComponent<Canvas>() == nullptr) {
        object.AddComponent<Canvas>();
    }
}

void GraphicRaycaster::VisitFields(FieldVisitor& v) {
    BaseRaycaster::VisitFields(v);
    v.Field("ignoreReversedGraphics", ignoreReversedGraphics);
}

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas != nullptr ? canvas->worldCamera.Get() : nullptr;
}

void GraphicRaycaster::RebuildIfChanged(Canvas& canvas) {
    // The counters start at UINT64_MAX, so the first call builds the list. The canvas is compared
    // too, because the entries belong to one canvas.
    if (builtRegistry_ == Graphic::registryChangeCount() &&
        builtHierarchy_ == Transform::hierarchyChangeCount() && builtFor_ == &canvas) {
        return;
    }
    builtRegistry_ = Graphic::registryChangeCount();
    builtHierarchy_ = Transform::hierarchyChangeCount();
    builtFor_ = &canvas;
    entries_.clear();
    canvas.GetComponentsInChildren(graphics_);
    for (size_t drawIndex = 0; drawIndex < graphics_.size(); ++drawIndex) {
        Graphic* graphic = graphics_[drawIndex];
        // A graphic under a nested canvas belongs to that canvas's raycaster.
        if (graphic->canvas() == &canvas) {
            // The index also counts graphics of nested canvases, so depths can have gaps: if the
            // second of three is nested, the others get 0 and 2. Only their order matters.
            entries_.push_back({graphic, graphic->rectTransform(), static_cast<int>(drawIndex)});
        }
    }
    graphics_.clear();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->isActiveAndEnabled() || canvas->renderMode != RenderMode::WorldSpace) {
        return;
    }
    const Camera* camera = eventCamera();
    if (camera == nullptr) {
        return;
    }
    const Ray ray = camera->ScreenPointToRay(Vector3(eventData.position.x, eventData.position.y, 0.0f));
    if (!ray.origin.IsFinite() || !ray.direction.IsFinite()) {
        return;
    }
    RebuildIfChanged(*canvas);
    const Vector3 cameraForward = camera->transform()->forward();
    const float maxDistance = camera->farClipPlane - camera->nearClipPlane;
    for (const Entry& entry : entries_) {
        Graphic* graphic = entry.graphic.Get();
        const RectTransform* rect = entry.rect.Get();
        // A cached graphic may be gone, and raycastTarget can change without moving either
        // counter, so both are checked on each cast.
        if (graphic == nullptr || rect == nullptr || !graphic->raycastTarget ||
            !graphic->isActiveAndEnabled()) {
            continue;
        }
        const Transform& pose = *graphic->transform();
        const Vector3 normal = pose.forward();
        // A graphic faces the camera when its forward points the same way as the camera's;
        // edge-on, at 0, counts as reversed.
        if (ignoreReversedGraphics && Vector3::Dot(cameraForward, normal) <= 0.0f) {
            continue;
        }
        const float along = Vector3::Dot(normal, ray.direction);
        // A ray parallel to the plane never crosses it, and the division below would be by zero.
        if (along == 0.0f) {
            continue;
        }
        // Distance along the ray to the plane: from the origin along (0, 0, 1), a graphic at z = 5
        // with the same normal gives 5 / 1 = 5.
        const float distance = Vector3::Dot(normal, pose.position() - ray.origin) / along;
        // Written as a negated test so that NaN is rejected along with planes behind the origin.
        if (!(distance >= 0.0f) || distance > maxDistance) {
            continue;
        }
        const Vector3 point = ray.GetPoint(distance);
        // The rect is in the graphic's local space, so the point is brought there before the test.
        const Vector3 local = pose.InverseTransformPoint(point);
        // The group walk is the costly test, so it runs only for graphics the ray meets.
        if (!rect->rect().Contains({local.x, local.y}) ||
            !CanvasGroup::AllowsRaycasts(*graphic->gameObject())) {
            continue;
        }
        RaycastResult& hit = results.emplace_back();
        hit.gameObject = graphic->gameObject();
        hit.module = this;
        hit.distance = distance;
        // The list is shared by the raycasters of one cast: after two earlier hits, this one gets
        // index 2.
        hit.index = static_cast<float>(results.size() - 1);
        hit.depth = entry.depth;
        hit.sortingLayer = canvas->sortingLayerID;
        hit.sortingOrder = canvas->sortingOrder;
        hit.worldPosition = point;
        hit.worldNormal = -normal;
        hit.screenPosition = eventData.position;
    }
}

}  // namespace engine
