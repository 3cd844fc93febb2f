/*
 * Links the coroutine language hooks to the scheduler. Each await passes its wait, child or target
 * on through the promise's state pointer, which the scheduler sets before the first resume.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

bool Coroutine::IsRunning() const {
    World* world = World::Current();
    return index != 0 && world != nullptr && world->routines().IsRunning(*this);
}

// Once this returns, the routine reaches its final suspend and counts as completed, so a routine
// awaiting it still continues.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        Debug::LogError(std::string("A routine stopped on an exception: ") + error.what());
    } catch (...) {
        Debug::LogError("A routine stopped on an exception.");
    }
}

void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    state->scheduler->Park(*state, std::move(request));
}

// False means there is nothing to wait for, and the awaiting routine continues without suspending.
bool Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<>) {
    return state->scheduler->StartChild(*state, std::move(child));
}

bool Routine::promise_type::HandleAwaiter::await_suspend(std::coroutine_handle<>) {
    return state->scheduler->WaitFor(*state, target);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The handle owns the coroutine frame, so the old one is destroyed before being replaced.
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

}  // namespace engine
