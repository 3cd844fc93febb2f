#pragma once

#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {

/// Hits physics colliders along the ray of the camera on its object, so 3D objects can receive
/// pointer events. Triggers are hit as the project's query setting says.
class PhysicsRaycaster final : public BaseRaycaster {
public:
    static constexpr bool cDisallowMultiple = true;
    /// The most colliders one ray reports (the nearest ones).
    static constexpr int cMaxRayIntersections = 64;

    /// Layers reported, further limited by the camera's culling mask.
    LayerMask eventMask{-1};

    static void AddRequiredComponents(GameObject& object);

    Camera* eventCamera() const override;
    /// Every collider along the ray for the camera's clip range, nearest first.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;

    void VisitFields(FieldVisitor& visitor) override;

private:
    // Run-time state
    std::vector<RaycastHit> hits_;
};

}  // namespace engine
