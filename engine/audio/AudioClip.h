#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

/// A sound asset. Only its timing is kept: no samples are decoded, since nothing is heard.
/// Clips are compared by identity.
class AudioClip final : public Object {
public:
    /// `length` in seconds; negative or non-finite lengths become 0.
    static std::unique_ptr<AudioClip> Create(std::string name, float length, int frequency = 44100,
                                             int channels = 1);

    /// Seconds.
    float length() const { return length_; }
    /// Samples per second.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    /// Sample frames: length × frequency.
    int samples() const;

    /// A ".clip.json" record: {"length": seconds, "frequency": hz, "channels": n}. Null after one log line.
    static std::unique_ptr<AudioClip> LoadRecord(const std::filesystem::path& file);
    /// A RIFF/WAVE file: the length comes from the data chunk and the format chunk. Null after one log line.
    static std::unique_ptr<AudioClip> LoadWave(const std::filesystem::path& file);

private:
    AudioClip() = default;

    float length_ = 0.0f;
    int frequency_ = 44100;
    int channels_ = 1;
};

}  // namespace engine
