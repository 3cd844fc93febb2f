/*
 * Gives input modules their shared pointer logic: picking the hit object and sending enter and
 * exit events as the pointer moves. HandlePointerExitAndEnter compares the old target, kept in the
 * event data, with the new one and uses FindCommonRoot to leave their shared ancestors alone. The
 * hovered list records the objects that were sent an enter and not yet an exit.
 */
#include "engine/ui/BaseInputModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

void BaseInputModule::AddRequiredComponents(GameObject& object) {
    if (object.GetComponent<EventSystem>() == nullptr) {
        object.AddComponent<EventSystem>();
    }
}

EventSystem* BaseInputModule::eventSystem() const {
    return GetComponent<EventSystem>();
}

// Takes the first candidate that has an object, so the caller's order decides which hit wins.
RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
    for (const RaycastResult& candidate : candidates) {
        if (candidate.gameObject) {
            return candidate;
        }
    }
    return {};
}

// Finds the nearest shared ancestor, counting the objects themselves: if a is a parent of b, the
// result is a. Objects in separate trees give null.
GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
    if (a == nullptr || b == nullptr) {
        return nullptr;
    }
    for (Transform* t = a->transform(); t != nullptr; t = t->parent()) {
        for (Transform* u = b->transform(); u != nullptr; u = u->parent()) {
            if (t == u) {
                return t->gameObject();
            }
        }
    }
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& eventData, GameObject* newTarget) {
    // With nothing to compare, everything still hovered gets an exit; a new target then goes on to
    // the enter loop below.
    if (newTarget == nullptr || !eventData.pointerEnter) {
        for (size_t i = 0; i < eventData.hovered.size(); ++i) {
            ExecuteEvents::Execute(eventData.hovered[i].Get(), eventData,
                                   &IPointerExitHandler::OnPointerExit);
        }
        eventData.hovered.clear();
        if (newTarget == nullptr) {
            eventData.pointerEnter = nullptr;
            return;
        }
    }
    if (eventData.pointerEnter.Get() == newTarget) {
        return;
    }
    // Example: A and B are children of Panel. Moving from A to B sends an exit to A and an enter
    // to B, while Panel hears nothing. Moving from A to Panel sends only A's exit. With no common
    // root, both walks run up to the top of their trees.
    GameObject* commonRoot = FindCommonRoot(eventData.pointerEnter.Get(), newTarget);
    if (GameObject* old = eventData.pointerEnter.Get()) {
        for (Transform* t = old->transform(); t != nullptr; t = t->parent()) {
            GameObject* object = t->gameObject();
            if (object == commonRoot) {
                break;
            }
            ExecuteEvents::Execute(object, eventData, &IPointerExitHandler::OnPointerExit);
            std::erase_if(eventData.hovered,
                          [object](const Ref<GameObject>& h) { return h.Get() == object; });
        }
    }
    // Set only after the exits, so exit handlers still see the old target in pointerEnter and
    // enter handlers see the new one.
    eventData.pointerEnter = newTarget;
    for (Transform* t = newTarget->transform(); t != nullptr; t = t->parent()) {
        GameObject* object = t->gameObject();
        if (object == commonRoot) {
            break;
        }
        ExecuteEvents::Execute(object, eventData, &IPointerEnterHandler::OnPointerEnter);
        eventData.hovered.emplace_back(object);
    }
}

}  // namespace engine
