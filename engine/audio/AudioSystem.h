#pragma once

#include <vector>

#include "engine/audio/AudioRecorder.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class AudioSource;

/// Advances every sounding source by the real frame time at the start of each frame, and keeps
/// the world's audio record.
class AudioSystem final : public WorldSystem {
public:
    explicit AudioSystem(World& world);

    AudioRecorder& recorder() { return recorder_; }
    const AudioRecorder& recorder() const { return recorder_; }

    void BeginFrame() override;
    void OnWorldShutdown() override;

private:
    friend class AudioSource;
    // Sources add themselves when they start sounding and leave when they stop, are disabled or
    // destroyed, so these pointers never outlive their source.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);

    World& world_;
    AudioRecorder recorder_;
    std::vector<AudioSource*> sounding_;
    double lastDspTime_ = 0.0;
};

}  // namespace engine
