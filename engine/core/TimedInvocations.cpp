/*
 * Calls methods by name on behaviours after a delay, once or repeatedly. Add resolves the name and
 * queues an entry, and RunDue calls those whose time has come. Cancelling only flags an entry;
 * RunDue erases flagged entries after its loop, so methods it calls may add or cancel freely while
 * it walks by index.
 */
#include "engine/core/TimedInvocations.h"

#include <algorithm>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace engine {

namespace {

// Absorbs rounding in the summed times: an entry due at 2.0 runs at 1.9999995 instead of waiting
// another frame.
constexpr double cTimeTolerance = 1e-6;

}  // namespace

void TimedInvocations::Add(Behaviour& target, std::string_view method, float delay, float repeatRate) {
    // Only methods without an argument can be found, and a wrong name is reported here, not when
    // the call falls due.
    const MethodInfo* info = target.type().FindMethod(method, ArgKind::None);
    if (info == nullptr) {
        Debug::LogError("Trying to Invoke method: " + target.type().name + "." + std::string(method) +
                            " couldn't be called.",
                        &target);
        return;
    }
    Entry entry;
    entry.target.Set(&target);
    entry.method = info;
    // A negative delay counts as 0.
    entry.due = time_.time + std::max(0.0f, delay);
    entry.repeatRate = repeatRate;
    entry.frame = time_.frameCount;
    entries_.push_back(std::move(entry));
}

void TimedInvocations::Cancel(const Behaviour& target) {
    for (Entry& entry : entries_) {
        if (entry.target.GetObject() == &target) {
            entry.cancelled = true;
        }
    }
}

void TimedInvocations::Cancel(const Behaviour& target, std::string_view method) {
    for (Entry& entry : entries_) {
        if (entry.target.GetObject() == &target && entry.method->name == method) {
            entry.cancelled = true;
        }
    }
}

bool TimedInvocations::IsPending(const Behaviour& target) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return !entry.cancelled && entry.target.GetObject() == &target;
    });
}

bool TimedInvocations::IsPending(const Behaviour& target, std::string_view method) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return !entry.cancelled && entry.target.GetObject() == &target && entry.method->name == method;
    });
}

void TimedInvocations::RunDue() {
    // Entries added by the called methods lie beyond this count and are first looked at in the
    // next run.
    const size_t count = entries_.size();
    bool finishedAny = false;
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled || !entries_[i].target.IsLive()) {
            entries_[i].cancelled = true;
            finishedAny = true;
            continue;
        }
        // Delay 0 means the next frame, never the frame of the call.
        if (entries_[i].frame >= time_.frameCount || time_.time + cTimeTolerance < entries_[i].due) {
            continue;
        }
        auto* target = static_cast<Component*>(entries_[i].target.GetObject());
        const MethodInfo* method = entries_[i].method;
        // The entry is updated before the call, so inside its own method a one-shot is no longer
        // pending, and a repeating one can cancel itself.
        if (entries_[i].repeatRate > 0.0f) {
            // Advancing from the due time rather than the current time keeps the rhythm. With due
            // 1.0 and rate 0.1, a run at 1.35 calls once and sets due to 1.1; later runs catch up
            // one call at a time.
            entries_[i].due += entries_[i].repeatRate;
        } else {
            entries_[i].cancelled = true;
            finishedAny = true;
        }
        method->call(*target, MethodArg{});
    }
    if (finishedAny) {
        std::erase_if(entries_, [](const Entry& entry) { return entry.cancelled; });
    }
}

}  // namespace engine
