/*
 * Advances desktop input and then polls the enabled actions, once per frame. Actions add and
 * remove themselves through Register and Unregister, also from handlers running inside the poll,
 * so removal leaves a null slot that is swept out afterwards. The list does not own its actions;
 * on shutdown each remaining one is detached.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputAction.h"
#include "engine/xr/Application.h"
#include "engine/xr/XRSystem.h"

namespace engine {

InputSystem::InputSystem(World& world) : world_(world) {
    // The XR layer advances first in every frame phase.
    world_.GetSystem<XRSystem>();
}

// Keeps actions from pointing at a dead system. After an earlier shutdown the list is empty and
// this does nothing.
InputSystem::~InputSystem() {
    OnWorldShutdown();
}

void InputSystem::OnWorldShutdown() {
    for (InputAction* action : actions_) {
        if (action != nullptr) {
            action->DetachFromSystem();
        }
    }
    actions_.clear();
}

// Duplicates are not filtered: an action registered twice is polled twice, and Unregister clears
// one slot per call.
void InputSystem::Register(InputAction& action) {
    actions_.push_back(&action);
}

void InputSystem::Unregister(InputAction& action) {
    auto found = std::find(actions_.begin(), actions_.end(), &action);
    if (found != actions_.end()) {
        // A hole, not an erase: the poll may be walking the list.
        *found = nullptr;
        actionsHaveHoles_ = true;
    }
}

void InputSystem::AfterFixedSteps() {
    // Must come before the poll, so that actions read this frame's keyboard and mouse state.
    desktop_.Advance();
    Application::SetIsFocused(desktop_.focused());

    InputPollSources sources;
    const XRProvider& xr = world_.GetSystem<XRSystem>().provider();
    const XRDevice left = XRDevices::GetDeviceAtNode(XRNode::LeftHand);
    const XRDevice right = XRDevices::GetDeviceAtNode(XRNode::RightHand);
    sources.hands[0] = xr.FindDevice(left.id());
    sources.hands[1] = xr.FindDevice(right.id());
    sources.keyboard = desktop_.keyboard();
    sources.mouse = desktop_.mouse();

    // Actions enabled by a handler during the poll wait for the next one.
    const size_t count = actions_.size();
    // Walks by index because a Register during the poll may reallocate the vector and invalidate
    // iterators.
    for (size_t i = 0; i < count; ++i) {
        if (InputAction* action = actions_[i]) {
            action->Poll(sources);
        }
    }
    if (actionsHaveHoles_) {
        std::erase(actions_, nullptr);
        actionsHaveHoles_ = false;
    }
}

bool InputSystem::FirstWarning(std::string_view key) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) {
        return false;
    }
    // Stores a copy, so the caller's text need not outlive the call.
    warned_.emplace_back(key);
    return true;
}

}  // namespace engine
