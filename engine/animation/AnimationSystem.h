#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class Animator;

/// Runs every enabled animator's IK passes after Update and the frame's routines, in creation order.
class AnimationSystem final : public WorldSystem {
public:
    explicit AnimationSystem(World& world);

    void AnimationPass() override;
    void OnWorldShutdown() override;

private:
    friend class Animator;
    // Animators add themselves on enable and leave on disable, so these never dangle.
    void Add(Animator& animator);
    void Remove(Animator& animator);

    std::vector<Animator*> animators_;
    // Removals during a pass null the slot; the list is compacted after it.
    bool running_ = false;
    bool hasHoles_ = false;
};

}  // namespace engine
