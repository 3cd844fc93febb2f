/*
 * Turns a pointer position into a camera ray and appends one result per physics collider hit.
 * Raycast takes the camera on its own object, fills the reused hits_ buffer and copies the hits to
 * the caller's list without clearing it. A missing camera or a non-finite ray adds nothing.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void PhysicsRaycaster::AddRequiredComponents(GameObject& object) {
    if (object.GetComponent<Camera>() == nullptr) {
        object.AddComponent<Camera>();
    }
}

void PhysicsRaycaster::VisitFields(FieldVisitor& v) {
    BaseRaycaster::VisitFields(v);
    v.Field("eventMask", eventMask);
}

Camera* PhysicsRaycaster::eventCamera() const {
    return GetComponent<Camera>();
}

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    const Camera* camera = eventCamera();
    if (camera == nullptr) {
        return;
    }
    const Ray ray = camera->ScreenPointToRay(Vector3(eventData.position.x, eventData.position.y, 0.0f));
    if (!ray.origin.IsFinite() || !ray.direction.IsFinite()) {
        return;
    }
    hits_.resize(cMaxRayIntersections);
    // The ray starts on the near plane, so its length is the clip range: planes at 0.5 and 100
    // give 99.5. A layer must be in both masks to be hit.
    const int count = Physics::RaycastNonAlloc(ray, hits_, camera->farClipPlane - camera->nearClipPlane,
                                               eventMask.value & camera->cullingMask.value);
    for (int i = 0; i < count; ++i) {
        const Collider* collider = hits_[i].collider();
        if (collider == nullptr) {
            continue;
        }
        RaycastResult& hit = results.emplace_back();
        hit.gameObject = collider->gameObject();
        hit.module = this;
        hit.distance = hits_[i].distance;
        // The place in the whole list, so it starts at 0 only if the list came in empty.
        hit.index = static_cast<float>(results.size() - 1);
        hit.worldPosition = hits_[i].point;
        hit.worldNormal = hits_[i].normal;
        hit.screenPosition = eventData.position;
    }
}

}  // namespace engine
