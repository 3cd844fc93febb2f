#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/xr/XRDevice.h"
#include "engine/xr/XRRuntime.h"
#include "tovek/input/ActionInputPoller.h"
#include "tovek/input/ControllerBinding.h"
#include "tovek/input/ControllerHand.h"
#include "tovek/input/InputAxis.h"
#include "tovek/input/XRInputPoller.h"

namespace Tovek {

/// The back end InputBridge polls each frame. Only XRInput and ZelvanInput read devices here; the
/// others are scene choices that poll nothing.
enum class InputBackend {
    XRInput = 0,
    OVRInput = 1,
    SteamVR = 2,
    Pico = 3,
    ZelvanInput = 4,
    WebXR = 5,
    None = 6
};
ENGINE_ENUM_VALUES(InputBackend, 0, 1, 2, 3, 4, 5, 6)

/// The kind of hand controllers connected, as the device refresh identified them.
enum class ControllerKind { None = 0, Unknown = 1, OculusTouch = 2, Wand = 3, Knuckles = 4 };
ENGINE_ENUM_VALUES(ControllerKind, 0, 1, 2, 3, 4)

/// The XR runtime family the loaded device name points at.
enum class XRSdkKind { Unknown = 0, OculusSDK = 1, OpenVR = 2 };
ENGINE_ENUM_VALUES(XRSdkKind, 0, 1, 2)

/// One controller's grip, trigger, two face buttons and stick as the bridge's fields hold them this frame.
struct HandControls {
    float grip = 0.0f;
    bool gripDown = false;
    float trigger = 0.0f;
    bool triggerDown = false;
    bool triggerUp = false;
    /// A on the right controller, X on the left.
    bool button1 = false;
    bool button1Down = false;
    bool button1Up = false;
    /// B on the right controller, Y on the left.
    bool button2 = false;
    bool button2Down = false;
    bool button2Up = false;
    /// The stick click, held.
    bool thumbstick = false;
    engine::Vector2 thumbstickAxis;
};

/// The single input layer: polls one back end per frame into plain public fields (analog values,
/// pressed and released edges, touches, buttons, axes) that every other component reads, answers
/// pose, velocity and binding queries, sends haptic pulses, identifies the devices, applies the
/// tracking origin and checks the physics step. A scene singleton reached through Instance().
class InputBridge : public engine::Behaviour {
public:
    /// Runs before every reader in each pass, so edges are fresh when they are read.
    static constexpr int cExecutionOrder = -100;

    /// The live instance: the stored one, else the first found in the scene, else one created on
    /// a new object named "InputBridge". Null only while the world is quitting (or has none).
    static InputBridge* Instance();

    // Settings
    /// Back end polled each frame.
    InputBackend InputSource = InputBackend::XRInput;
    /// Optional extra actions: every action of every map is enabled with this component.
    engine::Ref<engine::InputActionAsset> actionSet;
    /// Origin mode applied at start, on device changes and on the R key.
    engine::TrackingOriginModeFlags TrackingOrigin = engine::TrackingOriginModeFlags::Floor;
    /// Per-component dead zone of every 2D axis in the XR back end; smaller magnitudes read 0.
    float ThumbstickDeadzoneX = 0.001f;
    float ThumbstickDeadzoneY = 0.001f;

    // Per-frame state, written only by the back end (and the desktop emulation's update handler).
    /// Analog values are 0..1 quantised to 0.001; Down and Up flags hold for the frame of the crossing.
    float LeftGrip = 0.0f;
    bool LeftGripDown = false;
    float RightGrip = 0.0f;
    bool RightGripDown = false;
    float LeftTrigger = 0.0f;
    bool LeftTriggerNear = false;
    bool LeftTriggerUp = false;
    bool LeftTriggerDown = false;
    float RightTrigger = 0.0f;
    bool RightTriggerUp = false;
    bool RightTriggerDown = false;
    bool RightTriggerNear = false;
    bool LeftThumbNear = false;
    bool RightThumbNear = false;
    bool LeftThumbstickDown = false;
    bool LeftThumbstickUp = false;
    bool RightThumbstickDown = false;
    bool RightThumbstickUp = false;
    bool LeftThumbstick = false;
    bool RightThumbstick = false;
    /// Right controller primary button.
    bool AButton = false;
    bool AButtonDown = false;
    bool AButtonUp = false;
    /// Right controller secondary button.
    bool BButton = false;
    bool BButtonDown = false;
    bool BButtonUp = false;
    /// Left controller primary button.
    bool XButton = false;
    bool XButtonDown = false;
    bool XButtonUp = false;
    /// Left controller secondary button.
    bool YButton = false;
    bool YButtonDown = false;
    bool YButtonUp = false;
    /// Right menu button (no released flag).
    bool StartButton = false;
    bool StartButtonDown = false;
    /// Left menu button (no released flag).
    bool BackButton = false;
    bool BackButtonDown = false;
    /// Each component -1..1.
    engine::Vector2 LeftThumbstickAxis;
    engine::Vector2 RightThumbstickAxis;
    engine::Vector2 LeftTouchPadAxis;
    engine::Vector2 RightTouchPadAxis;
    /// Finger curls: no back end writes them; they keep their scene value.
    float LeftThumbCurl = 0.0f;
    float LeftIndexCurl = 0.0f;
    float LeftMiddleCurl = 0.0f;
    float LeftRingCurl = 0.0f;
    float LeftPinkyCurl = 0.0f;
    float RightThumbCurl = 0.0f;
    float RightIndexCurl = 0.0f;
    float RightMiddleCurl = 0.0f;
    float RightRingCurl = 0.0f;
    float RightPinkyCurl = 0.0f;
    /// Cached by the device refresh.
    ControllerKind ConnectedControllerType = ControllerKind::None;
    /// The headset is worn or active this frame.
    bool HMDActive = false;
    /// Controllers with both a stick and a touchpad: the XR back end swaps the two 2D usages.
    bool SupportsBothTouchPadAndJoystick = false;
    bool SupportsIndexTouch = false;
    bool SupportsThumbTouch = false;

    /// The right controller's fields for Right, the left one's for any other hand.
    HandControls GetHandControls(ControllerHand hand) const {
        if (hand == ControllerHand::Right) {
            return {.grip = RightGrip,
                    .gripDown = RightGripDown,
                    .trigger = RightTrigger,
                    .triggerDown = RightTriggerDown,
                    .triggerUp = RightTriggerUp,
                    .button1 = AButton,
                    .button1Down = AButtonDown,
                    .button1Up = AButtonUp,
                    .button2 = BButton,
                    .button2Down = BButtonDown,
                    .button2Up = BButtonUp,
                    .thumbstick = RightThumbstick,
                    .thumbstickAxis = RightThumbstickAxis};
        }
        return {.grip = LeftGrip,
                .gripDown = LeftGripDown,
                .trigger = LeftTrigger,
                .triggerDown = LeftTriggerDown,
                .triggerUp = LeftTriggerUp,
                .button1 = XButton,
                .button1Down = XButtonDown,
                .button1Up = XButtonUp,
                .button2 = YButton,
                .button2Down = YButtonDown,
                .button2Up = YButtonUp,
                .thumbstick = LeftThumbstick,
                .thumbstickAxis = LeftThumbstickAxis};
    }

    /// Settings no code reads.
    bool ShowInputDebugger = false;
    bool ForceStartXRInEditor = false;
    /// Adjusts a default physics step to the display refresh rate at start.
    bool CheckFixedDeltaTime = true;

    /// Raised at the end of every UpdateInputs, whatever the back end, after this frame's fields are written.
    static engine::StaticEvent OnInputsUpdated;
    /// Raised by the device refresh once a controller name is known.
    static engine::StaticEvent OnControllerFound;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// 0.2: analog Down edges fire at or above it, bindings are active strictly above it.
    float DownThreshold() const { return downThreshold; }

    bool GetControllerBindingValue(ControllerBinding binding) const;
    bool GetGrabbedControllerBinding(GrabbedControllerBinding binding, ControllerHand hand) const;
    /// Zero for None and unknown numbers.
    engine::Vector2 GetInputAxisValue(InputAxis axis) const;

    /// Single-precision product, ties to even, then divided back: 0.0025 -> 0.002, 0.0035 -> 0.004.
    static float RoundToThousandths(float value);

    // Device lookups: the first device with all the lookup's characteristics, or an invalid handle.
    engine::XRDevice GetHMD();
    engine::XRDevice GetLeftController();
    engine::XRDevice GetRightController();

    /// Tracking-space metres; zero when the device cannot be read.
    engine::Vector3 GetHMDLocalPosition();
    engine::Quaternion GetHMDLocalRotation();
    /// Zero vector / identity for the hand None.
    engine::Vector3 GetControllerLocalPosition(ControllerHand hand);
    engine::Quaternion GetControllerLocalRotation(ControllerHand hand);
    /// m/s and rad/s; Left reads the left controller, Right and None the right one.
    engine::Vector3 GetControllerVelocity(ControllerHand hand);
    engine::Vector3 GetControllerAngularVelocity(ControllerHand hand);

    /// A haptic impulse of `amplitude` (0..1) for `duration` real seconds on channel 0 of every
    /// device of the hand (Left or None: the left hand) that supports impulses. `frequency` is unused.
    void VibrateController(float frequency, float amplitude, float duration, ControllerHand hand);

    // Device identification, cached by the device refresh.
    bool IsOculusDevice() const { return isOculusDevice; }
    bool IsOculusQuest() const { return isOculusQuest; }
    bool IsHTCDevice() const { return isHTCDevice; }
    bool IsPicoDevice() const { return isPicoDevice; }
    bool IsValveIndexController() const { return isValveIndexController; }
    XRSdkKind LoadedSDK() const { return loadedSDK; }

    virtual bool GetIsValveIndexController();
    virtual void UpdateZelvanInput();
    virtual void DisableActions();
    virtual bool GetIsOculusQuest();
    virtual void UpdateDeviceActive();
    virtual bool GetSupportsXRInput();
    virtual bool GetIsHTCDevice();
    virtual bool GetSupportsThumbTouch();
    virtual void UpdateXRInput();
    virtual void UpdateSteamInput();
    virtual void CreateZelvanInputActions();
    virtual ControllerKind GetControllerType();
    virtual void UpdateOVRInput();
    virtual bool GetSupportsIndexTouch();
    /// The right controller's name if non-empty, else the left one's, else "".
    virtual std::string GetControllerName();
    virtual bool GetIsOculusDevice();
    virtual XRSdkKind GetLoadedSDK();
    virtual void UpdatePicoInput();
    /// Polls the selected back end, then raises OnInputsUpdated.
    virtual void UpdateInputs();
    virtual void EnableActions();
    /// Requests `mode` on the XR input subsystems (next frame on); a no-op once one accepted a mode.
    virtual void SetTrackingOriginMode(engine::TrackingOriginModeFlags mode);
    virtual bool GetIsPicoDevice();

    std::string GetHMDName();

    /// An enabled action named `name` with one binding to `bindingPath`: Value when `valueType`, else Button.
    std::unique_ptr<engine::InputAction> CreateInputAction(std::string name, std::string_view bindingPath,
                                                           bool valueType);
    /// The actions of the latest enable, in creation order ("leftGrip" first); all null before it.
    std::span<const std::unique_ptr<engine::InputAction>> CreatedActions() const {
        return actionPoller_.Actions();
    }

    /// A single-feature read; a failed or non-finite read gives the default (false, 0, zero,
    /// identity), a non-finite one with one log line per bridge.
    bool ReadFeature(const engine::XRDevice& device, std::string_view usage);
    float ReadFeatureFloat(const engine::XRDevice& device, std::string_view usage);
    engine::Vector2 ReadFeatureVector2(const engine::XRDevice& device, std::string_view usage);
    engine::Vector3 ReadFeatureVector3(const engine::XRDevice& device, std::string_view usage);
    engine::Quaternion ReadFeatureRotation(const engine::XRDevice& device, std::string_view usage);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    // The back ends fill the fields above and report bad values through this bridge.
    friend class XRInputPoller;
    friend class ActionInputPoller;

    engine::XRDevice FirstDeviceWith(engine::XRCharacteristics characteristics);
    void RefreshDeviceInfo();
    void OnDeviceChanged();
    engine::Routine ApplyTrackingOriginRoutine(engine::TrackingOriginModeFlags mode);
    engine::Routine WaitWithoutPulse(float duration);
    void CheckFixedStep();
    void ReportBadValue(std::string_view usage);
    void UnsubscribeDevices();

    // Run-time state
    static engine::Ref<InputBridge> instance;
    // Shared by every lookup, refilled each time, so polling allocates nothing once warmed up.
    static std::vector<engine::XRDevice> deviceList;
    static std::vector<engine::XRDevice> matchList;

    float downThreshold = 0.2f;
    bool steamVRActive = false;
    bool isOculusDevice = false;
    bool isOculusQuest = false;
    bool isHTCDevice = false;
    bool isPicoDevice = false;
    bool isValveIndexController = false;
    XRSdkKind loadedSDK = XRSdkKind::Unknown;
    // One poller per back end that reads a source; the others poll nothing.
    XRInputPoller xrPoller_;
    // Owns the input actions, which every enable replaces; the XR back end also reads two of them.
    ActionInputPoller actionPoller_;
    bool trackingOriginApplied = false;
    bool reportedBadValue = false;
    engine::StaticEvent::Token connectedToken = 0;
    engine::StaticEvent::Token disconnectedToken = 0;
    engine::StaticEvent::Token configChangedToken = 0;
};

}  // namespace Tovek
