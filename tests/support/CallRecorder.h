#pragma once

#include <string>
#include <vector>

namespace engine::testing {

/// Collects named events in the order they happen.
struct CallRecorder {
    std::vector<std::string> calls;

    void Add(std::string call) { calls.push_back(std::move(call)); }
    int Count(const std::string& call) const {
        int count = 0;
        for (const auto& c : calls) {
            count += c == call ? 1 : 0;
        }
        return count;
    }
    void Clear() { calls.clear(); }
};

}  // namespace engine::testing
