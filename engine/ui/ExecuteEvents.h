#pragma once

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

/// Delivers UI events to the components of an object that implement a handler interface.
struct ExecuteEvents {
    /// Calls `method` on every enabled component implementing Handler on an active target, in
    /// component order. A null or inactive target does nothing. Returns whether any was called.
    /// Components added by a handler wait for the next event.
    template <class Handler, class Data, class Arg>
    static bool Execute(GameObject* target, Arg& data, void (Handler::*method)(Data&)) {
        if (target == nullptr || !target->activeInHierarchy()) {
            return false;
        }
        const Ref<GameObject> guard(target);
        const size_t count = target->components().size();
        bool handled = false;
        for (size_t i = 0; i < count && guard && i < target->components().size(); ++i) {
            Component* component = target->components()[i].get();
            if (!component->isActiveAndEnabled()) {
                continue;
            }
            if (auto* handler = dynamic_cast<Handler*>(component)) {
                (handler->*method)(static_cast<Data&>(data));
                handled = true;
            }
        }
        return handled;
    }

    /// Whether the object carries an enabled component implementing Handler.
    template <class Handler>
    static bool CanHandle(const GameObject& object) {
        for (const auto& component : object.components()) {
            if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr) {
                return true;
            }
        }
        return false;
    }

    /// The nearest of the object and its ancestors that can handle Handler, or null.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* object) {
        for (Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr;
             t = t->parent()) {
            if (CanHandle<Handler>(*t->gameObject())) {
                return t->gameObject();
            }
        }
        return nullptr;
    }
};

}  // namespace engine
