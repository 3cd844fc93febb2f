/*
 * Polls the selected back end once per frame into plain fields and answers device, pose, haptic
 * and tracking-origin requests from the XR layer. Update refreshes the headset state first, then
 * the source's step fills the fields, then OnInputsUpdated is raised. Binding and axis queries
 * read those stored fields, while pose and velocity queries look the device up at the moment of
 * the call. Device identification is a cached snapshot, taken in Awake and again on device events.
 * The lookups share two static lists, so a lookup overwrites what the previous one left there.
 */
#include "tovek/input/InputBridge.h"

#include <cmath>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/math/TextFormat.h"
#include "engine/xr/Application.h"

namespace Tovek {

using engine::CommonUsages;
using engine::Math;
using engine::Quaternion;
using engine::TrackingOriginModeFlags;
using engine::Vector2;
using engine::Vector3;
using engine::XRCharacteristics;
using engine::XRDevice;
using engine::XRDevices;
using engine::XRRuntime;

engine::StaticEvent InputBridge::OnInputsUpdated;
engine::StaticEvent InputBridge::OnControllerFound;
// Set by Awake or by Instance(). When Get() gives null, Instance() searches the scene again
// instead of trusting an old pointer.
engine::Ref<InputBridge> InputBridge::instance;
// Scratch storage, not a record of what is connected: VibrateController refills it with one hand's
// devices, so its content holds just until the next use.
std::vector<XRDevice> InputBridge::deviceList;
std::vector<XRDevice> InputBridge::matchList;

namespace {

// Step used when the display cannot tell its refresh rate (72 Hz).
constexpr float cFallbackFixedStep = 0.0138889f;
// Steps at or above this are taken for the engine's 0.02 default.
constexpr float cDefaultStepThreshold = 0.019f;
// Together with the wait below this gives a subsystem about 5 seconds to start running: 50 waits
// of 0.1 s.
constexpr int cOriginWaits = 50;
constexpr float cOriginWaitSeconds = 0.1f;

}  // namespace

// Visits the base class's fields first, then the public settings and state. The private members
// are not passed on: downThreshold keeps its initial 0.2, and the identity flags are rebuilt by
// RefreshDeviceInfo.
void InputBridge::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("InputSource", InputSource);
    v.Field("actionSet", actionSet);
    v.Field("TrackingOrigin", TrackingOrigin);
    v.Field("ThumbstickDeadzoneX", ThumbstickDeadzoneX);
    v.Field("ThumbstickDeadzoneY", ThumbstickDeadzoneY);
    v.Field("LeftGrip", LeftGrip);
    v.Field("LeftGripDown", LeftGripDown);
    v.Field("RightGrip", RightGrip);
    v.Field("RightGripDown", RightGripDown);
    v.Field("LeftTrigger", LeftTrigger);
    v.Field("LeftTriggerNear", LeftTriggerNear);
    v.Field("LeftTriggerUp", LeftTriggerUp);
    v.Field("LeftTriggerDown", LeftTriggerDown);
    v.Field("RightTrigger", RightTrigger);
    v.Field("RightTriggerUp", RightTriggerUp);
    v.Field("RightTriggerDown", RightTriggerDown);
    v.Field("RightTriggerNear", RightTriggerNear);
    v.Field("LeftThumbNear", LeftThumbNear);
    v.Field("RightThumbNear", RightThumbNear);
    v.Field("LeftThumbstickDown", LeftThumbstickDown);
    v.Field("LeftThumbstickUp", LeftThumbstickUp);
    v.Field("RightThumbstickDown", RightThumbstickDown);
    v.Field("RightThumbstickUp", RightThumbstickUp);
    v.Field("LeftThumbstick", LeftThumbstick);
    v.Field("RightThumbstick", RightThumbstick);
    v.Field("AButton", AButton);
    v.Field("AButtonDown", AButtonDown);
    v.Field("AButtonUp", AButtonUp);
    v.Field("BButton", BButton);
    v.Field("BButtonDown", BButtonDown);
    v.Field("BButtonUp", BButtonUp);
    v.Field("XButton", XButton);
    v.Field("XButtonDown", XButtonDown);
    v.Field("XButtonUp", XButtonUp);
    v.Field("YButton", YButton);
    v.Field("YButtonDown", YButtonDown);
    v.Field("YButtonUp", YButtonUp);
    v.Field("StartButton", StartButton);
    v.Field("StartButtonDown", StartButtonDown);
    v.Field("BackButton", BackButton);
    v.Field("BackButtonDown", BackButtonDown);
    v.Field("LeftThumbstickAxis", LeftThumbstickAxis);
    v.Field("RightThumbstickAxis", RightThumbstickAxis);
    v.Field("LeftTouchPadAxis", LeftTouchPadAxis);
    v.Field("RightTouchPadAxis", RightTouchPadAxis);
    v.Field("LeftThumbCurl", LeftThumbCurl);
    v.Field("LeftIndexCurl", LeftIndexCurl);
    v.Field("LeftMiddleCurl", LeftMiddleCurl);
    v.Field("LeftRingCurl", LeftRingCurl);
    v.Field("LeftPinkyCurl", LeftPinkyCurl);
    v.Field("RightThumbCurl", RightThumbCurl);
    v.Field("RightIndexCurl", RightIndexCurl);
    v.Field("RightMiddleCurl", RightMiddleCurl);
    v.Field("RightRingCurl", RightRingCurl);
    v.Field("RightPinkyCurl", RightPinkyCurl);
    v.Field("ConnectedControllerType", ConnectedControllerType);
    v.Field("HMDActive", HMDActive);
    v.Field("SupportsBothTouchPadAndJoystick", SupportsBothTouchPadAndJoystick);
    v.Field("SupportsIndexTouch", SupportsIndexTouch);
    v.Field("SupportsThumbTouch", SupportsThumbTouch);
    v.Field("ShowInputDebugger", ShowInputDebugger);
    v.Field("ForceStartXRInEditor", ForceStartXRInEditor);
    v.Field("CheckFixedDeltaTime", CheckFixedDeltaTime);
}

InputBridge* InputBridge::Instance() {
    if (InputBridge* live = instance.Get()) {
        return live;
    }
    engine::World* world = engine::World::Current();
    // Checked before the search and the creation below, so a call made during shutdown gets null
    // instead of putting a new object into a world that is going away. Callers have to handle that
    // null.
    if (world == nullptr || world->IsQuitting()) {
        return nullptr;
    }
    InputBridge* found = nullptr;
    for (InputBridge* candidate : world->FindObjectsOfType<InputBridge>()) {
        // A duplicate that removed itself is still findable until the end of the frame.
        if (!candidate->IsPendingDestroy()) {
            found = candidate;
            break;
        }
    }
    if (found == nullptr) {
        found = engine::GameObject::Create("InputBridge")->AddComponent<InputBridge>();
    }
    // Stored so that later calls take the early return and skip the scene search.
    instance = found;
    return found;
}

float InputBridge::RoundToThousandths(float value) {
    return Math::RoundThousandths(value);
}

// ---- Bindings ----

namespace {

// The field each ControllerBinding reads, in enum order: a flag, or an analog value that counts
// strictly above the down threshold.
struct BindingField {
    // Pointers to members let one constant table serve whichever bridge is passed as `this`. A row
    // sets at most one of the two; the None row sets neither.
    bool InputBridge::*flag;
    float InputBridge::*analog;
};
// Indexed directly by the enum's number, so a new ControllerBinding needs its row at the same
// position.
constexpr BindingField cBindingFields[] = {
    {nullptr, nullptr},                            // None
    {&InputBridge::AButton, nullptr},              // AButton
    {&InputBridge::AButtonDown, nullptr},          // AButtonDown
    {&InputBridge::BButton, nullptr},              // BButton
    {&InputBridge::BButtonDown, nullptr},          // BButtonDown
    {&InputBridge::XButton, nullptr},              // XButton
    {&InputBridge::XButtonDown, nullptr},          // XButtonDown
    {&InputBridge::YButton, nullptr},              // YButton
    {&InputBridge::YButtonDown, nullptr},          // YButtonDown
    {nullptr, &InputBridge::LeftTrigger},          // LeftTrigger
    {&InputBridge::LeftTriggerDown, nullptr},      // LeftTriggerDown
    {nullptr, &InputBridge::LeftGrip},             // LeftGrip
    {&InputBridge::LeftGripDown, nullptr},         // LeftGripDown
    {&InputBridge::LeftThumbstick, nullptr},       // LeftThumbstick
    {&InputBridge::LeftThumbstickDown, nullptr},   // LeftThumbstickDown
    {nullptr, &InputBridge::RightTrigger},         // RightTrigger
    {&InputBridge::RightTriggerDown, nullptr},     // RightTriggerDown
    {nullptr, &InputBridge::RightGrip},            // RightGrip
    {&InputBridge::RightGripDown, nullptr},        // RightGripDown
    {&InputBridge::RightThumbstick, nullptr},      // RightThumbstick
    {&InputBridge::RightThumbstickDown, nullptr},  // RightThumbstickDown
    {&InputBridge::StartButton, nullptr},          // StartButton
    {&InputBridge::StartButtonDown, nullptr},      // StartButtonDown
    {&InputBridge::BackButton, nullptr},           // BackButton
    {&InputBridge::BackButtonDown, nullptr},       // BackButtonDown
};
// Catches a missing or surplus row as long as BackButtonDown stays the last binding. It compares
// the count, so the order of the rows has to be kept by hand.
static_assert(std::size(cBindingFields) == static_cast<size_t>(ControllerBinding::BackButtonDown) + 1);

}  // namespace

bool InputBridge::GetControllerBindingValue(ControllerBinding binding) const {
    const auto index = static_cast<size_t>(binding);
    // A negative number turns into a huge size_t, so this single test rejects it along with
    // numbers past the end of the table.
    if (index >= std::size(cBindingFields)) {
        return false;
    }
    const BindingField& field = cBindingFields[index];
    if (field.flag != nullptr) {
        return this->*field.flag;
    }
    // Reached by analog rows and by None, whose null pointer gives false before anything is read.
    // A trigger at 0.2 is inactive, one at 0.201 is active.
    return field.analog != nullptr && this->*field.analog > downThreshold;
}

// Resolves a hand-neutral binding against the hand that holds the object: Button1 reads AButton
// for Right and XButton for Left. The choice of fields is left to GetHandControls, and the analog
// cases use the same strict threshold as GetControllerBindingValue.
bool InputBridge::GetGrabbedControllerBinding(GrabbedControllerBinding binding, ControllerHand hand) const {
    // Needed because GetHandControls answers with the left controller for a hand that is not
    // Right; without this test a grabbable held by no hand would react to the left controller.
    if (!IsLeftOrRight(hand)) {
        return false;
    }
    const HandControls controls = GetHandControls(hand);
    switch (binding) {
        case GrabbedControllerBinding::None:
            return false;
        case GrabbedControllerBinding::Button1:
            return controls.button1;
        case GrabbedControllerBinding::Button1Down:
            return controls.button1Down;
        case GrabbedControllerBinding::Button2:
            return controls.button2;
        case GrabbedControllerBinding::Button2Down:
            return controls.button2Down;
        case GrabbedControllerBinding::Trigger:
            return controls.trigger > downThreshold;
        case GrabbedControllerBinding::TriggerDown:
            return controls.triggerDown;
        case GrabbedControllerBinding::Grip:
            return controls.grip > downThreshold;
        case GrabbedControllerBinding::GripDown:
            return controls.gripDown;
    }
    // Reached by a number that matches no enumerator, such as one cast from stored data.
    return false;
}

Vector2 InputBridge::GetInputAxisValue(InputAxis axis) const {
    switch (axis) {
        case InputAxis::None:
            return Vector2::zero;
        case InputAxis::LeftThumbStickAxis:
            return LeftThumbstickAxis;
        case InputAxis::LeftTouchPadAxis:
            return LeftTouchPadAxis;
        case InputAxis::RightThumbStickAxis:
            return RightThumbstickAxis;
        case InputAxis::RightTouchPadAxis:
            return RightTouchPadAxis;
    }
    return Vector2::zero;
}

// ---- Life cycle ----

void InputBridge::Awake() {
    // The first bridge to claim the instance wins. A later one removes itself and returns before
    // it touches the devices. Finding itself here is fine: Instance() may already have stored this
    // bridge.
    if (InputBridge* claimed = instance.Get(); claimed != nullptr && claimed != this) {
        engine::Destroy(this);
        return;
    }
    // Has to precede RefreshDeviceInfo, which calls Instance(); with the reference unset, that
    // call would have to search the scene.
    instance = this;
    if (GetSupportsXRInput()) {
        XRDevices::GetDevices(deviceList);
        RefreshDeviceInfo();
    }
}

// The three device events lead to the same handler, and their tokens are kept so that OnDisable
// can end exactly these subscriptions.
void InputBridge::OnEnable() {
    // Each handler is owned by this component, so a removed bridge is dropped by the events themselves.
    connectedToken =
        XRDevices::deviceConnected.Subscribe(this, [this](const XRDevice&) { OnDeviceChanged(); });
    disconnectedToken =
        XRDevices::deviceDisconnected.Subscribe(this, [this](const XRDevice&) { OnDeviceChanged(); });
    configChangedToken =
        XRDevices::deviceConfigChanged.Subscribe(this, [this](const XRDevice&) { OnDeviceChanged(); });
    // Runs whatever InputSource is, because the XR back end also reads two of these actions.
    CreateZelvanInputActions();
    EnableActions();
}

void InputBridge::OnDisable() {
    UnsubscribeDevices();
    DisableActions();
}

void InputBridge::UnsubscribeDevices() {
    XRDevices::deviceConnected.Unsubscribe(connectedToken);
    XRDevices::deviceDisconnected.Unsubscribe(disconnectedToken);
    XRDevices::deviceConfigChanged.Unsubscribe(configChangedToken);
    // Back to the initial value, so no token of an ended subscription is kept.
    connectedToken = disconnectedToken = configChangedToken = 0;
}

// The origin request just starts a coroutine, so its result comes a frame later at the earliest.
// The physics step is checked once, here.
void InputBridge::Start() {
    if (GetSupportsXRInput()) {
        SetTrackingOriginMode(TrackingOrigin);
    }
    CheckFixedStep();
}

void InputBridge::CheckFixedStep() {
    // A step of 0.02 goes on to be replaced; one of 0.0138889, or another value below 0.019,
    // counts as chosen on purpose and stays.
    if (!CheckFixedDeltaTime || engine::Time::fixedDeltaTime() < cDefaultStepThreshold) {
        return;
    }
    engine::Debug::LogWarning(
        "The physics step is at the engine's default of 0.02, which can cause jittery movement in VR, "
        "especially with rotations. Setting it to the device refresh rate instead. To keep a step of your "
        "own, set the fixed time step manually in the project settings or by script.",
        this);
    const float rate = engine::XRDisplay::refreshRate();
    // A rate of 0 means the display gave none, and the fallback also avoids dividing by it. At
    // time scale 1, 90 Hz gives 1 / 90 = 0.0111; at time scale 0.5, 72 Hz gives 0.5 / 72 = 0.0069.
    // The time scale is read at this moment, so later changes to it do not alter the step.
    engine::Time::SetFixedDeltaTime(rate == 0.0f ? cFallbackFixedStep : engine::Time::timeScale() / rate);
}

// The headset state comes first because UpdateInputs tests HMDActive when the source is SteamVR.
void InputBridge::Update() {
    UpdateDeviceActive();
    UpdateInputs();
    // Once a subsystem has accepted a mode, the routine started here ends without changing
    // anything.
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) {
        SetTrackingOriginMode(TrackingOrigin);
    }
}

void InputBridge::OnApplicationQuit() {
    // Without an active loader there is nothing to shut down. The subsystems are stopped before
    // the loader is deinitialized.
    if (GetSupportsXRInput() && XRRuntime::activeLoader() != nullptr) {
        XRRuntime::StopSubsystems();
        XRRuntime::DeinitializeLoader();
    }
}

// ---- Per-frame poll ----

// Each back end's overridable step, which a source that reads devices hands to its poller.
void InputBridge::UpdateInputs() {
    switch (InputSource) {
        case InputBackend::XRInput:
            UpdateXRInput();
            break;
        case InputBackend::OVRInput:
            UpdateOVRInput();
            break;
        case InputBackend::SteamVR:
            if (steamVRActive && HMDActive) {
                UpdateSteamInput();
            }
            break;
        case InputBackend::Pico:
            UpdatePicoInput();
            break;
        case InputBackend::ZelvanInput:
            UpdateZelvanInput();
            break;
        case InputBackend::WebXR:
        case InputBackend::None:
            break;
    }
    // Comes after the switch for WebXR and None too, so a handler can write fields under a source
    // that polls nothing, or adjust what the poll has just written.
    if (OnInputsUpdated.Count() > 0) {
        OnInputsUpdated.Raise();
    }
}

void InputBridge::UpdateDeviceActive() {
    // Under WebXR and None, HMDActive keeps the value it has, so something else may set it.
    if (!GetSupportsXRInput()) {
        return;
    }
    const XRDevice hmd = GetHMD();
    bool present = false;
    // A successful read counts even when it says false: a connected headset that is not worn makes
    // HMDActive false. The runtime's own state is asked just when the headset does not report
    // presence.
    if (hmd.TryGetFeatureValue(CommonUsages::userPresence, present)) {
        HMDActive = present;
    } else {
        HMDActive = XRRuntime::isDeviceActive();
    }
}

void InputBridge::UpdateXRInput() {
    xrPoller_.Poll(*this);
}

void InputBridge::UpdateZelvanInput() {
    actionPoller_.Poll(*this);
}

// Back ends that poll nothing here.
void InputBridge::UpdateOVRInput() {
    // Raised here and again by UpdateInputs: subscribers run twice a frame under this source.
    OnInputsUpdated.Raise();
}
// With an empty step the fields keep their last values until an override or an OnInputsUpdated
// handler writes them.
void InputBridge::UpdateSteamInput() {}
void InputBridge::UpdatePicoInput() {}

// ---- Devices ----

XRDevice InputBridge::FirstDeviceWith(XRCharacteristics characteristics) {
    XRDevices::GetDevices(deviceList);
    XRDevices::GetDevicesWithCharacteristics(characteristics, matchList);
    // Returned by value, so the caller's handle outlasts the next refill of matchList. With
    // several matches the first one in the runtime's order is taken.
    return matchList.empty() ? XRDevice() : matchList.front();
}

XRDevice InputBridge::GetHMD() {
    return FirstDeviceWith(engine::cHeadsetCharacteristics);
}
XRDevice InputBridge::GetLeftController() {
    return FirstDeviceWith(engine::cLeftControllerCharacteristics);
}
XRDevice InputBridge::GetRightController() {
    return FirstDeviceWith(engine::cRightControllerCharacteristics);
}

// One flag covers the whole bridge and is not cleared, so the log names the first bad usage and
// later ones, even of other usages, stay silent. This keeps a device that fails in each frame from
// flooding the log.
void InputBridge::ReportBadValue(std::string_view usage) {
    if (reportedBadValue) {
        return;
    }
    reportedBadValue = true;
    engine::Debug::LogWarning("InputBridge: the XR layer reported a non-finite value for \"" +
                                  std::string(usage) + "\"; reading it as the default.",
                              this);
}

// A failed read and a released button both give false, so a controller that drops out looks like
// one that let go.
bool InputBridge::ReadFeature(const XRDevice& device, std::string_view usage) {
    bool value = false;
    return device.TryGetFeatureValue(usage, value) && value;
}
float InputBridge::ReadFeatureFloat(const XRDevice& device, std::string_view usage) {
    float value = 0.0f;
    if (!device.TryGetFeatureValue(usage, value)) {
        return 0.0f;
    }
    // Stops a NaN or infinity before it spreads through the arithmetic of the readers. Finite
    // values pass unchanged; nothing is clamped to 0..1 here.
    if (!std::isfinite(value)) {
        ReportBadValue(usage);
        return 0.0f;
    }
    return value;
}
Vector2 InputBridge::ReadFeatureVector2(const XRDevice& device, std::string_view usage) {
    Vector2 value;
    if (!device.TryGetFeatureValue(usage, value)) {
        return Vector2::zero;
    }
    // The vector is dropped as a whole: one bad component also discards the good one.
    if (!value.IsFinite()) {
        ReportBadValue(usage);
        return Vector2::zero;
    }
    return value;
}
Vector3 InputBridge::ReadFeatureVector3(const XRDevice& device, std::string_view usage) {
    Vector3 value;
    if (!device.TryGetFeatureValue(usage, value)) {
        // Zero is a valid position as well, so a caller cannot tell a missing device from one at
        // the tracking origin.
        return Vector3::zero;
    }
    if (!value.IsFinite()) {
        ReportBadValue(usage);
        return Vector3::zero;
    }
    return value;
}
Quaternion InputBridge::ReadFeatureRotation(const XRDevice& device, std::string_view usage) {
    Quaternion value = Quaternion::identity;
    if (!device.TryGetFeatureValue(usage, value)) {
        return Quaternion::identity;
    }
    // One sum checks the four components: squares are not negative, so a NaN or infinity in one of
    // them cannot cancel out. The length is not normalised: (0, 0, 0, 2) gives 4, passes, and is
    // returned as read.
    const float lengthSquared = value.x * value.x + value.y * value.y + value.z * value.z + value.w * value.w;
    // A zero quaternion would turn every pose written from it into NaN.
    if (!std::isfinite(lengthSquared) || lengthSquared == 0.0f) {
        ReportBadValue(usage);
        return Quaternion::identity;
    }
    return value;
}

// Looks the headset up anew on each call, so a reconnected device is picked up without a refresh,
// at the cost of a device query.
Vector3 InputBridge::GetHMDLocalPosition() {
    return ReadFeatureVector3(GetHMD(), CommonUsages::devicePosition);
}
Quaternion InputBridge::GetHMDLocalRotation() {
    return ReadFeatureRotation(GetHMD(), CommonUsages::deviceRotation);
}
Vector3 InputBridge::GetControllerLocalPosition(ControllerHand hand) {
    if (hand == ControllerHand::Right) {
        return ReadFeatureVector3(GetRightController(), CommonUsages::devicePosition);
    }
    if (hand == ControllerHand::Left) {
        return ReadFeatureVector3(GetLeftController(), CommonUsages::devicePosition);
    }
    return Vector3::zero;
}
Quaternion InputBridge::GetControllerLocalRotation(ControllerHand hand) {
    if (hand == ControllerHand::Right) {
        return ReadFeatureRotation(GetRightController(), CommonUsages::deviceRotation);
    }
    if (hand == ControllerHand::Left) {
        return ReadFeatureRotation(GetLeftController(), CommonUsages::deviceRotation);
    }
    return Quaternion::identity;
}
Vector3 InputBridge::GetControllerVelocity(ControllerHand hand) {
    const XRDevice device = hand == ControllerHand::Left ? GetLeftController() : GetRightController();
    return ReadFeatureVector3(device, CommonUsages::deviceVelocity);
}
Vector3 InputBridge::GetControllerAngularVelocity(ControllerHand hand) {
    const XRDevice device = hand == ControllerHand::Left ? GetLeftController() : GetRightController();
    return ReadFeatureVector3(device, CommonUsages::deviceAngularVelocity);
}

// ---- Haptics ----

void InputBridge::VibrateController(float frequency, float amplitude, float duration, ControllerHand hand) {
    static_cast<void>(frequency);
    switch (InputSource) {
        case InputBackend::OVRInput:
            // No impulse is sent under this source; the coroutine just lets the duration pass.
            StartCoroutine(WaitWithoutPulse(duration));
            return;
        case InputBackend::WebXR:
            // In the editor a WebXR scene falls through to the XR devices, so haptics can be tried
            // there; a built player returns here.
            if (!engine::Application::isEditor()) {
                return;
            }
            break;
        case InputBackend::SteamVR:
            if (steamVRActive && HMDActive) {
                return;
            }
            break;
        default:
            break;
    }
    // The side is the whole filter, so the impulse goes to each matching device and not just to
    // the first, unlike the controller lookups.
    XRDevices::GetDevicesWithCharacteristics(
        hand == ControllerHand::Right ? XRCharacteristics::Right : XRCharacteristics::Left, deviceList);
    for (const XRDevice& device : deviceList) {
        engine::HapticCapabilities capabilities;
        // Both parts are needed: the query can fail, and a device that answers it may still lack
        // impulses.
        if (device.TryGetHapticCapabilities(capabilities) && capabilities.supportsImpulse) {
            device.SendHapticImpulse(0, amplitude, duration);
        }
    }
}

engine::Routine InputBridge::WaitWithoutPulse(float duration) {
    co_await engine::WaitForSeconds{duration};
}

// ---- Device identification ----

bool InputBridge::GetIsOculusDevice() {
    if (GetHMD().manufacturer() == "Oculus") {
        return true;
    }
    const std::string loaded = XRRuntime::loadedDeviceName();
    return !loaded.empty() && engine::TextFormat::Contains(engine::TextFormat::ToLower(loaded), "oculus");
}

// The headset's name decides first. Otherwise an Oculus device counts as a Quest by its display
// rate: 72 gives true, while 90 without the name gives false.
bool InputBridge::GetIsOculusQuest() {
    const std::string name = GetHMD().name();
    if (engine::TextFormat::EndsWith(name, "(Oculus Quest)") ||
        engine::TextFormat::Contains(name, "Oculus Quest")) {
        return true;
    }
    // An exact comparison: the Quest's display reports exactly 72 Hz.
    return GetIsOculusDevice() && engine::XRDisplay::refreshRate() == 72.0f;
}

bool InputBridge::GetIsHTCDevice() {
    return GetHMD().manufacturer() == "HTC" ||
           engine::TextFormat::StartsWith(XRRuntime::loadedDeviceName(), "HTC");
}

// Selecting the Pico source is enough by itself, even with no device loaded.
bool InputBridge::GetIsPicoDevice() {
    return InputSource == InputBackend::Pico ||
           engine::TextFormat::StartsWith(XRRuntime::loadedDeviceName(), "Pico");
}

// Looks at the right controller alone. The cached flag changes once that controller connects and
// OnDeviceChanged runs the refresh.
bool InputBridge::GetIsValveIndexController() {
    const std::string name = GetRightController().name();
    return !name.empty() && engine::TextFormat::Contains(name, "Knuckles");
}

// Tests how the lower-cased name begins, so "OpenVR Display" gives OpenVR. This is stricter than
// GetIsOculusDevice, which accepts "oculus" anywhere in the name.
XRSdkKind InputBridge::GetLoadedSDK() {
    const std::string loaded = XRRuntime::loadedDeviceName();
    if (loaded.empty()) {
        return XRSdkKind::Unknown;
    }
    const std::string lower = engine::TextFormat::ToLower(loaded);
    if (engine::TextFormat::StartsWith(lower, "oculus")) {
        return XRSdkKind::OculusSDK;
    }
    if (engine::TextFormat::StartsWith(lower, "openvr")) {
        return XRSdkKind::OpenVR;
    }
    return XRSdkKind::Unknown;
}

bool InputBridge::GetSupportsIndexTouch() {
    return true;
}
bool InputBridge::GetSupportsThumbTouch() {
    return true;
}
// Gates the device refresh in Awake, the origin request in Start, the presence check and the
// shutdown. ZelvanInput passes too, so these steps also run for a source polled through input
// actions.
bool InputBridge::GetSupportsXRInput() {
    return InputSource != InputBackend::WebXR && InputSource != InputBackend::None;
}

// Reads the cached flags, so they have to be refreshed first. The controller test precedes the
// headset tests because the two can be mixed: Knuckles controllers with an HTC headset set both
// flags and must give Knuckles. None is not returned; it is the value before the first refresh.
ControllerKind InputBridge::GetControllerType() {
    if (isValveIndexController) {
        return ControllerKind::Knuckles;
    }
    if (isOculusDevice) {
        return ControllerKind::OculusTouch;
    }
    if (isHTCDevice) {
        return ControllerKind::Wand;
    }
    return ControllerKind::Unknown;
}

std::string InputBridge::GetControllerName() {
    std::string name = GetRightController().name();
    if (!name.empty()) {
        return name;
    }
    return GetLeftController().name();
}

std::string InputBridge::GetHMDName() {
    return GetHMD().name();
}

// Order matters: the touchpad flag and GetControllerType read the identity flags set above them,
// and would otherwise work with those of the previous refresh.
void InputBridge::RefreshDeviceInfo() {
    isOculusDevice = GetIsOculusDevice();
    isOculusQuest = GetIsOculusQuest();
    isHTCDevice = GetIsHTCDevice();
    isPicoDevice = GetIsPicoDevice();
    isValveIndexController = GetIsValveIndexController();
    loadedSDK = GetLoadedSDK();
    SupportsIndexTouch = GetSupportsIndexTouch();
    SupportsThumbTouch = GetSupportsThumbTouch();
    SupportsBothTouchPadAndJoystick = isValveIndexController;
    ConnectedControllerType = GetControllerType();

    InputBridge* bridge = Instance();
    // Raised on each refresh that finds a name, not just the first, so handlers have to cope with
    // repeats. Instance() can be null while the world is quitting.
    if (bridge != nullptr && !bridge->GetControllerName().empty() && OnControllerFound.Count() > 0) {
        OnControllerFound.Raise();
    }
}

// The origin is requested again because the attempt at start may have found no subsystem running.
// After one success the repeat has no effect.
void InputBridge::OnDeviceChanged() {
    RefreshDeviceInfo();
    SetTrackingOriginMode(TrackingOrigin);
}

// ---- Tracking origin ----

void InputBridge::SetTrackingOriginMode(TrackingOriginModeFlags mode) {
    StartCoroutine(ApplyTrackingOriginRoutine(mode));
}

engine::Routine InputBridge::ApplyTrackingOriginRoutine(TrackingOriginModeFlags mode) {
    co_await engine::NextFrame{};
    // Tested after the frame's wait, so of two requests made in the same frame the second sees the
    // first one's success, unless the first is still waiting for a subsystem. Unknown means there
    // is no mode to request.
    if (trackingOriginApplied || mode == TrackingOriginModeFlags::Unknown) {
        co_return;
    }
    // Local to the routine, since the loop below can suspend for seconds while other code runs; a
    // shared list could be refilled in between.
    std::vector<engine::XRInputSubsystem> subsystems;
    XRRuntime::GetInputSubsystems(subsystems);
    const std::string modeName = engine::ToString(mode);
    if (subsystems.empty()) {
        engine::Debug::LogWarning("No subsystems detected. Unable to set Tracking Origin to " + modeName,
                                  this);
        co_return;
    }
    for (const engine::XRInputSubsystem& subsystem : subsystems) {
        // Unknown serves as the empty mask. With Floor requested, a subsystem whose modes include
        // Floor leaves Floor and goes on; one without it leaves Unknown and is skipped.
        if ((subsystem.GetSupportedTrackingOriginModes() & mode) == TrackingOriginModeFlags::Unknown) {
            engine::Debug::Log("No support for mode " + modeName, this);
            continue;
        }
        int waits = 0;
        while (!subsystem.running() && waits < cOriginWaits) {
            co_await engine::WaitForSeconds{cOriginWaitSeconds};
            ++waits;
        }
        // Reaching the limit gives up on this subsystem and moves on to the next, which gets its
        // own full wait.
        if (waits == cOriginWaits) {
            continue;
        }
        if (subsystem.TrySetTrackingOriginMode(mode)) {
            // One acceptance is enough to end later requests. The loop still goes on, so the
            // remaining subsystems receive the mode too, and a failure among them does not clear
            // the flag.
            trackingOriginApplied = true;
        } else {
            engine::Debug::LogWarning("Failed to set TrackingOriginMode to " + modeName, this);
        }
    }
}

// ---- Input-action back end ----

std::unique_ptr<engine::InputAction> InputBridge::CreateInputAction(std::string name,
                                                                    std::string_view bindingPath,
                                                                    bool valueType) {
    auto action = std::make_unique<engine::InputAction>(
        std::move(name), valueType ? engine::InputActionType::Value : engine::InputActionType::Button,
        bindingPath);
    // Enabled before it is handed over, so the caller, who owns the action, needs no further step.
    action->Enable();
    return action;
}

void InputBridge::CreateZelvanInputActions() {
    actionPoller_.CreateActions(*this);
}

// The asset is optional: with none set, nothing happens. The actions held by the poller are
// separate and are not touched here.
void InputBridge::EnableActions() {
    if (engine::InputActionAsset* asset = actionSet.Get()) {
        for (const auto& map : asset->actionMaps()) {
            map->Enable();
        }
    }
}

// The counterpart of EnableActions, limited to the same asset's maps.
void InputBridge::DisableActions() {
    if (engine::InputActionAsset* asset = actionSet.Get()) {
        for (const auto& map : asset->actionMaps()) {
            map->Disable();
        }
    }
}

}  // namespace Tovek
