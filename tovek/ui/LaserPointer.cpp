/*
 * Casts a ray in LateUpdate and poses a two-point line and an end marker from the result. A hit
 * places the line in world space and a miss in local space, so useWorldSpace is set together with
 * the points each time.
 */
#include "tovek/ui/LaserPointer.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace Tovek {

void LaserPointer::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("MaxRange", MaxRange);
    v.Field("ValidLayers", ValidLayers);
    v.Field("LaserEnd", LaserEnd);
    v.Field("UseLineRenderer", UseLineRenderer);
    v.Field("Active", Active);
}

void LaserPointer::Start() {
    line = GetComponent<engine::LineRenderer>();
}

void LaserPointer::LateUpdate() {
    engine::LineRenderer* laser = line.Get();
    engine::Transform* end = LaserEnd.Get();
    // Switching off disables the line even when UseLineRenderer is false; that flag only decides
    // whether the active laser touches it.
    if (!Active) {
        if (end != nullptr) {
            end->gameObject()->SetActive(false);
        }
        if (laser != nullptr) {
            laser->SetEnabled(false);
        }
        return;
    }
    if (UseLineRenderer && laser != nullptr) {
        laser->SetEnabled(true);
    }
    const engine::Vector3 origin = transform()->position();
    engine::RaycastHit hit;
    // Trigger colliders do not stop the beam.
    if (engine::Physics::Raycast(origin, transform()->forward(), hit, MaxRange, ValidLayers,
                                 engine::QueryTriggerInteraction::Ignore)) {
        if (UseLineRenderer && laser != nullptr) {
            laser->useWorldSpace = true;
            laser->SetPosition(0, origin);
            laser->SetPosition(1, hit.point);
        }
        if (end != nullptr) {
            end->gameObject()->SetActive(true);
            end->SetPosition(hit.point);
            // Turns the marker's Z axis onto the surface normal.
            end->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::forward, hit.normal));
        }
        return;
    }
    // On a miss the line runs MaxRange along this object's own Z, 25 by default.
    if (UseLineRenderer && laser != nullptr) {
        laser->useWorldSpace = false;
        laser->SetPosition(0, engine::Vector3::zero);
        laser->SetPosition(1, {0.0f, 0.0f, MaxRange});
    }
    if (end != nullptr) {
        end->SetLocalPosition({0.0f, 0.0f, MaxRange});
        end->gameObject()->SetActive(false);
    }
}

}  // namespace Tovek
