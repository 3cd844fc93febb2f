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
    const Vector3 cameraForward = camera->transform()->forward();
    const float maxDistance = camera->farClipPlane - camera->nearClipPlane;
    canvas->GetComponentsInChildren(graphics_);
    for (size_t drawIndex = 0; drawIndex < graphics_.size(); ++drawIndex) {
        Graphic* graphic = graphics_[drawIndex];
        if (!graphic->isActiveAndEnabled() || !graphic->raycastTarget || graphic->canvas() != canvas) {
            continue;
        }
        const RectTransform* rect = graphic->rectTransform();
        if (rect == nullptr || !CanvasGroup::AllowsRaycasts(*graphic->gameObject())) {
            continue;
        }
        const Transform& pose = *graphic->transform();
        const Vector3 normal = pose.forward();
        if (ignoreReversedGraphics && Vector3::Dot(cameraForward, normal) <= 0.0f) {
            continue;
        }
        const float along = Vector3::Dot(normal, ray.direction);
        if (along == 0.0f) {
            continue;
        }
        const float distance = Vector3::Dot(normal, pose.position() - ray.origin) / along;
        if (!(distance >= 0.0f) || distance > maxDistance) {
            continue;
        }
        const Vector3 point = ray.GetPoint(distance);
        const Vector3 local = pose.InverseTransformPoint(point);
        if (!rect->rect().Contains({local.x, local.y})) {
            continue;
        }
        RaycastResult& hit = results.emplace_back();
        hit.gameObject = graphic->gameObject();
        hit.module = this;
        hit.distance = distance;
        hit.index = static_cast<float>(results.size() - 1);
        hit.depth = static_cast<int>(drawIndex);
        hit.sortingLayer = canvas->sortingLayerID;
        hit.sortingOrder = canvas->sortingOrder;
        hit.worldPosition = point;
        hit.worldNormal = -normal;
        hit.screenPosition = eventData.position;
    }
    graphics_.clear();
}

}  // namespace engine
