/*
 * Keeps the list of enabled animators and runs their IK passes each time AnimationPass() is
 * called. The running_ flag splits list edits into two kinds. Between passes Add() and Remove()
 * change the vector directly, while during a pass they leave existing slots where they are,
 * because the loop holds an index into it.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"

namespace engine {

AnimationSystem::AnimationSystem(World&) {
    animators_.reserve(16);
}

void AnimationSystem::AnimationPass() {
    running_ = true;
    // Index loop: an IK handler may enable another animator, which joins at the end.
    for (size_t i = 0; i < animators_.size(); ++i) {
        if (Animator* animator = animators_[i]) {
            animator->RunIKPass();
        }
    }
    running_ = false;
    if (hasHoles_) {
        animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
        hasHoles_ = false;
    }
}

void AnimationSystem::OnWorldShutdown() {
    animators_.clear();
}

void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) != animators_.end()) {
        return;
    }
    // Inserting in the middle here would shift slots under the loop's index, so one animator could
    // run twice and the new one could be passed over.
    if (running_) {
        animators_.push_back(&animator);
        return;
    }
    auto at = std::upper_bound(animators_.begin(), animators_.end(), &animator,
                               [](const Animator* a, const Animator* b) {
                                   return b != nullptr && a->creationIndex() < b->creationIndex();
                               });
    animators_.insert(at, &animator);
}

void AnimationSystem::Remove(Animator& animator) {
    auto found = std::find(animators_.begin(), animators_.end(), &animator);
    if (found == animators_.end()) {
        return;
    }
    if (running_) {
        *found = nullptr;
        hasHoles_ = true;
    } else {
        animators_.erase(found);
    }
}

}  // namespace engine
