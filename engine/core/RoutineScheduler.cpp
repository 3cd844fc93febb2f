/*
 * Runs routines on behalf of behaviours, each in a reusable slot whose generation tells current
 * handles from stale ones. Starting a routine takes over its coroutine frame and runs it at once
 * to its first wait. Timed, conditional and phase waits are filed in one of three lists, and the
 * matching phase pass resumes those that are due. A routine awaiting another is in no list: the
 * target records it as its waiter and resumes it on completion. A routine that is executing is
 * only marked when stopped, and its frame is destroyed after control returns to the scheduler.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Float frame times summed in double drift by a few ulps; a wait that is due within this margin is due.
constexpr double cTimeTolerance = 1e-6;

}  // namespace

RoutineScheduler::RoutineScheduler(const TimeState& time) : time_(time) {
    // Slot 0 stays empty, so index 0 can mean no routine.
    slots_.emplace_back();
}

// Awaited children were released into slots of their own, so destroying a parent's frame does not
// destroy a child's as well.
RoutineScheduler::~RoutineScheduler() {
    for (auto& slot : slots_) {
        if (slot && slot->handle) {
            slot->handle.destroy();
        }
    }
}

RoutineState* RoutineScheduler::Lookup(uint32_t index, uint32_t generation) const {
    if (index == 0 || index >= slots_.size()) {
        return nullptr;
    }
    RoutineState* state = slots_[index].get();
    // A freed slot keeps its state object with an empty handle, and a reused one has a newer
    // generation; both checks are needed to reject an old handle.
    return state != nullptr && state->handle && state->generation == generation ? state : nullptr;
}

Coroutine RoutineScheduler::Start(Behaviour& owner, Routine routine, std::string_view name) {
    if (!routine.IsValid()) {
        return {};
    }
    // On refusal the unstarted frame is destroyed along with the routine parameter.
    if (owner.IsRemoved() || !owner.gameObject()->activeInHierarchy()) {
        Debug::LogError(
            "Coroutine couldn't be started because the game object '" + owner.name() + "' is inactive!",
            &owner);
        return {};
    }
    uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<RoutineState>());
    }
    if (!slots_[index]) {
        slots_[index] = std::make_unique<RoutineState>();
    }
    // The state lives on the heap, so this reference survives slots_ growing when the routine
    // starts others while it runs.
    RoutineState& state = *slots_[index];
    state.scheduler = this;
    state.handle = routine.Release();
    state.handle.promise().state = &state;
    state.owner.Set(&owner);
    state.ownerBehaviour = &owner;
    state.name = std::string(name);
    state.index = index;
    state.running = false;
    state.cancelled = false;
    state.waiter = {};
    ++owner.routineCount_;
    // Taken before the first run: a routine that finishes inside Resume advances the generation,
    // and a handle read afterwards would match the slot's next user.
    const Coroutine handle{index, state.generation};
    Resume(state);
    return handle;
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.running = true;
    state.handle.resume();
    state.running = false;
    // Stopping a running routine only marks it, so the state still belongs to the same routine
    // here.
    if (state.cancelled || state.handle.done()) {
        Finish(state, state.handle.done() && !state.cancelled);
    }
}

void RoutineScheduler::Finish(RoutineState& state, bool completed) {
    // Copied first, because the fields are cleared and the slot freed before the waiter is
    // resumed.
    const Coroutine waiter = state.waiter;
    // ownerBehaviour is a raw pointer, so it is followed only while the checked reference says the
    // owner is live.
    if (state.owner.IsLive()) {
        --state.ownerBehaviour->routineCount_;
    }
    state.handle.destroy();
    state.handle = {};
    state.ownerBehaviour = nullptr;
    state.owner.Reset();
    state.waiter = {};
    // Makes outstanding handles and any wait still queued for this routine stale; the list pass
    // drops such waits later.
    ++state.generation;
    freeSlots_.push_back(state.index);
    if (completed) {
        // Only completion wakes the waiter, not a stop. The parent may take over this slot at
        // once, so the state is not touched after this point.
        if (RoutineState* parent = Lookup(waiter); parent != nullptr && !parent->running) {
            Resume(*parent);
        }
    }
}

void RoutineScheduler::Stop(Coroutine routine) {
    RoutineState* state = Lookup(routine);
    if (state == nullptr) {
        return;
    }
    if (state->running) {
        // It is on the stack: it ends when it next suspends.
        state->cancelled = true;
    } else {
        Finish(*state, false);
    }
}

// Children started by an await have an empty name, so stopping their parent by its name leaves
// them running.
void RoutineScheduler::StopNamed(const Behaviour& owner, std::string_view name) {
    if (owner.routineCount_ == 0) {
        return;
    }
    for (size_t i = 1; i < slots_.size(); ++i) {
        RoutineState* state = slots_[i].get();
        if (state != nullptr && state->handle && state->ownerBehaviour == &owner && state->name == name) {
            Stop({state->index, state->generation});
        }
    }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    if (owner.routineCount_ == 0) {
        return;
    }
    for (size_t i = 1; i < slots_.size(); ++i) {
        RoutineState* state = slots_[i].get();
        if (state != nullptr && state->handle && state->ownerBehaviour == &owner) {
            Stop({state->index, state->generation});
        }
    }
}

bool RoutineScheduler::IsRunning(Coroutine routine) const {
    const RoutineState* state = Lookup(routine);
    // A cancelled routine reports as stopped even while it is still on the stack.
    return state != nullptr && !state->cancelled;
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const auto& state) {
        return state && state->handle && !state->cancelled;
    }));
}

void RoutineScheduler::Park(RoutineState& state, Routine::WaitRequest request) {
    Waiting waiting;
    waiting.index = state.index;
    waiting.generation = state.generation;
    waiting.kind = request.kind;
    waiting.seconds = request.seconds;
    waiting.frame = time_.frameCount;
    waiting.fixedStep = time_.fixedStepCount;
    // Must be the same clock that FrameReady later subtracts this value from.
    waiting.since = request.kind == Routine::WaitKind::Realtime ? time_.realtimeSinceStartup : time_.time;
    waiting.predicate = std::move(request.predicate);
    switch (request.kind) {
        case Routine::WaitKind::FixedUpdate:
            fixedPhase_.push_back(std::move(waiting));
            break;
        case Routine::WaitKind::EndOfFrame:
            endOfFramePhase_.push_back(std::move(waiting));
            break;
        // Plain frame, timed and predicate waits share one list, and FrameReady tells them apart.
        default:
            framePhase_.push_back(std::move(waiting));
            break;
    }
}

bool RoutineScheduler::StartChild(RoutineState& parent, Routine child) {
    if (!parent.owner.IsLive()) {
        return false;
    }
    const Coroutine started = Start(*parent.ownerBehaviour, std::move(child), {});
    RoutineState* childState = Lookup(started);
    // The child was refused or already finished during its first run, so the parent carries on
    // without suspending.
    if (childState == nullptr) {
        return false;
    }
    // Set only after Start returns: a child that ends during its first run has no waiter and
    // cannot resume a parent that is still executing.
    childState->waiter = {parent.index, parent.generation};
    return true;
}

bool RoutineScheduler::WaitFor(RoutineState& parent, Coroutine target) {
    RoutineState* targetState = Lookup(target);
    // A finished target, or the routine itself, would never wake this one, so the await falls
    // through.
    if (targetState == nullptr || targetState == &parent) {
        return false;
    }
    if (targetState->waiter) {
        Debug::LogWarning("A routine is already awaited by another; the earlier waiter is released.");
    }
    targetState->waiter = {parent.index, parent.generation};
    return true;
}

bool RoutineScheduler::FrameReady(const Waiting& waiting) const {
    // A wait filed during this frame is not due yet, so even a wait of 0 seconds lasts until the
    // next frame.
    if (waiting.frame >= time_.frameCount) {
        return false;
    }
    switch (waiting.kind) {
        case Routine::WaitKind::Seconds:
            // A wait of 0.5 begun at 2.0 is due at 2.4999995: 0.4999995 plus the tolerance of
            // 0.000001 passes 0.5.
            return time_.time - waiting.since + cTimeTolerance >= waiting.seconds;
        case Routine::WaitKind::Realtime:
            return time_.realtimeSinceStartup - waiting.since + cTimeTolerance >= waiting.seconds;
        case Routine::WaitKind::Until:
            // An empty predicate counts as satisfied, here and for While, so the routine does not
            // hang on it.
            return !waiting.predicate || waiting.predicate();
        case Routine::WaitKind::While:
            return !waiting.predicate || !waiting.predicate();
        default:
            return true;
    }
}

bool RoutineScheduler::FixedReady(const Waiting& waiting) const {
    // A wait filed at step count 7 is due once the count reaches 8.
    return time_.fixedStepCount > waiting.fixedStep;
}

bool RoutineScheduler::EndOfFrameReady(const Waiting&) const {
    // Being in the list is enough: the next end-of-frame pass takes the wait, even one filed
    // earlier in the same frame.
    return true;
}

void RoutineScheduler::ResumeList(std::vector<Waiting>& list,
                                  bool (RoutineScheduler::*ready)(const Waiting&) const) {
    // Only the waits present when the pass starts: a routine that waits again goes to a later pass.
    const size_t count = list.size();
    bool consumedAny = false;
    // Indexed rather than iterated, since a resumed routine may append to this list and reallocate
    // it.
    for (size_t i = 0; i < count; ++i) {
        if (list[i].index == 0) {
            continue;
        }
        RoutineState* state = Lookup(list[i].index, list[i].generation);
        if (state == nullptr || state->cancelled) {
            list[i].index = 0;
            consumedAny = true;
            continue;
        }
        if (state->running || !(this->*ready)(list[i])) {
            continue;
        }
        // Marked as used before resuming, so the old entry cannot fire again if the routine files
        // a new wait.
        list[i].index = 0;
        list[i].predicate = nullptr;
        consumedAny = true;
        // A predicate may have stopped it.
        if (Lookup(state->index, state->generation) == state) {
            Resume(*state);
        }
    }
    if (consumedAny) {
        // Erasing waits until the loop is over to keep indices steady, and preserves order, so
        // remaining waits are still visited in the order they were filed.
        std::erase_if(list, [](const Waiting& w) { return w.index == 0; });
    }
}

void RoutineScheduler::ResumeFramePhase() {
    ResumeList(framePhase_, &RoutineScheduler::FrameReady);
}
void RoutineScheduler::ResumeFixedPhase() {
    ResumeList(fixedPhase_, &RoutineScheduler::FixedReady);
}
void RoutineScheduler::ResumeEndOfFramePhase() {
    ResumeList(endOfFramePhase_, &RoutineScheduler::EndOfFrameReady);
}

}  // namespace engine
