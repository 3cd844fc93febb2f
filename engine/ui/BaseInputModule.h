#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem;
class GameObject;

/// Base of the input modules that turn a device into UI events. It sits on the event system's
/// object (one is added when missing), and the event system calls Process on the first enabled
/// module once per frame.
class BaseInputModule : public Behaviour {
public:
    static void AddRequiredComponents(GameObject& object);

    /// The event system on this object, or null.
    EventSystem* eventSystem() const;
    /// One frame of input: ray casts, hover, presses, drags.
    virtual void Process() = 0;

    /// The first result that has an object, else an empty result.
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
    /// The nearest object that is `a` or an ancestor of it and also `b` or an ancestor of `b`.
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);

protected:
    BaseInputModule() = default;

    /// Moves the hover to `newTarget`: exit goes from the old target up to, not including, the
    /// common ancestor and enter from the new target up to it, to each object in the chains.
    /// A null target (or a lost old one) sends exit to everything hovered first.
    void HandlePointerExitAndEnter(PointerEventData& eventData, GameObject* newTarget);

    // Run-time state
    /// Reused by the module's ray casts from frame to frame.
    std::vector<RaycastResult> m_RaycastResultCache;
};

}  // namespace engine
