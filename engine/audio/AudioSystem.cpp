/*
 * Keeps a list of pointers, not owned, to the sources now sounding, and once a frame gives each
 * the real time since the last frame.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world), lastDspTime_(world.time().realtimeSinceStartup) {
    sounding_.reserve(64);
}

void AudioSystem::BeginFrame() {
    const double now = world_.time().realtimeSinceStartup;
    const double elapsed = now - lastDspTime_;
    lastDspTime_ = now;
    // Index loop from the back: a source that ends removes itself.
    for (size_t i = sounding_.size(); i-- > 0;) {
        // If advancing index 2 of three sources removes two of them, the size is 1 and index 1
        // must be skipped.
        if (i < sounding_.size()) {
            sounding_[i]->Advance(elapsed, now);
        }
    }
}

void AudioSystem::OnWorldShutdown() {
    sounding_.clear();
}

void AudioSystem::Add(AudioSource& source) {
    // A source listed twice would advance twice per frame.
    if (std::find(sounding_.begin(), sounding_.end(), &source) == sounding_.end()) {
        sounding_.push_back(&source);
    }
}

void AudioSystem::Remove(AudioSource& source) {
    auto found = std::find(sounding_.begin(), sounding_.end(), &source);
    if (found != sounding_.end()) {
        sounding_.erase(found);
    }
}

}  // namespace engine
