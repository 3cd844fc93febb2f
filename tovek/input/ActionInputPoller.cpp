/*
 * Reads the controllers' input actions and writes the results into the InputBridge. CreateActions
 * fills the action array from a table, and Poll then walks it by index, passing new and stored
 * values to the InputValueRules helpers for the press and release flags. The bridge therefore
 * holds the previous poll's state until Poll overwrites it, which makes the order of statements
 * there matter.
 */
#include "tovek/input/ActionInputPoller.h"

#include <cmath>
#include <iterator>

#include "tovek/input/InputBridge.h"
#include "tovek/input/InputValueRules.h"

namespace Tovek {

using engine::Vector2;
using InputValueRules::AnalogPress;
using InputValueRules::AnalogRelease;
using InputValueRules::Button;

namespace {

// Indices into inputActions, in creation order.
enum Action : std::size_t {
    // Each enumerator is also the row number in cActions, so a new action needs both entries at
    // the same place. Left unscoped, the names convert to array indices without a cast.
    LeftGripAction,
    LeftTriggerAction,
    LeftTriggerNearAction,
    RightGripAction,
    RightTriggerAction,
    RightTriggerNearAction,
    LeftThumbstickAction,
    LeftThumbstickDownAction,
    LeftThumbNearAction,
    LeftTouchpadAction,
    LeftTouchpadDownAction,
    RightThumbstickAction,
    RightThumbstickDownAction,
    RightThumbNearAction,
    RightTouchpadAction,
    RightTouchpadDownAction,
    AButtonAction,
    BButtonAction,
    XButtonAction,
    YButtonAction,
    StartButtonAction,
    BackButtonAction,
};

// One row of the table, handed field by field to the bridge's CreateInputAction.
struct ActionDefinition {
    const char* name;
    const char* bindingPath;
    bool valueType;
};

constexpr ActionDefinition cActions[] = {
    {"leftGrip", "<XRController>{LeftHand}/{grip}", true},
    {"leftTrigger", "<XRController>{LeftHand}/{trigger}", true},
    {"leftTriggerNear", "<XRController>{LeftHand}/triggerTouched", true},
    {"rightGrip", "<XRController>{RightHand}/{grip}", true},
    {"rightTrigger", "<XRController>{RightHand}/{trigger}", true},
    {"rightTriggerNear", "<XRController>{RightHand}/triggerTouched", true},
    {"leftThumbstick", "<XRController>{LeftHand}/{primary2DAxis}", true},
    {"leftThumbstickDown", "<XRController>{LeftHand}/{primary2DAxisClick}", false},
    {"leftThumbNear", "<XRController>{LeftHand}/thumbstickTouched", true},
    {"leftTouchpad", "<XRController>{LeftHand}/{secondary2DAxis}", true},
    {"leftTouchpadDown", "<XRController>{LeftHand}/{secondary2DAxisClick}", false},
    {"rightThumbstick", "<XRController>{RightHand}/{primary2DAxis}", true},
    {"rightThumbstickDown", "<XRController>{RightHand}/{primary2DAxisClick}", false},
    {"rightThumbNear", "<XRController>{RightHand}/thumbstickTouched", true},
    {"rightTouchpad", "<XRController>{RightHand}/{secondary2DAxis}", true},
    {"rightTouchpadDown", "<XRController>{RightHand}/{secondary2DAxisClick}", false},
    {"aButton", "<XRController>{RightHand}/{primaryButton}", false},
    {"bButton", "<XRController>{RightHand}/{secondaryButton}", false},
    {"xButton", "<XRController>{LeftHand}/{primaryButton}", false},
    {"yButton", "<XRController>{LeftHand}/{secondaryButton}", false},
    {"startButton", "<XRController>{RightHand}/{menu}", false},
    {"backButton", "<XRController>{LeftHand}/{menu}", false},
};
// This catches a missing or extra row, but it compares counts only. Two swapped rows would still
// compile and feed the wrong control, so the order has to be kept by hand.
static_assert(std::size(cActions) == ActionInputPoller::cActionCount);

}  // namespace

void ActionInputPoller::CreateActions(InputBridge& bridge) {
    // Assigning frees the previous enable's action, which leaves the input poll with it.
    for (std::size_t i = 0; i < inputActions.size(); ++i) {
        inputActions[i] =
            bridge.CreateInputAction(cActions[i].name, cActions[i].bindingPath, cActions[i].valueType);
    }
}

// An action that does not exist reads as 0, so polling before CreateActions gives idle controls
// instead of a null access.
float ActionInputPoller::ActionValue(InputBridge& bridge, std::size_t index) {
    const engine::InputAction* action = inputActions[index].get();
    const float value = action != nullptr ? action->ReadValue<float>() : 0.0f;
    // A NaN must stop here: Poll would otherwise store it in the bridge, where it serves as the
    // previous value of the next poll.
    if (!std::isfinite(value)) {
        bridge.ReportBadValue(cActions[index].name);
        return 0.0f;
    }
    return value;
}

// The two-axis counterpart of ActionValue. One bad component discards the whole vector, and the
// result is not rounded.
Vector2 ActionInputPoller::ActionAxis(InputBridge& bridge, std::size_t index) {
    const engine::InputAction* action = inputActions[index].get();
    const Vector2 value = action != nullptr ? action->ReadValue<Vector2>() : Vector2::zero;
    if (!value.IsFinite()) {
        bridge.ReportBadValue(cActions[index].name);
        return Vector2::zero;
    }
    return value;
}

// Rounding first keeps sensor noise from counting as a press: a reading of 0.0004 becomes 0 and is
// not pressed, while 0.002 stays above 0 and is. Clicks and touches are read as floats too.
bool ActionInputPoller::Pressed(InputBridge& bridge, std::size_t index) {
    return InputBridge::RoundToThousandths(ActionValue(bridge, index)) > 0.0f;
}

// Any hand other than Right, None included, reads the left action.
bool ActionInputPoller::TriggerNear(InputBridge& bridge, ControllerHand hand) {
    const std::size_t index = hand == ControllerHand::Right ? RightTriggerNearAction : LeftTriggerNearAction;
    return inputActions[index] != nullptr && Pressed(bridge, index);
}

void ActionInputPoller::Poll(InputBridge& bridge) {
    // Read once, so both hands are judged against the same threshold throughout this poll.
    const float t = bridge.DownThreshold();
    const auto pressed = [this, &bridge](std::size_t index) { return Pressed(bridge, index); };
    const auto quantised = [this, &bridge](std::size_t index) {
        return InputBridge::RoundToThousandths(ActionValue(bridge, index));
    };

    // Keeps the trigger value of the last poll, because the bridge field is overwritten before
    // AnalogRelease needs it. Say it was 0.8 and now reads 0.2: AnalogPress gets 0.2 and the
    // stored 0.8, the field becomes 0.2, and AnalogRelease gets 0.2 and the saved 0.8. Without the
    // copy it would compare 0.2 with itself.
    float previous = bridge.LeftTrigger;
    float value = quantised(LeftGripAction);
    AnalogPress(value, bridge.LeftGrip, t, bridge.LeftGripDown);
    // Stored only after AnalogPress has seen the old value. The grip needs no saved copy, since no
    // release is worked out for it.
    bridge.LeftGrip = value;
    value = quantised(LeftTriggerAction);
    AnalogPress(value, bridge.LeftTrigger, t, bridge.LeftTriggerDown);
    bridge.LeftTrigger = value;
    bridge.LeftTriggerNear = pressed(LeftTriggerNearAction);
    AnalogRelease(bridge.LeftTrigger, previous, t, bridge.LeftTriggerUp);

    // The same sequence for the right hand, reusing both locals; previous has to be reloaded
    // before the right trigger is overwritten.
    previous = bridge.RightTrigger;
    value = quantised(RightGripAction);
    AnalogPress(value, bridge.RightGrip, t, bridge.RightGripDown);
    bridge.RightGrip = value;
    value = quantised(RightTriggerAction);
    AnalogPress(value, bridge.RightTrigger, t, bridge.RightTriggerDown);
    bridge.RightTrigger = value;
    bridge.RightTriggerNear = pressed(RightTriggerNearAction);
    AnalogRelease(bridge.RightTrigger, previous, t, bridge.RightTriggerUp);

    // Sticks are always the primary 2D axis here, touchpads the secondary one.
    bridge.LeftThumbstickAxis = ActionAxis(bridge, LeftThumbstickAction);
    // The held state is passed along with its edge flags, so the bridge field must not be assigned
    // beforehand or the change since the last poll would be lost.
    Button(pressed(LeftThumbstickDownAction), bridge.LeftThumbstick, bridge.LeftThumbstickDown,
           bridge.LeftThumbstickUp);
    bridge.LeftThumbNear = pressed(LeftThumbNearAction);
    bridge.LeftTouchPadAxis = ActionAxis(bridge, LeftTouchpadAction);

    bridge.RightThumbstickAxis = ActionAxis(bridge, RightThumbstickAction);
    Button(pressed(RightThumbstickDownAction), bridge.RightThumbstick, bridge.RightThumbstickDown,
           bridge.RightThumbstickUp);
    bridge.RightThumbNear = pressed(RightThumbNearAction);
    bridge.RightTouchPadAxis = ActionAxis(bridge, RightTouchpadAction);

    Button(pressed(AButtonAction), bridge.AButton, bridge.AButtonDown, bridge.AButtonUp);
    Button(pressed(BButtonAction), bridge.BButton, bridge.BButtonDown, bridge.BButtonUp);
    Button(pressed(XButtonAction), bridge.XButton, bridge.XButtonDown, bridge.XButtonUp);
    Button(pressed(YButtonAction), bridge.YButton, bridge.YButtonDown, bridge.YButtonUp);
    // Start and back use the shorter form of Button, which has no release flag to fill.
    Button(pressed(StartButtonAction), bridge.StartButton, bridge.StartButtonDown);
    Button(pressed(BackButtonAction), bridge.BackButton, bridge.BackButtonDown);
}

}  // namespace Tovek
