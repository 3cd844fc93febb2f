#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Marks an avatar root whose animation rig is rebuilt on request (after its bones change).
/// Nothing is evaluated: the rebuild is recorded for the components and tests that ask for it.
class AnimationRig final : public Component {
public:
    static constexpr bool cDisallowMultiple = true;

    void Build() { ++buildCount_; }
    int buildCount() const { return buildCount_; }

private:
    // Run-time state
    int buildCount_ = 0;
};

}  // namespace engine
