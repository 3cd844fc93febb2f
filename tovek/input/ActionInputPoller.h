#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>

#include "engine/input/InputAction.h"
#include "engine/math/Vector2.h"
#include "tovek/input/ControllerHand.h"
#include "tovek/input/InputPoller.h"

namespace Tovek {

/// The input-action back end: reads 22 named actions bound to the XR controllers' controls,
/// without clamping or dead zones, and never swaps stick and touchpad. It owns the actions, which
/// exist whatever the back end, since the XR back end falls back on the two trigger-touch ones.
class ActionInputPoller final : public InputPoller {
public:
    static constexpr std::size_t cActionCount = 22;

    void Poll(InputBridge& bridge) override;

    /// Makes a fresh set of enabled actions through the bridge's CreateInputAction; assigning
    /// frees (and so disables) the previous set.
    void CreateActions(InputBridge& bridge);
    /// In creation order ("leftGrip" first); all null before the first CreateActions.
    std::span<const std::unique_ptr<engine::InputAction>> Actions() const { return inputActions; }
    /// The hand's trigger-touch action reads above 0 once quantised; false while it is absent.
    bool TriggerNear(InputBridge& bridge, ControllerHand hand);

private:
    // A non-finite value reads 0 (or zero), reported once by the bridge.
    float ActionValue(InputBridge& bridge, std::size_t index);
    engine::Vector2 ActionAxis(InputBridge& bridge, std::size_t index);
    bool Pressed(InputBridge& bridge, std::size_t index);

    // Run-time state
    std::array<std::unique_ptr<engine::InputAction>, cActionCount> inputActions;
};

}  // namespace Tovek
