/*
 * Drives the UI input of a frame and keeps the selection. Update hands control to the input module
 * on the same object, which can call back into RaycastAll for sorted hits and
 * SetSelectedGameObject for selection changes. The world's UiSystem holds the enabled event
 * systems and raycasters that current and RaycastAll walk.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void EventSystem::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("firstSelectedGameObject", firstSelectedGameObject);
    v.Field("pixelDragThreshold", pixelDragThreshold);
    v.Field("sendNavigationEvents", sendNavigationEvents);
}

EventSystem* EventSystem::current() {
    World* world = World::Current();
    const UiSystem* system = world != nullptr ? world->FindSystem<UiSystem>() : nullptr;
    if (system == nullptr) {
        return nullptr;
    }
    EventSystem* first = nullptr;
    // The list holds systems from OnEnable to OnDisable, in no order relied on here, so the lowest
    // creation index is searched for: 7, 3, 5 picks 3.
    for (EventSystem* candidate : system->eventSystems()) {
        if (first == nullptr || candidate->creationIndex() < first->creationIndex()) {
            first = candidate;
        }
    }
    return first;
}

void EventSystem::Awake() {
    // The shared event data is built with a null event system, so it must be filled in before the
    // first selection uses it.
    selectionData_.eventSystem = this;
}

void EventSystem::OnEnable() {
    world()->GetSystem<UiSystem>().Add(*this);
}

void EventSystem::OnDisable() {
    world()->GetSystem<UiSystem>().Remove(*this);
}

void EventSystem::Start() {
    if (GameObject* first = firstSelectedGameObject.Get()) {
        // Going through the setter sends OnSelect to the first object as well.
        SetSelectedGameObject(first);
    }
}

void EventSystem::Update() {
    if (BaseInputModule* module = currentInputModule()) {
        module->Process();
    }
}

BaseInputModule* EventSystem::currentInputModule() const {
    for (const auto& component : gameObject()->components()) {
        auto* module = dynamic_cast<BaseInputModule*>(component.get());
        if (module != nullptr && module->isActiveAndEnabled()) {
            return module;
        }
    }
    return nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* eventData) {
    // A handler that selects something during OnDeselect or OnSelect comes back here and is turned
    // away, which keeps the two events of one change paired.
    if (selecting_) {
        return;
    }
    if (selected == currentSelected_.Get()) {
        return;
    }
    BaseEventData& data = eventData != nullptr ? *eventData : selectionData_;
    selecting_ = true;
    // The selection is replaced between the two events: OnDeselect handlers still read the old
    // object as current, OnSelect handlers the new one. A null target on either side receives
    // nothing, so selecting null just clears the selection.
    ExecuteEvents::Execute(currentSelected_.Get(), data, &IDeselectHandler::OnDeselect);
    currentSelected_ = selected;
    ExecuteEvents::Execute(selected, data, &ISelectHandler::OnSelect);
    selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    const UiSystem* system = world()->FindSystem<UiSystem>();
    if (system == nullptr) {
        return;
    }
    // By index: a raycaster's query must not add or remove raycasters, but a list that changed
    // under it would still not be read out of range.
    for (size_t i = 0; i < system->raycasters().size(); ++i) {
        BaseRaycaster* raycaster = system->raycasters()[i];
        if (raycaster->isActiveAndEnabled()) {
            raycaster->Raycast(eventData, results);
        }
    }
    // Insertion sort: stable and free of allocation; pointer hits are few.
    for (size_t i = 1; i < results.size(); ++i) {
        // The hit moves forward while it sorts before its neighbour: distances 3, 1, 2 become 1,
        // 3, 2 and then 1, 2, 3 when nothing else differs.
        for (size_t j = i; j > 0 && RaycastComparer(results[j], results[j - 1]); --j) {
            std::swap(results[j], results[j - 1]);
        }
    }
}

bool EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs) {
    const BaseRaycaster* lhsModule = lhs.module.Get();
    const BaseRaycaster* rhsModule = rhs.module.Get();
    // Cameras and priorities are compared only when the hits come from two different raycasters
    // that both still exist.
    if (lhsModule != rhsModule && lhsModule != nullptr && rhsModule != nullptr) {
        const Camera* lhsCamera = lhsModule->eventCamera();
        const Camera* rhsCamera = rhsModule->eventCamera();
        if (lhsCamera != nullptr && rhsCamera != nullptr && lhsCamera->depth != rhsCamera->depth) {
            return lhsCamera->depth > rhsCamera->depth;
        }
        if (lhsModule->sortOrderPriority() != rhsModule->sortOrderPriority()) {
            return lhsModule->sortOrderPriority() > rhsModule->sortOrderPriority();
        }
        if (lhsModule->renderOrderPriority() != rhsModule->renderOrderPriority()) {
            return lhsModule->renderOrderPriority() > rhsModule->renderOrderPriority();
        }
    }
    if (lhs.sortingLayer != rhs.sortingLayer) {
        return lhs.sortingLayer > rhs.sortingLayer;
    }
    if (lhs.sortingOrder != rhs.sortingOrder) {
        return lhs.sortingOrder > rhs.sortingOrder;
    }
    // Depth is a raycaster's own numbering, so values from two raycasters cannot be compared.
    // Within one, depth 5 beats depth 2 even if the latter is nearer.
    if (lhs.depth != rhs.depth && lhsModule == rhsModule) {
        return lhs.depth > rhs.depth;
    }
    if (lhs.distance != rhs.distance) {
        return lhs.distance < rhs.distance;
    }
    // The index is the position at which a hit was added, so a full tie goes to the hit found
    // first.
    return lhs.index < rhs.index;
}

}  // namespace engine
