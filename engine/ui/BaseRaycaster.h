#pragma once

#include <climits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class PointerEventData;

/// Finds what a pointer's ray hits for the event system. Enabled raycasters on active objects
/// take part in EventSystem::RaycastAll.
class BaseRaycaster : public Behaviour {
public:
    /// The camera whose screen the pointer position is on; null means this raycaster hits nothing.
    virtual Camera* eventCamera() const = 0;
    /// Sorting between raycasters (higher first); world-space and physics raycasters report the lowest.
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }
    /// Appends this raycaster's hits for the pointer to `results`.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    BaseRaycaster() = default;
};

}  // namespace engine
