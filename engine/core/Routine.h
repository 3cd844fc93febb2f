#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace engine {

class Behaviour;
class RoutineScheduler;
struct RoutineState;

/// Handle to a started routine; StopCoroutine takes it. Empty, finished and stopped handles are inert.
struct Coroutine {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsRunning() const;
    explicit operator bool() const { return index != 0; }
};

/// Waits a routine may co_await. Every wait ends no earlier than the next frame unless it says otherwise.
struct NextFrame {};
/// Ends on the first frame whose game time since the wait began is at least `seconds`.
struct WaitForSeconds {
    float seconds = 0.0f;
};
/// Like WaitForSeconds on real (unscaled, unclamped) time.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
/// Resumes after this frame's before-render pass (or the next frame's, when already past it).
struct WaitForEndOfFrame {};
/// Resumes after the next physics step and its callbacks.
struct WaitForFixedUpdate {};
/// Tested each frame after Update, from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

/// A resumable routine: a C++20 coroutine started with Behaviour::StartCoroutine. It runs
/// synchronously to its first wait inside the starting call, then resumes in the frame phase of
/// each wait. Awaiting another Routine starts it on the same behaviour and waits for its end.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : uint8_t { Frame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until, While, Child };

    struct WaitRequest {
        WaitKind kind = WaitKind::Frame;
        float seconds = 0.0f;
        std::function<bool()> predicate;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    /// A routine never started is destroyed with its handle.
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle_); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

struct Routine::promise_type {
    RoutineState* state = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
        RoutineState* state;
        WaitRequest request;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        RoutineState* state;
        Routine child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<>);
        void await_resume() const noexcept {}
    };
    struct HandleAwaiter {
        RoutineState* state;
        Coroutine target;
        bool await_ready() const noexcept { return !target.IsRunning(); }
        bool await_suspend(std::coroutine_handle<>);
        void await_resume() const noexcept {}
    };

    WaitAwaiter await_transform(NextFrame) { return {state, {WaitKind::Frame, 0.0f, {}}}; }
    WaitAwaiter await_transform(WaitForSeconds w) { return {state, {WaitKind::Seconds, w.seconds, {}}}; }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) {
        return {state, {WaitKind::Realtime, w.seconds, {}}};
    }
    WaitAwaiter await_transform(WaitForEndOfFrame) { return {state, {WaitKind::EndOfFrame, 0.0f, {}}}; }
    WaitAwaiter await_transform(WaitForFixedUpdate) { return {state, {WaitKind::FixedUpdate, 0.0f, {}}}; }
    WaitAwaiter await_transform(WaitUntil w) {
        return {state, {WaitKind::Until, 0.0f, std::move(w.predicate)}};
    }
    WaitAwaiter await_transform(WaitWhile w) {
        return {state, {WaitKind::While, 0.0f, std::move(w.predicate)}};
    }
    ChildAwaiter await_transform(Routine child) { return {state, std::move(child)}; }
    HandleAwaiter await_transform(Coroutine target) { return {state, target}; }
};

}  // namespace engine
