#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumValues.h"
#include "engine/core/StaticEvent.h"
#include "engine/input/InputControlPath.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputAction;
class InputActionMap;
class InputSystem;
struct InputPollSources;

enum class InputActionType { Value = 0, Button = 1, PassThrough = 2 };
ENGINE_ENUM_VALUES(InputActionType, 0, 1, 2)

/// One binding as text. A composite ("2DVector") is followed by its parts, named "up", "down",
/// "left" and "right".
struct InputBinding {
    std::string path;
    std::string name;
    bool isComposite = false;
    bool isPartOfComposite = false;
};

/// What a callback receives; valid for the call only.
struct CallbackContext {
    InputAction* action = nullptr;

    template <class T>
    T ReadValue() const;
};

/// A named input bound to one or more controls. Values are refreshed once per frame at the input
/// poll, after the fixed steps, and the notifications are raised there. With several bindings the
/// control actuated most drives the action.
class InputAction {
public:
    /// The press point of Button actions and of IsPressed.
    static constexpr float cPressPoint = 0.5f;

    explicit InputAction(std::string name, InputActionType type = InputActionType::Value,
                         std::string_view bindingPath = {});
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    InputActionType type() const { return type_; }
    /// The map that holds the action; null for one made on its own.
    InputActionMap* actionMap() const { return map_; }

    /// A path no control has logs once and reads 0.
    void AddBinding(std::string_view path);

    /// Adds parts to a composite binding.
    class CompositeSyntax {
    public:
        /// Part "up", "down", "left" or "right" (any case), bound to a button-like control.
        CompositeSyntax& With(std::string_view part, std::string_view path);

    private:
        friend class InputAction;
        CompositeSyntax(InputAction& action, size_t resolved) : action_(action), resolved_(resolved) {}
        InputAction& action_;
        size_t resolved_;
    };
    /// "2DVector": (right - left, up - down), normalised when not zero. Other kinds log and read 0.
    CompositeSyntax AddCompositeBinding(std::string_view composite);
    const std::vector<InputBinding>& bindings() const { return bindings_; }

    void Enable();
    /// Reads 0 from now on and raises nothing.
    void Disable();
    bool enabled() const { return enabled_; }

    /// float or Vector2. Reading a 2D control as a float, or the reverse, logs once and gives 0.
    template <class T>
    T ReadValue() const;
    /// Actuated to the press point or more.
    bool IsPressed() const { return pressed_; }
    /// Pressed at this frame's poll and not at the previous one.
    bool WasPressedThisFrame() const { return pressed_ && !wasPressed_; }
    bool WasReleasedThisFrame() const { return !pressed_ && wasPressed_; }
    /// performed was raised at this frame's poll.
    bool triggered() const { return triggered_; }

    /// Actuation begins (Value, Button).
    ArgEvent<CallbackContext> started;
    /// Button: the value reaches the press point from below. Value: each change to a non-zero value.
    /// PassThrough: each change.
    ArgEvent<CallbackContext> performed;
    /// Actuation returns to zero (Value, Button).
    ArgEvent<CallbackContext> canceled;

    /// The input poll (host use).
    void Poll(const InputPollSources& sources);
    /// The world's input system went away.
    void DetachFromSystem() { system_ = nullptr; }

private:
    friend class InputActionMap;

    struct Resolved {
        std::optional<InputControlPath> control;
        bool isComposite = false;
        // up, down, left, right
        std::array<std::optional<InputControlPath>, 4> parts;
    };

    void WarnTypeOnce(const char* asked) const;

    std::string name_;
    InputActionType type_;
    InputActionMap* map_ = nullptr;
    std::vector<InputBinding> bindings_;
    std::vector<Resolved> resolved_;

    // Run-time state
    InputSystem* system_ = nullptr;
    bool enabled_ = false;
    Vector2 value_;
    bool valueIsTwoD_ = false;
    bool pressed_ = false;
    bool wasPressed_ = false;
    bool triggered_ = false;
    mutable bool typeWarned_ = false;
};

template <>
float InputAction::ReadValue<float>() const;
template <>
Vector2 InputAction::ReadValue<Vector2>() const;

template <class T>
T CallbackContext::ReadValue() const {
    return action != nullptr ? action->ReadValue<T>() : T{};
}

}  // namespace engine
