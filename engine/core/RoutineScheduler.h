#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
struct TimeState;

struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle handle;
    RefBase owner;
    Behaviour* ownerBehaviour = nullptr;
    std::string name;
    uint32_t index = 0;
    uint32_t generation = 0;
    bool running = false;
    bool cancelled = false;
    // The routine awaiting this one's end.
    Coroutine waiter;
};

/// Runs the world's routines: starts them, parks them on their waits and resumes them in the
/// frame phase each wait belongs to, in the order the waits were registered.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    Coroutine Start(Behaviour& owner, Routine routine, std::string_view name);
    void Stop(Coroutine routine);
    void StopNamed(const Behaviour& owner, std::string_view name);
    void StopAll(const Behaviour& owner);
    bool IsRunning(Coroutine routine) const;
    int RunningCount() const;

    /// After Update: frame, seconds, real-time and predicate waits.
    void ResumeFramePhase();
    /// After each physics step's callbacks.
    void ResumeFixedPhase();
    /// After before-render.
    void ResumeEndOfFramePhase();

    /// Called by a routine's awaiters.
    void Park(RoutineState& state, Routine::WaitRequest request);
    /// Starts `child` on the parent's owner; true when the parent must wait for it.
    bool StartChild(RoutineState& parent, Routine child);
    bool WaitFor(RoutineState& parent, Coroutine target);

private:
    struct Waiting {
        uint32_t index = 0;
        uint32_t generation = 0;
        Routine::WaitKind kind = Routine::WaitKind::Frame;
        double since = 0.0;
        float seconds = 0.0f;
        int frame = 0;
        uint64_t fixedStep = 0;
        std::function<bool()> predicate;
    };

    RoutineState* Lookup(uint32_t index, uint32_t generation) const;
    RoutineState* Lookup(Coroutine routine) const { return Lookup(routine.index, routine.generation); }
    void Resume(RoutineState& state);
    /// Frees the routine; a completed one resumes the routine awaiting it.
    void Finish(RoutineState& state, bool completed);
    void ResumeList(std::vector<Waiting>& list, bool (RoutineScheduler::*ready)(const Waiting&) const);
    bool FrameReady(const Waiting& waiting) const;
    bool FixedReady(const Waiting& waiting) const;
    bool EndOfFrameReady(const Waiting& waiting) const;

    const TimeState& time_;
    std::vector<std::unique_ptr<RoutineState>> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Waiting> framePhase_;
    std::vector<Waiting> fixedPhase_;
    std::vector<Waiting> endOfFramePhase_;
    int endOfFramePassFrame_ = -1;
};

}  // namespace engine
