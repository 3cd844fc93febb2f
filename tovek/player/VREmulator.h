#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class InputActionAsset;
class InputActionReference;
class Transform;
}  // namespace engine

namespace Tovek {

class Grabber;
class InputBridge;
class PlayerTeleport;
class SmoothLocomotion;
class TovekPlayerController;

/// Lets keyboard and mouse stand in for the headset and controllers while no headset is active:
/// the controllers sit at fixed offsets in front of the camera, the mouse turns the view, actions
/// lift the camera, drive a disabled locomotion and overwrite the input layer's trigger, grip and
/// thumb-touch values after each poll. Everything it changed is restored when a headset comes back.
class VREmulator : public engine::Behaviour {
public:
    bool EmulatorEnabled = true;
    /// Player controls run only inside the editor; focus is required only then.
    bool EditorOnly = true;
    /// With EditorOnly, act only while the application has focus.
    bool RequireGameFocus = true;
    /// A left click locks the cursor; Escape unlocks it.
    bool AutoLockCursor = false;
    /// With AutoLockCursor, the right mouse button holds the right grip.
    bool RightClickGrab = false;
    /// All of its actions are enabled while the component is enabled.
    engine::Ref<engine::InputActionAsset> EmulatorActionSet;
    /// Force the teleport marker straight while emulating.
    bool ForceStraightTeleportRotation = true;
    /// Let actions raise and lower the camera.
    bool AllowUpDownControls = true;
    /// Copied to the rig's ElevateCameraIfNoHMDPresent at start.
    bool ElevatePlayerHeightOnDisconnect = true;
    /// Raises the camera while its value is 1.
    engine::Ref<engine::InputActionReference> PlayerUpAction;
    /// Lowers the camera while its value is 1.
    engine::Ref<engine::InputActionReference> PlayerDownAction;
    /// Metres: lowest camera lift.
    float MinPlayerHeight = 0.2f;
    /// Metres: highest camera lift.
    float MaxPlayerHeight = 5.0f;
    /// Without AutoLockCursor: value 1 locks the cursor and enables looking, 0 unlocks.
    engine::Ref<engine::InputActionReference> LockCameraAction;
    /// 2D look input; the mouse movement when unset.
    engine::Ref<engine::InputActionReference> CameraLookAction;
    /// Degrees of yaw per unit of look x.
    float CameraLookSensitivityX = 0.1f;
    /// Degrees of pitch per unit of look y.
    float CameraLookSensitivityY = 0.1f;
    /// Degrees: lowest pitch.
    float MinimumCameraY = -90.0f;
    /// Degrees: highest pitch.
    float MaximumCameraY = 90.0f;
    engine::Ref<engine::InputActionReference> LeftGripAction;
    engine::Ref<engine::InputActionReference> LeftTriggerAction;
    engine::Ref<engine::InputActionReference> LeftThumbNearAction;
    engine::Ref<engine::InputActionReference> RightGripAction;
    engine::Ref<engine::InputActionReference> RightTriggerAction;
    engine::Ref<engine::InputActionReference> RightThumbNearAction;
    /// Shown while the hand holds and pulls nothing.
    engine::Ref<engine::GameObject> LeftRemoteGrabberPreviewObject;
    engine::Ref<engine::GameObject> RightRemoteGrabberPreviewObject;
    /// Output: the input layer's headset state as last read.
    bool HMDIsActive = false;
    /// Local position of the left controller anchor while emulating.
    engine::Vector3 LeftControllerPosition{-0.2f, -0.2f, 0.5f};
    /// Local position of the right controller anchor while emulating.
    engine::Vector3 RightControllerPosition{0.2f, -0.2f, 0.5f};

    void VisitFields(engine::FieldVisitor& v) override;

    virtual void UnlockCursor();
    virtual void OnSwitchToVR();
    virtual void UpdateControllerPositions();
    virtual void OnSwitchToPC();
    virtual bool HasRequiredFocus();
    virtual void LockCursor();
    virtual void ResetHands();
    virtual void ResetAll();
    virtual void UpdateRemoteGrabberPreviews();

    void CheckHeadControls();
    void CheckPlayerControls();
    /// Overwrites the input layer's fields from the emulator's actions; runs after each poll.
    void UpdateInputs();
    void OnBeforeRender();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    void FindGrabbers();
    bool HeadsetActive() const;

    // Run-time state
    bool cursorLocked = false;
    float cameraPitch = 0.0f;
    engine::Ref<engine::Transform> cameraRig;
    engine::Ref<engine::Transform> leftControllerAnchor;
    engine::Ref<engine::Transform> rightControllerAnchor;
    engine::Ref<engine::Transform> leftHandAnchor;
    engine::Ref<engine::Transform> rightHandAnchor;
    engine::Ref<TovekPlayerController> playerController;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    engine::Ref<PlayerTeleport> playerTeleport;
    bool emulating = false;
    engine::Ref<Grabber> leftGrabber;
    engine::Ref<Grabber> rightGrabber;
    float savedElevateHeight = 1.65f;
    bool savedStraightArrow = false;
    bool previousHMDActive = false;
    bool switchedToPC = false;
    // Compared with the emulator's own last values, not the fields' values before the overwrite:
    // without a headset the input layer has just written 0 for the missing controllers, so every
    // poll would read as a fresh press.
    float writtenLeftTrigger = 0.0f;
    float writtenLeftGrip = 0.0f;
    float writtenRightTrigger = 0.0f;
    float writtenRightGrip = 0.0f;
    bool quitting = false;
    engine::StaticEvent::Token inputsToken = 0;
    engine::StaticEvent::Token beforeRenderToken = 0;
};

}  // namespace Tovek
