#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
struct MethodInfo;
struct TimeState;

/// Methods called by name after a delay (Invoke) or repeatedly (InvokeRepeating).
class TimedInvocations {
public:
    explicit TimedInvocations(const TimeState& time) : time_(time) {}

    /// An unknown method is logged and nothing is scheduled.
    void Add(Behaviour& target, std::string_view method, float delay, float repeatRate);
    void Cancel(const Behaviour& target);
    void Cancel(const Behaviour& target, std::string_view method);
    bool IsPending(const Behaviour& target) const;
    bool IsPending(const Behaviour& target, std::string_view method) const;
    /// Runs what is due this frame (in the Update phase).
    void RunDue();

private:
    struct Entry {
        RefBase target;
        const MethodInfo* method = nullptr;
        double due = 0.0;
        float repeatRate = -1.0f;
        int frame = 0;
        bool cancelled = false;
    };

    const TimeState& time_;
    std::vector<Entry> entries_;
};

}  // namespace engine
