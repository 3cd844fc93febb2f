/*
 * Stores, checks and calls the listeners that scene data attaches to an event. Resolves tests
 * whether a listener's target has a matching method, while InvokePersistent looks the method up
 * again on each call, so a listener that doesn't resolve is skipped without an error.
 * SceneEvent::Invoke runs InvokePersistent before its run-time listeners.
 */
#include "engine/core/SceneEvent.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"

namespace engine {

namespace {

// A dynamic listener's stored argKind is ignored: on a SceneEvent<float> it looks for a Float
// method even if the data says Int.
ArgKind CallKind(const SceneEventBase& event, const PersistentListener& listener) {
    return listener.dynamic ? event.DynamicArgKind() : listener.argKind;
}

}  // namespace

void SceneEventBase::SetPersistentListeners(std::vector<PersistentListener> listeners) {
    persistent_ = std::move(listeners);
    // Set even for an empty list, so IsSet can tell an event defined without listeners from one
    // absent from the data.
    definedInData_ = true;
}

bool SceneEventBase::Resolves(const PersistentListener& listener) const {
    // Without this test, a dynamic listener on a two-argument event would get kind None and could
    // match an argument-free method.
    if (listener.dynamic && !AcceptsDynamic()) {
        return false;
    }
    Object* target = listener.target.GetObject();
    const ArgKind kind = CallKind(*this, listener);
    if (dynamic_cast<GameObject*>(target) != nullptr) {
        return listener.method == "SetActive" && kind == ArgKind::Bool;
    }
    if (auto* component = dynamic_cast<Component*>(target)) {
        return component->type().FindMethod(listener.method, kind) != nullptr;
    }
    return false;
}

void SceneEventBase::InvokePersistent(const MethodArg& dynamicArgument) const {
    for (size_t i = 0; i < persistent_.size(); ++i) {
        const PersistentListener& listener = persistent_[i];
        Object* target = listener.target.GetObject();
        if (target == nullptr) {
            continue;
        }
        const ArgKind kind = CallKind(*this, listener);
        if (auto* object = dynamic_cast<GameObject*>(target)) {
            const MethodArg& argument = listener.dynamic ? dynamicArgument : listener.argument;
            if (listener.method == "SetActive" && std::holds_alternative<bool>(argument)) {
                object->SetActive(std::get<bool>(argument));
            }
            continue;
        }
        auto* component = dynamic_cast<Component*>(target);
        if (component == nullptr || (listener.dynamic && !AcceptsDynamic())) {
            continue;
        }
        const MethodInfo* method = component->type().FindMethod(listener.method, kind);
        if (method == nullptr) {
            continue;
        }
        if (listener.dynamic) {
            method->call(*component, dynamicArgument);
        } else if (kind == ArgKind::Object) {
            // The object is fetched from its reference at each call, not held in the stored
            // argument.
            method->call(*component, MethodArg(listener.objectArgument.GetObject()));
        } else {
            method->call(*component, listener.argument);
        }
    }
}

}  // namespace engine
