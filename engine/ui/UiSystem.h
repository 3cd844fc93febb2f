#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class BaseRaycaster;
class EventSystem;
class World;

/// Keeps the world's enabled event systems and raycasters. They add themselves on enable and
/// leave on disable and removal, so these pointers never outlive their components.
class UiSystem final : public WorldSystem {
public:
    explicit UiSystem(World& world) { static_cast<void>(world); }

    /// In the order they were enabled.
    const std::vector<BaseRaycaster*>& raycasters() const { return raycasters_; }
    const std::vector<EventSystem*>& eventSystems() const { return eventSystems_; }

    void OnWorldShutdown() override;

private:
    friend class BaseRaycaster;
    friend class EventSystem;

    void Add(BaseRaycaster& raycaster);
    void Remove(BaseRaycaster& raycaster);
    void Add(EventSystem& eventSystem);
    void Remove(EventSystem& eventSystem);

    std::vector<BaseRaycaster*> raycasters_;
    std::vector<EventSystem*> eventSystems_;
};

}  // namespace engine
