/*
 * Translates the XR state of two controllers into the bridge's per-hand fields. Poll first fetches
 * the controllers and picks the axis usages, then writes clicks, axes, analog values, touches and
 * buttons. The bridge's fields are both output and memory: an edge flag comes from comparing the
 * new reading with the value left by the previous poll. Polling twice in one frame would therefore
 * clear most Down and Up flags before they are seen.
 */
#include "tovek/input/XRInputPoller.h"

#include "engine/math/Math.h"
#include "tovek/input/InputBridge.h"
#include "tovek/input/InputValueRules.h"

namespace Tovek {

using engine::CommonUsages;
using engine::Math;
using engine::XRDevice;
using engine::XRDevices;
using InputValueRules::AnalogPress;
using InputValueRules::AnalogRelease;
using InputValueRules::Button;
using InputValueRules::DeadZone;

void XRInputPoller::Poll(InputBridge& bridge) {
    XRDevices::GetDevices(InputBridge::deviceList);
    leftController = bridge.GetLeftController();
    rightController = bridge.GetRightController();

    // With both controls present, the touchpad is the primary axis and the stick the secondary
    // one; otherwise the stick is primary. The choice is made on each poll, so a changed setting
    // applies from the next one, and it has to precede the reads below.
    if (bridge.SupportsBothTouchPadAndJoystick) {
        thumbstickAxisUsage = CommonUsages::secondary2DAxis;
        touchpadAxisUsage = CommonUsages::primary2DAxis;
        thumbstickClickUsage = CommonUsages::secondary2DAxisClick;
    } else {
        thumbstickAxisUsage = CommonUsages::primary2DAxis;
        touchpadAxisUsage = CommonUsages::secondary2DAxis;
        thumbstickClickUsage = CommonUsages::primary2DAxisClick;
    }

    // Button compares with the held flag before overwriting it: false then true gives Down for one
    // poll, true then true gives neither edge, true then false gives Up.
    Button(bridge.ReadFeature(leftController, thumbstickClickUsage), bridge.LeftThumbstick,
           bridge.LeftThumbstickDown, bridge.LeftThumbstickUp);
    Button(bridge.ReadFeature(rightController, thumbstickClickUsage), bridge.RightThumbstick,
           bridge.RightThumbstickDown, bridge.RightThumbstickUp);

    // The stick's dead zones also apply to the touchpads. The axes are cut separately: with both
    // zones at 0.2, (0.1, 0.8) becomes (0, 0.8), and a component of exactly 0.2 passes.
    const float deadZoneX = bridge.ThumbstickDeadzoneX;
    const float deadZoneY = bridge.ThumbstickDeadzoneY;
    bridge.LeftTouchPadAxis =
        DeadZone(bridge.ReadFeatureVector2(leftController, touchpadAxisUsage), deadZoneX, deadZoneY);
    bridge.LeftThumbstickAxis =
        DeadZone(bridge.ReadFeatureVector2(leftController, thumbstickAxisUsage), deadZoneX, deadZoneY);
    bridge.RightTouchPadAxis =
        DeadZone(bridge.ReadFeatureVector2(rightController, touchpadAxisUsage), deadZoneX, deadZoneY);
    bridge.RightThumbstickAxis =
        DeadZone(bridge.ReadFeatureVector2(rightController, thumbstickAxisUsage), deadZoneX, deadZoneY);

    const float t = bridge.DownThreshold();
    // The same limited and rounded value is compared and stored, so the next poll's edge test
    // compares like with like.
    const auto analog = [&bridge](const XRDevice& device, std::string_view usage) {
        return InputBridge::RoundToThousandths(Math::Clamp01(bridge.ReadFeatureFloat(device, usage)));
    };

    float value = analog(leftController, CommonUsages::grip);
    // The edge test must run before the field is overwritten, or previous and current would be
    // equal and Down would never be set. With a threshold of 0.5, going from 0.2 to 0.7 sets Down,
    // and staying at 0.7 on the next poll clears it.
    AnalogPress(value, bridge.LeftGrip, t, bridge.LeftGripDown);
    bridge.LeftGrip = value;
    value = analog(rightController, CommonUsages::grip);
    AnalogPress(value, bridge.RightGrip, t, bridge.RightGripDown);
    bridge.RightGrip = value;

    value = analog(leftController, CommonUsages::trigger);
    // Release and press both need the old trigger value, so the field is stored last.
    AnalogRelease(value, bridge.LeftTrigger, t, bridge.LeftTriggerUp);
    AnalogPress(value, bridge.LeftTrigger, t, bridge.LeftTriggerDown);
    bridge.LeftTrigger = value;
    value = analog(rightController, CommonUsages::trigger);
    AnalogRelease(value, bridge.RightTrigger, t, bridge.RightTriggerUp);
    AnalogPress(value, bridge.RightTrigger, t, bridge.RightTriggerDown);
    bridge.RightTrigger = value;

    // A controller without an index-touch sensor falls back to the trigger-touch action.
    const auto touches = [&bridge](const XRDevice& device, ControllerHand hand, bool& triggerNear,
                                   bool& thumbNear) {
        triggerNear = Math::Clamp01(bridge.ReadFeatureFloat(device, CommonUsages::indexTouch)) > 0.0f;
        if (!triggerNear) {
            triggerNear = bridge.actionPoller_.TriggerNear(bridge, hand);
        }
        // One thumb source is enough. These touch flags are plain states without edges, so they
        // need nothing from the previous poll.
        thumbNear = Math::Clamp01(bridge.ReadFeatureFloat(device, CommonUsages::thumbTouch)) > 0.0f ||
                    bridge.ReadFeature(device, CommonUsages::primaryTouch) ||
                    bridge.ReadFeature(device, CommonUsages::secondaryTouch) ||
                    bridge.ReadFeature(device, CommonUsages::primary2DAxisTouch);
    };
    touches(leftController, ControllerHand::Left, bridge.LeftTriggerNear, bridge.LeftThumbNear);
    touches(rightController, ControllerHand::Right, bridge.RightTriggerNear, bridge.RightThumbNear);

    // The primary and secondary buttons map to A and B on the right controller and to X and Y on
    // the left.
    Button(bridge.ReadFeature(rightController, CommonUsages::primaryButton), bridge.AButton,
           bridge.AButtonDown, bridge.AButtonUp);
    Button(bridge.ReadFeature(rightController, CommonUsages::secondaryButton), bridge.BButton,
           bridge.BButtonDown, bridge.BButtonUp);
    Button(bridge.ReadFeature(leftController, CommonUsages::primaryButton), bridge.XButton,
           bridge.XButtonDown, bridge.XButtonUp);
    Button(bridge.ReadFeature(leftController, CommonUsages::secondaryButton), bridge.YButton,
           bridge.YButtonDown, bridge.YButtonUp);
    Button(bridge.ReadFeature(rightController, CommonUsages::menuButton), bridge.StartButton,
           bridge.StartButtonDown);
    Button(bridge.ReadFeature(leftController, CommonUsages::menuButton), bridge.BackButton,
           bridge.BackButtonDown);
}

}  // namespace Tovek
