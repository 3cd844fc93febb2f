#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/Input.h"

namespace engine {

class InputAction;
struct XRDeviceRecord;

/// What an action reads at the poll: the controllers of either hand (null when absent) and the desktop
/// devices.
struct InputPollSources {
    const XRDeviceRecord* hands[2] = {nullptr, nullptr};
    const Keyboard* keyboard = nullptr;
    const Mouse* mouse = nullptr;
};

/// Desktop input and input actions advance here once per frame, after the fixed steps, so values
/// and notifications change at one point of the frame.
class InputSystem final : public WorldSystem {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;

    /// The state tests and scripts fill.
    DesktopInputState& desktop() { return desktop_; }

    CursorLockMode cursorLockState = CursorLockMode::None;
    bool cursorVisible = true;

    void AfterFixedSteps() override;
    void OnWorldShutdown() override;

    /// Enabled actions poll here; an action removes itself when disabled or destroyed.
    void Register(InputAction& action);
    void Unregister(InputAction& action);

    /// True the first time a name is given (for one log line per unknown axis).
    bool FirstWarning(std::string_view key);

private:
    World& world_;
    DesktopInputState desktop_;
    std::vector<InputAction*> actions_;
    bool actionsHaveHoles_ = false;
    std::vector<std::string> warned_;
};

}  // namespace engine
