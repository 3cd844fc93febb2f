/*
 * Keeps two lists of pointers it does not own; adding appends an item once, removing closes the
 * gap so the remaining order holds, and shutdown empties both.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    // Addresses are compared, and a repeated Add leaves the item at its first position.
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}

}  // namespace

void UiSystem::Add(BaseRaycaster& raycaster) {
    AddOnce(raycasters_, raycaster);
}
void UiSystem::Remove(BaseRaycaster& raycaster) {
    std::erase(raycasters_, &raycaster);
}
void UiSystem::Add(EventSystem& eventSystem) {
    AddOnce(eventSystems_, eventSystem);
}
void UiSystem::Remove(EventSystem& eventSystem) {
    std::erase(eventSystems_, &eventSystem);
}

void UiSystem::OnWorldShutdown() {
    raycasters_.clear();
    eventSystems_.clear();
}

}  // namespace engine
