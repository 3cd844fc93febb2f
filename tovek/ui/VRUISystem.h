#pragma once

#include <memory>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/input/InputActionReference.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "tovek/input/ControllerBinding.h"
#include "tovek/input/ControllerHand.h"

namespace Tovek {

/// Lets a tracked controller operate world-space UI as a mouse would. An input module of the
/// event system: a hidden camera, "CameraCaster", sits on the selected hand's pointer transform
/// (registered by UIPointer), every canvas takes it as its event camera, and its centre pixel is
/// the pointer. Each frame it ray-casts, sends hover, drag and scroll, and turns the press input
/// into pointer-down, begin-drag, click, pointer-up and end-drag. A singleton (Instance()).
class VRUISystem : public engine::BaseInputModule {
public:
    /// Found in the scene, else added to the current event system's object, which is first
    /// created as "EventSystem" when the scene has none. Null while the world quits.
    static VRUISystem* Instance();

    /// Hand whose pointer transform carries the caster at creation.
    ControllerHand SelectedHand = ControllerHand::Right;
    engine::Ref<engine::Transform> LeftPointerTransform;
    engine::Ref<engine::Transform> RightPointerTransform;
    /// Any active binding counts as pressed.
    std::vector<ControllerBinding> ControllerInput{ControllerBinding::RightTrigger};
    /// Pressed when its value is exactly 1.
    engine::Ref<engine::InputActionReference> UIInputAction;
    /// Also let the caster hit physics colliders (objects with PointerEvents).
    bool AddPhysicsRaycaster = false;
    /// Layers the physics raycaster reports.
    engine::LayerMask PhysicsRaycasterEventMask;
    /// The right thumbstick scrolls what the pointer is on.
    bool RightThumbstickScroll = true;

    // Public run-time state
    engine::Ref<engine::GameObject> PressingObject;
    engine::Ref<engine::GameObject> DraggingObject;
    /// The click handler under the pointer on the latest frame without press input.
    engine::Ref<engine::GameObject> ReleasingObject;

    /// The module's pointer; null before creation.
    const engine::PointerEventData* EventData() const { return eventData.get(); }
    /// The caster camera; null until a hand has been set.
    engine::Camera* CameraCaster() const { return cameraCaster.Get(); }

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void Start() override;
    void Process() override;

    virtual void SetReleasingObject(engine::GameObject* releasing);
    /// Makes `camera` the event camera of every active canvas in the scene.
    virtual void AssignCameraToAllCanvases(engine::Camera* camera);
    virtual void PressDown();
    virtual void ClearAll();
    virtual void Press();
    /// Does nothing without a camera.
    virtual void AddCanvasToCamera(engine::Canvas* canvas, engine::Camera* camera);
    virtual void SetDraggingObject(engine::GameObject* dragging);
    /// Gives a canvas made at run time the caster as its event camera.
    virtual void AddCanvas(engine::Canvas* canvas);
    /// Creates the caster when missing and parents it to that hand's pointer transform (when set).
    virtual void UpdateControllerHand(ControllerHand hand);
    virtual void SetPressingObject(engine::GameObject* pressing);
    /// The caster exists and is active in the hierarchy.
    virtual bool CameraCasterReady() const;
    /// The press input: the action at exactly 1, or any binding of ControllerInput.
    virtual bool InputReady() const;
    virtual void Release();

protected:
    virtual void Initialize();

private:
    void CreateCameraCaster();
    void DoProcess();

    // Run-time state
    static engine::Ref<VRUISystem> instance;
    engine::Ref<engine::Camera> cameraCaster;
    std::unique_ptr<engine::PointerEventData> eventData;
    bool wasInputReady = false;
};

}  // namespace Tovek
