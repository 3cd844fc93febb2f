#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/StaticEvent.h"

namespace Tovek {

/// Shows the controller model matching the connected controllers. Its children are the models:
/// 0 the Quest 2 model, 1 the Quest model, 2 the Rift model.
class ControllerModelSelector : public engine::Behaviour {
public:
    /// Picks a child from the controller name ("quest 2", "quest", "rift"); other names change nothing.
    void UpdateControllerModel();
    /// Deactivates the current model and activates child `index`; an index that is not a child
    /// changes nothing.
    void EnableChildController(int index);

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    // Run-time state
    int currentChild = 0;
    bool quitting = false;
    engine::StaticEvent::Token foundToken = 0;
};

}  // namespace Tovek
