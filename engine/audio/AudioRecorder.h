#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;
class AudioSource;

enum class AudioEventKind { Play = 0, PlayOneShot = 1, PlayScheduled = 2, Stop = 3, PlayClipAtPoint = 4 };

/// One playback call as it would have been heard.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    Ref<AudioClip> clip;
    /// Kept as text too, so a record stays readable after the clip is gone.
    std::string clipName;
    Ref<AudioSource> source;
    std::string objectName;
    /// World position of the source when the call was made.
    Vector3 position;
    float volume = 1.0f;
    float pitch = 1.0f;
    float spatialBlend = 0.0f;
    /// Playback position (s) the sound starts from.
    float time = 0.0f;
    /// Audio clock (s) of the call; for scheduled plays, the start time.
    double dspTime = 0.0;
    bool oneShot = false;
};

/// What the world's audio sources played, in call order. Tests and the headless run read it.
class AudioRecorder {
public:
    const std::vector<AudioEvent>& events() const { return events_; }
    int Count(AudioEventKind kind) const;
    /// Plays, one-shots and point plays of the clip with this name.
    int CountPlays(const std::string& clipName) const;
    const AudioEvent* Last() const { return events_.empty() ? nullptr : &events_.back(); }
    void Clear() { events_.clear(); }
    void Add(AudioEvent event) { events_.push_back(std::move(event)); }

private:
    std::vector<AudioEvent> events_;
};

}  // namespace engine
