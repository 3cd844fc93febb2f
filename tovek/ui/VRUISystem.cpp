/*
 * Drives UI events from the centre of a caster camera that rides on a controller. Initialize
 * builds the caster, hands it to the canvases and creates the event data; from then on Process
 * runs DoProcess, which ray-casts, sends hover, drag and scroll, and then picks PressDown, Press
 * or Release from the press input. The press and drag targets live in eventData, with public
 * copies beside them, and carry over from one frame to the next until Release clears them.
 */
#include "tovek/ui/VRUISystem.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputAction.h"
#include "engine/math/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

engine::Ref<VRUISystem> VRUISystem::instance;

namespace {

constexpr float cCasterFieldOfView = 5.0f;
constexpr float cCasterNearClip = 0.01f;

}  // namespace

void VRUISystem::VisitFields(engine::FieldVisitor& v) {
    BaseInputModule::VisitFields(v);
    v.Field("SelectedHand", SelectedHand);
    v.Field("LeftPointerTransform", LeftPointerTransform);
    v.Field("RightPointerTransform", RightPointerTransform);
    v.Field("ControllerInput", ControllerInput);
    v.Field("UIInputAction", UIInputAction);
    v.Field("AddPhysicsRaycaster", AddPhysicsRaycaster);
    v.Field("PhysicsRaycasterEventMask", PhysicsRaycasterEventMask);
    v.Field("RightThumbstickScroll", RightThumbstickScroll);
}

// The cached reference is checked on each call, so a destroyed system is replaced by another from
// the scene or by a new one. Callers must handle null, which comes back when there is no world or
// it is quitting.
VRUISystem* VRUISystem::Instance() {
    if (VRUISystem* live = instance.Get()) {
        return live;
    }
    engine::World* world = engine::World::Current();
    if (world == nullptr || world->IsQuitting()) {
        return nullptr;
    }
    VRUISystem* found = nullptr;
    for (VRUISystem* candidate : world->FindObjectsOfType<VRUISystem>()) {
        // An object waiting for destruction can still turn up in the search; caching it would
        // leave the instance dead soon after.
        if (!candidate->IsPendingDestroy()) {
            found = candidate;
            break;
        }
    }
    if (found == nullptr) {
        engine::EventSystem* eventSystem = engine::EventSystem::current();
        engine::GameObject* holder =
            eventSystem != nullptr ? eventSystem->gameObject() : engine::GameObject::Create("EventSystem");
        found = holder->AddComponent<VRUISystem>();
    }
    instance = found;
    return found;
}

void VRUISystem::Awake() {
    Initialize();
}

// The order matters: UpdateControllerHand creates the caster, which the canvas pass and the
// pointer position then use.
void VRUISystem::Initialize() {
    UpdateControllerHand(SelectedHand);
    AssignCameraToAllCanvases(cameraCaster.Get());
    eventData = std::make_unique<engine::PointerEventData>(eventSystem());
    if (const engine::Camera* caster = cameraCaster.Get()) {
        eventData->position = {static_cast<float>(caster->pixelWidth() / 2),
                               static_cast<float>(caster->pixelHeight() / 2)};
    }
}

// A second pass reaches canvases that became active after Awake.
void VRUISystem::Start() {
    BaseInputModule::Start();
    AssignCameraToAllCanvases(cameraCaster.Get());
}

// The caster is created even for a hand that is neither left nor right, but then it isn't moved.
// The same holds when the hand's pointer transform is unset: the caster keeps its present parent.
void VRUISystem::UpdateControllerHand(ControllerHand hand) {
    CreateCameraCaster();
    engine::Transform* pointer = nullptr;
    if (hand == ControllerHand::Right) {
        pointer = RightPointerTransform.Get();
    } else if (hand == ControllerHand::Left) {
        pointer = LeftPointerTransform.Get();
    } else {
        return;
    }
    engine::Camera* caster = cameraCaster.Get();
    if (pointer != nullptr && caster != nullptr) {
        caster->transform()->SetParent(pointer);
        // Zeroed after the parenting, so the ray starts at the pointer's origin and follows its
        // forward axis, whatever pose the caster had before.
        caster->transform()->SetLocalPositionAndRotation(engine::Vector3::zero, engine::Quaternion::identity);
    }
}

void VRUISystem::CreateCameraCaster() {
    if (cameraCaster) {
        return;
    }
    engine::GameObject* holder = engine::GameObject::Create("CameraCaster");
    auto* caster = holder->AddComponent<engine::Camera>();
    caster->stereoTargetEye = engine::StereoTargetEyeMask::None;
    caster->fieldOfView = cCasterFieldOfView;
    caster->nearClipPlane = cCasterNearClip;
    caster->clearFlags = engine::CameraClearFlags::Nothing;
    // It never renders; it only defines the ray.
    caster->SetEnabled(false);
    cameraCaster = caster;
    // Read only while the caster is being created; a later change to the flag or the mask doesn't
    // reach an existing caster.
    if (AddPhysicsRaycaster) {
        holder->AddComponent<engine::PhysicsRaycaster>()->eventMask = PhysicsRaycasterEventMask;
    }
}

void VRUISystem::AssignCameraToAllCanvases(engine::Camera* camera) {
    for (engine::Canvas* canvas : world()->FindObjectsOfType<engine::Canvas>()) {
        if (canvas->isActiveAndEnabled()) {
            AddCanvasToCamera(canvas, camera);
        }
    }
}

void VRUISystem::AddCanvasToCamera(engine::Canvas* canvas, engine::Camera* camera) {
    if (canvas != nullptr && camera != nullptr) {
        canvas->worldCamera = camera;
    }
}

void VRUISystem::AddCanvas(engine::Canvas* canvas) {
    AddCanvasToCamera(canvas, cameraCaster.Get());
}

void VRUISystem::Process() {
    DoProcess();
}

bool VRUISystem::CameraCasterReady() const {
    const engine::Camera* caster = cameraCaster.Get();
    return caster != nullptr && caster->gameObject()->activeInHierarchy();
}

// A value of 0.99 on the action doesn't count as pressed. The check then falls through to the
// bindings, which can still report a press on their own.
bool VRUISystem::InputReady() const {
    if (!CameraCasterReady()) {
        return false;
    }
    if (const engine::InputActionReference* reference = UIInputAction.Get()) {
        if (const engine::InputAction* action = reference->action();
            action != nullptr && action->ReadValue<float>() == 1.0f) {
            return true;
        }
    }
    const InputBridge* input = InputBridge::Instance();
    if (input == nullptr) {
        return false;
    }
    for (ControllerBinding binding : ControllerInput) {
        if (input->GetControllerBindingValue(binding)) {
            return true;
        }
    }
    return false;
}

// Writes the event data and its public copy together, so the two don't drift apart. The event data
// must exist; DoProcess makes sure of that before it presses or releases.
void VRUISystem::SetPressingObject(engine::GameObject* pressing) {
    eventData->pointerPress = pressing;
    PressingObject = pressing;
}

void VRUISystem::SetDraggingObject(engine::GameObject* dragging) {
    eventData->pointerDrag = dragging;
    DraggingObject = dragging;
}

void VRUISystem::SetReleasingObject(engine::GameObject* releasing) {
    ReleasingObject = releasing;
}

// The press and drag targets are looked up separately from the same hit, so they can be different
// objects: a button inside a scroll view can take the press while the view takes the drag.
// Pointer-down goes to the object that handles clicks, which is also the one Release compares.
void VRUISystem::PressDown() {
    engine::PointerEventData& data = *eventData;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    engine::GameObject* hit = data.pointerPressRaycast.gameObject.Get();
    SetPressingObject(engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(hit));
    engine::ExecuteEvents::Execute(data.pointerPress.Get(), data,
                                   &engine::IPointerDownHandler::OnPointerDown);
    SetDraggingObject(engine::ExecuteEvents::GetEventHandler<engine::IDragHandler>(hit));
    engine::ExecuteEvents::Execute(data.pointerDrag.Get(), data, &engine::IBeginDragHandler::OnBeginDrag);
}

void VRUISystem::Press() {
    // A held press repeats the first frame's steps, so the targets follow what is under the pointer.
    PressDown();
}

// Runs on every processed frame without press input, not just when a press ends, which keeps
// ReleasingObject current while hovering. If A was pressed on the last held frame and the pointer
// is on B now, the targets differ: no click is sent, but A still gets its pointer-up.
void VRUISystem::Release() {
    engine::PointerEventData& data = *eventData;
    SetReleasingObject(engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(
        data.pointerCurrentRaycast.gameObject.Get()));
    if (data.pointerPress == ReleasingObject) {
        engine::ExecuteEvents::Execute(data.pointerPress.Get(), data,
                                       &engine::IPointerClickHandler::OnPointerClick);
    }
    engine::ExecuteEvents::Execute(data.pointerPress.Get(), data, &engine::IPointerUpHandler::OnPointerUp);
    engine::ExecuteEvents::Execute(data.pointerDrag.Get(), data, &engine::IEndDragHandler::OnEndDrag);
    // Must come last, since the events above read their targets from the event data.
    ClearAll();
}

void VRUISystem::ClearAll() {
    SetPressingObject(nullptr);
    SetDraggingObject(nullptr);
}

// Returns early while the caster is missing or inactive. That leaves wasInputReady and the press
// and drag targets as they were, so an interrupted press resumes or ends on the next processed
// frame.
void VRUISystem::DoProcess() {
    engine::EventSystem* events = eventSystem();
    if (!eventData || !CameraCasterReady() || events == nullptr) {
        return;
    }
    engine::PointerEventData& data = *eventData;
    const engine::Camera& caster = *cameraCaster;
    // Taken afresh each frame, because the caster's pixel size can change with the display.
    data.position = {static_cast<float>(caster.pixelWidth() / 2),
                     static_cast<float>(caster.pixelHeight() / 2)};

    events->RaycastAll(data, m_RaycastResultCache);
    data.pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
    m_RaycastResultCache.clear();
    engine::GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();

    HandlePointerExitAndEnter(data, hit);
    // Comes before the press step, so it uses the drag target of an earlier frame. A drag
    // therefore gets no OnDrag on the frame it begins, and gets its last one just before
    // OnEndDrag.
    engine::ExecuteEvents::Execute(data.pointerDrag.Get(), data, &engine::IDragHandler::OnDrag);

    if (RightThumbstickScroll) {
        if (const InputBridge* input = InputBridge::Instance()) {
            data.scrollDelta = input->RightThumbstickAxis;
            // A resting stick sends no scroll event.
            if (!engine::Math::Approximately(data.scrollDelta.sqrMagnitude(), 0.0f)) {
                engine::ExecuteEvents::Execute(
                    engine::ExecuteEvents::GetEventHandler<engine::IScrollHandler>(hit), data,
                    &engine::IScrollHandler::OnScroll);
            }
        }
    }

    // Input that reads off, on, on, off over four frames calls Release, PressDown, Press and
    // Release.
    const bool ready = InputReady();
    if (ready && wasInputReady) {
        Press();
    } else if (ready) {
        PressDown();
    } else {
        Release();
    }
    wasInputReady = ready;
}

}  // namespace Tovek
