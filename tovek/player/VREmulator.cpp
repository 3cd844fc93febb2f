/*
 * Drives a VR rig from desktop input while the input bridge reports no active headset. Update
 * detects headset changes, turns the view, moves the player and switches the grab previews, while
 * a callback on the bridge's update event writes emulated trigger, grip and thumb values over the
 * bridge's fields. The controller anchors are placed in Update and again just before rendering.
 * Start has to run first, since it finds the transforms and player components and saves the
 * settings that ResetAll puts back. The emulating flag marks the time between the first emulated
 * frame and that reset.
 */
#include "tovek/player/VREmulator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"
#include "engine/xr/Application.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"
#include "tovek/player/PlayerTeleport.h"
#include "tovek/player/SmoothLocomotion.h"
#include "tovek/player/TovekPlayerController.h"

namespace Tovek {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Seconds between the click and the cursor lock that Update schedules for it.
constexpr float cLockDelay = 0.1f;

// A missing reference or action reads as a zero value, the same as an unpressed control.
// UpdateInputs tests the reference beforehand, because writing that zero would replace the
// bridge's own value.
template <class T>
T ReadAction(const engine::Ref<engine::InputActionReference>& reference) {
    const engine::InputAction* action = engine::ActionOf(reference);
    return action != nullptr ? action->ReadValue<T>() : T{};
}

// Also false for an enabled component whose object, or a parent of it, is switched off.
bool ActiveAndEnabled(const engine::Behaviour& behaviour) {
    return behaviour.enabled() && behaviour.gameObject()->activeInHierarchy();
}

// Null when no object has the name; the members filled from it then stay empty, and the code that
// moves them tests for that.
Transform* FindTransform(std::string_view name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object != nullptr ? object->transform() : nullptr;
}

// Writes an emulated analog value and its edges, judged against what was written at the last poll.
void Emulate(float value, float& written, float threshold, float& field, bool& down, bool* up) {
    // With a threshold of 0.5, polls of 0.2, 0.8, 0.8 and 0.1 give down on the second, nothing on
    // the third and up on the fourth. This needs exactly one call per control and poll, since a
    // repeated call would compare the value with itself and clear the edges.
    const float previous = written;
    field = value;
    down = previous < threshold && value >= threshold;
    if (up != nullptr) {
        *up = previous > threshold && value < threshold;
    }
    written = value;
}

}  // namespace

// Lists the public settings by name; a new setting has to be added here before a visitor can see
// it. The private run-time state is left out.
void VREmulator::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("EmulatorEnabled", EmulatorEnabled);
    v.Field("EditorOnly", EditorOnly);
    v.Field("RequireGameFocus", RequireGameFocus);
    v.Field("AutoLockCursor", AutoLockCursor);
    v.Field("RightClickGrab", RightClickGrab);
    v.Field("EmulatorActionSet", EmulatorActionSet);
    v.Field("ForceStraightTeleportRotation", ForceStraightTeleportRotation);
    v.Field("AllowUpDownControls", AllowUpDownControls);
    v.Field("ElevatePlayerHeightOnDisconnect", ElevatePlayerHeightOnDisconnect);
    v.Field("PlayerUpAction", PlayerUpAction);
    v.Field("PlayerDownAction", PlayerDownAction);
    v.Field("MinPlayerHeight", MinPlayerHeight);
    v.Field("MaxPlayerHeight", MaxPlayerHeight);
    v.Field("LockCameraAction", LockCameraAction);
    v.Field("CameraLookAction", CameraLookAction);
    v.Field("CameraLookSensitivityX", CameraLookSensitivityX);
    v.Field("CameraLookSensitivityY", CameraLookSensitivityY);
    v.Field("MinimumCameraY", MinimumCameraY);
    v.Field("MaximumCameraY", MaximumCameraY);
    v.Field("LeftGripAction", LeftGripAction);
    v.Field("LeftTriggerAction", LeftTriggerAction);
    v.Field("LeftThumbNearAction", LeftThumbNearAction);
    v.Field("RightGripAction", RightGripAction);
    v.Field("RightTriggerAction", RightTriggerAction);
    v.Field("RightThumbNearAction", RightThumbNearAction);
    v.Field("LeftRemoteGrabberPreviewObject", LeftRemoteGrabberPreviewObject);
    v.Field("RightRemoteGrabberPreviewObject", RightRemoteGrabberPreviewObject);
    v.Field("HMDIsActive", HMDIsActive);
    v.Field("LeftControllerPosition", LeftControllerPosition);
    v.Field("RightControllerPosition", RightControllerPosition);
}

// Collects the references the other methods work on and takes the snapshots for ResetAll. Without
// a player controller it stops early, which leaves locomotion and teleport empty, so
// CheckPlayerControls then changes nothing.
void VREmulator::Start() {
    cameraRig = FindTransform("CameraRig");
    if (!cameraRig) {
        cameraRig = FindTransform("OVRCameraRig");
    }
    leftHandAnchor = FindTransform("LeftHandAnchor");
    rightHandAnchor = FindTransform("RightHandAnchor");
    leftControllerAnchor = FindTransform("LeftControllerAnchor");
    rightControllerAnchor = FindTransform("RightControllerAnchor");

    TovekPlayerController* rig = world()->FindObjectOfType<TovekPlayerController>();
    playerController = rig;
    if (rig == nullptr) {
        return;
    }
    rig->ElevateCameraIfNoHMDPresent = ElevatePlayerHeightOnDisconnect;
    // Has to be read before CheckPlayerControls first moves the height, or ResetAll would restore
    // an emulated value.
    savedElevateHeight = rig->ElevateCameraHeight;

    SmoothLocomotion* locomotion = rig->GetComponentInChildren<SmoothLocomotion>(true);
    smoothLocomotion = locomotion;
    // A locomotion component that is not running itself may be driven by hand in
    // CheckPlayerControls, so its references are checked here.
    if (locomotion != nullptr && !ActiveAndEnabled(*locomotion)) {
        locomotion->CheckControllerReferences();
    }
    if (PlayerTeleport* teleport = rig->GetComponentInChildren<PlayerTeleport>(true)) {
        playerTeleport = teleport;
        savedStraightArrow = teleport->ForceStraightArrow;
    }
    if (locomotion == nullptr) {
        engine::Debug::Log(
            "No Smooth Locomotion component found. Will not be able to use SmoothLocomotion without calling "
            "it manually.",
            this);
    } else if (!locomotion->MoveAction) {
        engine::Debug::Log(
            "Smooth Locomotion Move Action has not been assigned. Make sure to assign this in the inspector "
            "if you want to be able to move around using the VR Emulator.",
            this);
    }
}

void VREmulator::OnEnable() {
    if (engine::InputActionAsset* actions = EmulatorActionSet.Get()) {
        actions->Enable();
    }
    // OnDisable keeps this subscription while quitting. A second one would run UpdateInputs twice
    // per poll, and the second pass would see no change since the first and clear the down and up
    // flags.
    if (inputsToken == 0) {
        inputsToken = InputBridge::OnInputsUpdated.Subscribe(this, [this] { UpdateInputs(); });
    }
    beforeRenderToken = engine::Application::onBeforeRender.Subscribe(this, [this] { OnBeforeRender(); });
}

void VREmulator::OnDisable() {
    if (engine::InputActionAsset* actions = EmulatorActionSet.Get()) {
        actions->Disable();
    }
    engine::Application::onBeforeRender.Unsubscribe(beforeRenderToken);
    beforeRenderToken = 0;
    // Skipped once OnApplicationQuit has run, so that shutdown does not write to the rig, the
    // player or the teleporter.
    if (!quitting) {
        ResetAll();
        InputBridge::OnInputsUpdated.Unsubscribe(inputsToken);
        inputsToken = 0;
    }
}

void VREmulator::OnApplicationQuit() {
    quitting = true;
}

// No bridge counts as no headset: Update still emulates view and movement, while UpdateInputs
// returns early because it has no fields to write.
bool VREmulator::HeadsetActive() const {
    const InputBridge* bridge = InputBridge::Instance();
    return bridge != nullptr && bridge->HMDActive;
}

void VREmulator::Update() {
    HMDIsActive = HeadsetActive();
    // previousHMDActive starts false, so a headset present on the first frame counts as a switch
    // to VR, while starting without one calls neither handler. OnBeforeRender refreshes
    // HMDIsActive but not the previous value, so a change first seen there is still handled by the
    // next Update.
    if (HMDIsActive != previousHMDActive) {
        if (HMDIsActive) {
            OnSwitchToVR();
        } else {
            OnSwitchToPC();
        }
    }

    if (EmulatorEnabled && !HMDIsActive) {
        if (cursorLocked && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
            UnlockCursor();
        } else if (AutoLockCursor && !cursorLocked && engine::Input::GetMouseButtonDown(0)) {
            // Calls LockCursor by name, so renaming that method means changing this string as
            // well.
            Invoke("LockCursor", cLockDelay);
        }
        // On the first emulated frame the anchors take their places even without focus, which the
        // block below insists on.
        if (!emulating) {
            UpdateControllerPositions();
            emulating = true;
        }
        if (HasRequiredFocus()) {
            CheckHeadControls();
            UpdateControllerPositions();
            CheckPlayerControls();
        }
    }

    UpdateRemoteGrabberPreviews();

    // Has to follow the switch handlers: OnSwitchToVR tests emulating, and ResetAll clears it.
    if (EmulatorEnabled && emulating && HMDIsActive) {
        ResetAll();
    }
    previousHMDActive = HMDIsActive;
}

// Repeats the placement as late as possible, so that anything that moved the anchors after Update
// does not show in the rendered frame.
void VREmulator::OnBeforeRender() {
    HMDIsActive = HeadsetActive();
    if (!HMDIsActive && EmulatorEnabled) {
        UpdateControllerPositions();
    }
}

// With either flag off, emulation goes on in an unfocused window. Update and UpdateInputs both ask
// here, so an override governs view, movement and buttons alike.
bool VREmulator::HasRequiredFocus() {
    if (EditorOnly && RequireGameFocus) {
        return engine::Application::isFocused();
    }
    return true;
}

// Sets cursorLocked, which in AutoLockCursor mode decides whether CheckHeadControls turns the
// view. CheckHeadControls changes the cursor itself without touching this flag.
void VREmulator::LockCursor() {
    engine::Cursor::SetVisible(false);
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    cursorLocked = true;
}

void VREmulator::UnlockCursor() {
    engine::Cursor::SetVisible(true);
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    cursorLocked = false;
}

// Writes local values, so the anchors keep following their parents.
void VREmulator::UpdateControllerPositions() {
    if (Transform* anchor = leftControllerAnchor.Get()) {
        anchor->SetLocalPosition(LeftControllerPosition);
        anchor->SetLocalEulerAngles(Vector3::zero);
    }
    if (Transform* anchor = rightControllerAnchor.Get()) {
        anchor->SetLocalPosition(RightControllerPosition);
        anchor->SetLocalEulerAngles(Vector3::zero);
    }
}

void VREmulator::ResetHands() {
    for (Transform* anchor : {leftControllerAnchor.Get(), rightControllerAnchor.Get()}) {
        if (anchor != nullptr) {
            anchor->SetLocalPosition(Vector3::zero);
            anchor->SetLocalEulerAngles(Vector3::zero);
        }
    }
}

// Clears the rotation and hand poses left over from the headset. With the emulator enabled the
// anchors get their emulated places within the same frame; otherwise they stay at zero.
void VREmulator::OnSwitchToPC() {
    switchedToPC = true;
    if (Transform* rig = cameraRig.Get()) {
        rig->SetLocalEulerAngles(Vector3::zero);
    }
    ResetHands();
}

void VREmulator::OnSwitchToVR() {
    if (Transform* rig = cameraRig.Get()) {
        rig->SetLocalPosition(Vector3::zero);
        rig->SetLocalEulerAngles(Vector3::zero);
    }
    // Both flags are false when the headset is there from the first frame, so the setting copied
    // in Start stays; after desktop use it is switched off.
    if (TovekPlayerController* player = playerController.Get();
        player != nullptr && (switchedToPC || emulating)) {
        player->ElevateCameraIfNoHMDPresent = false;
    }
}

// Returns anchors, rig rotation, camera height and teleport arrow to neutral or to the values
// saved in Start. Clearing emulating makes Update place the anchors at once when emulation begins
// again.
void VREmulator::ResetAll() {
    ResetHands();
    if (Transform* rig = cameraRig.Get()) {
        rig->SetLocalEulerAngles(Vector3::zero);
    }
    if (TovekPlayerController* player = playerController.Get()) {
        player->ElevateCameraHeight = savedElevateHeight;
    }
    // Tests the same option under which CheckPlayerControls forces the arrow, so a teleporter it
    // never touched keeps its setting.
    if (PlayerTeleport* teleport = playerTeleport.Get();
        teleport != nullptr && ForceStraightTeleportRotation) {
        teleport->ForceStraightArrow = savedStraightArrow;
    }
    emulating = false;
}

void VREmulator::CheckHeadControls() {
    if (!LockCameraAction) {
        return;
    }
    if (!AutoLockCursor) {
        const float lock = ReadAction<float>(LockCameraAction);
        // Exactly 1 goes on to the look code and exactly 0 frees the cursor. A half-pressed 0.5
        // leaves the cursor as it is and skips looking for this frame.
        if (lock != 1.0f) {
            if (lock == 0.0f) {
                engine::Cursor::SetLockState(engine::CursorLockMode::None);
                engine::Cursor::SetVisible(true);
            }
            return;
        }
    } else if (!cursorLocked) {
        return;
    }

    engine::Cursor::SetVisible(false);
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    // The state is read back because the platform may not grant the lock; the view turns only
    // while the cursor is really captured.
    if (engine::Cursor::visible() || engine::Cursor::lockState() != engine::CursorLockMode::Locked) {
        return;
    }

    Vector2 look;
    if (CameraLookAction) {
        look = ReadAction<Vector2>(CameraLookAction);
    } else if (const engine::Mouse* mouse = engine::Mouse::current()) {
        look = mouse->delta;
    }
    // std::clamp lets NaN through, so a single bad sample would stay in cameraPitch for good.
    if (!std::isfinite(look.x) || !std::isfinite(look.y)) {
        return;
    }
    // The pitch adds up in its own member, so the limits do not depend on how the transform
    // reports its angles. With a sensitivity of 0.1, a pitch of 88 and a look y of 50 make 93,
    // which is cut to 90 and gives the rig an Euler x of -90. MinimumCameraY must not exceed
    // MaximumCameraY.
    cameraPitch = std::clamp(cameraPitch + look.y * CameraLookSensitivityY, MinimumCameraY, MaximumCameraY);
    if (Transform* rig = cameraRig.Get()) {
        rig->SetLocalEulerAngles(Vector3(-cameraPitch, rig->localEulerAngles().y, 0.0f));
    }
    // Pitch tilts just the rig, while yaw turns the whole player.
    if (TovekPlayerController* player = playerController.Get()) {
        player->transform()->Rotate(Vector3::up, look.x * CameraLookSensitivityX);
    }
}

void VREmulator::CheckPlayerControls() {
    if (EditorOnly && !engine::Application::isEditor()) {
        return;
    }
    TovekPlayerController* player = playerController.Get();
    if (AllowUpDownControls && player != nullptr) {
        const float dt = engine::Time::deltaTime();
        // The lift changes by one unit per second, so holding up for half a second takes 1.65 to
        // 2.15. With both actions held, up wins.
        if (ReadAction<float>(PlayerUpAction) == 1.0f) {
            player->ElevateCameraHeight += dt;
        } else if (ReadAction<float>(PlayerDownAction) == 1.0f) {
            player->ElevateCameraHeight -= dt;
        }
        // Runs with no action pressed too, so a height outside the limits is pulled in on the
        // first pass: 0 becomes 0.2 with the default minimum.
        player->ElevateCameraHeight =
            std::clamp(player->ElevateCameraHeight, MinPlayerHeight, MaxPlayerHeight);
    }
    if (PlayerTeleport* teleport = playerTeleport.Get();
        teleport != nullptr && ForceStraightTeleportRotation) {
        teleport->ForceStraightArrow = true;
    }
    SmoothLocomotion* locomotion = smoothLocomotion.Get();
    // A disabled component gets no update of its own, so its steps are run here by hand:
    // references, then inputs, then the move that uses them.
    if (locomotion != nullptr && !locomotion->enabled()) {
        locomotion->CheckControllerReferences();
        locomotion->UpdateInputs();
        if (locomotion->ControllerType == PlayerControllerType::Rigidbody) {
            locomotion->MoveRigidCharacter();
        } else {
            locomotion->MoveCharacter();
        }
    }
}

// Keeps a grabber that is still usable and searches just for the missing hand. The walk does not
// stop at a match, so of several usable grabbers on one side the last one visited is kept.
void VREmulator::FindGrabbers() {
    const auto usable = [](const engine::Ref<Grabber>& grabber) {
        return grabber && ActiveAndEnabled(*grabber);
    };
    if (usable(leftGrabber) && usable(rightGrabber)) {
        return;
    }
    const bool findLeft = !usable(leftGrabber);
    const bool findRight = !usable(rightGrabber);
    // Walked in place: while a hand is missing this runs every frame, and a list of every grabber
    // would be made and thrown away each time.
    for (engine::Component* component : world()->components()) {
        auto* grabber = dynamic_cast<Grabber*>(component);
        if (grabber == nullptr || grabber->IsRemoved() || !ActiveAndEnabled(*grabber)) {
            continue;
        }
        if (findLeft && grabber->HandSide == ControllerHand::Left) {
            leftGrabber = grabber;
        } else if (findRight && grabber->HandSide == ControllerHand::Right) {
            rightGrabber = grabber;
        }
    }
}

// Runs from the bridge's update event. It asks the bridge for the headset state directly, as
// HMDIsActive is only as fresh as the last Update or pre-render callback.
void VREmulator::UpdateInputs() {
    InputBridge* bridge = InputBridge::Instance();
    if (!EmulatorEnabled || bridge == nullptr || bridge->HMDActive || !HasRequiredFocus()) {
        return;
    }
    FindGrabbers();
    const float threshold = bridge->DownThreshold();
    // Here and below, an unset action leaves the bridge's own value in place.
    if (LeftTriggerAction) {
        Emulate(ReadAction<float>(LeftTriggerAction), writtenLeftTrigger, threshold, bridge->LeftTrigger,
                bridge->LeftTriggerDown, &bridge->LeftTriggerUp);
    }
    if (LeftGripAction) {
        Emulate(ReadAction<float>(LeftGripAction), writtenLeftGrip, threshold, bridge->LeftGrip,
                bridge->LeftGripDown, nullptr);
    }
    if (LeftThumbNearAction) {
        bridge->LeftThumbNear = ReadAction<float>(LeftThumbNearAction) == 1.0f;
    }
    if (RightTriggerAction) {
        Emulate(ReadAction<float>(RightTriggerAction), writtenRightTrigger, threshold, bridge->RightTrigger,
                bridge->RightTriggerDown, &bridge->RightTriggerUp);
    }
    if (RightGripAction) {
        float grip = ReadAction<float>(RightGripAction);
        // Raising the value before Emulate sends the mouse button through the same edge detection
        // as the action. It has an effect only when RightGripAction is set.
        if (AutoLockCursor && RightClickGrab && engine::Input::GetMouseButton(1)) {
            grip = 1.0f;
        }
        Emulate(grip, writtenRightGrip, threshold, bridge->RightGrip, bridge->RightGripDown, nullptr);
    }
    if (RightThumbNearAction) {
        bridge->RightThumbNear = ReadAction<float>(RightThumbNearAction) == 1.0f;
    }
}

void VREmulator::UpdateRemoteGrabberPreviews() {
    engine::GameObject* previews[2] = {LeftRemoteGrabberPreviewObject.Get(),
                                       RightRemoteGrabberPreviewObject.Get()};
    if (HMDIsActive) {
        for (engine::GameObject* preview : previews) {
            if (preview != nullptr && preview->activeSelf()) {
                preview->SetActive(false);
            }
        }
        return;
    }
    // FindGrabbers fills these during UpdateInputs; until a hand is found, its preview keeps the
    // state it has.
    const Grabber* grabbers[2] = {leftGrabber.Get(), rightGrabber.Get()};
    for (int side = 0; side < 2; ++side) {
        if (previews[side] != nullptr && grabbers[side] != nullptr) {
            const bool show = !grabbers[side]->HoldingItem() && !grabbers[side]->RemoteGrabbingItem();
            if (previews[side]->activeSelf() != show) {
                previews[side]->SetActive(show);
            }
        }
    }
}

}  // namespace Tovek
