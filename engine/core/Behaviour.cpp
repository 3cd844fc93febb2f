/*
 * Gives scripts their coroutine and timed-call functions by forwarding to the routine and
 * invocation schedulers of the component's world, passing the behaviour itself as the owner. It
 * keeps no state here, so the component must belong to a world before any of these are called.
 */
#include "engine/core/Behaviour.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace engine {

Coroutine Behaviour::StartCoroutine(Routine routine, std::string_view name) {
    return world()->routines().Start(*this, std::move(routine), name);
}

Coroutine Behaviour::StartCoroutine(std::string_view registeredName) {
    const RoutineInfo* info = type().FindRoutine(registeredName);
    if (info == nullptr) {
        Debug::LogError("Coroutine '" + std::string(registeredName) +
                            "' couldn't be started: " + type().name + " registers no routine by that name.",
                        this);
        return {};
    }
    // The registered name is passed on as the routine's name, which lets StopCoroutine find it by
    // the same string.
    return StartCoroutine(info->start(*this), registeredName);
}

void Behaviour::StopCoroutine(Coroutine routine) {
    world()->routines().Stop(routine);
}
void Behaviour::StopCoroutine(std::string_view name) {
    world()->routines().StopNamed(*this, name);
}
void Behaviour::StopAllCoroutines() {
    world()->routines().StopAll(*this);
}

void Behaviour::Invoke(std::string_view method, float delay) {
    // A repeat rate of -1 stands for a single call.
    world()->invocations().Add(*this, method, delay, -1.0f);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    // Written as a negated comparison so that NaN is refused along with zero and negative rates.
    if (!(repeatRate > 0.0f)) {
        Debug::LogError(
            "InvokeRepeating needs a repeat rate above 0; '" + std::string(method) + "' runs once.", this);
    }
    world()->invocations().Add(*this, method, delay, repeatRate > 0.0f ? repeatRate : -1.0f);
}

void Behaviour::CancelInvoke() {
    world()->invocations().Cancel(*this);
}
void Behaviour::CancelInvoke(std::string_view method) {
    world()->invocations().Cancel(*this, method);
}
bool Behaviour::IsInvoking() const {
    return world()->invocations().IsPending(*this);
}
bool Behaviour::IsInvoking(std::string_view method) const {
    return world()->invocations().IsPending(*this, method);
}

}  // namespace engine
