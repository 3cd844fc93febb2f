#pragma once

#include <array>
#include <cstddef>
#include <map>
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

/// What the world's audio sources played, in call order. Tests and the headless run read it. The
/// records are the recent ones only, so a long run stays flat in memory; the counts cover every
/// call since the start or the last Clear.
class AudioRecorder {
public:
    /// At least this many of the latest records are kept, and at most twice as many.
    static constexpr std::size_t cKeptEvents = 1000;

    /// The latest records, oldest first.
    const std::vector<AudioEvent>& events() const { return events_; }
    int Count(AudioEventKind kind) const { return kindCounts_[static_cast<std::size_t>(kind)]; }
    /// Plays, one-shots and point plays of the clip with this name.
    int CountPlays(const std::string& clipName) const;
    /// Every call recorded.
    long long total() const { return total_; }
    const AudioEvent* Last() const { return events_.empty() ? nullptr : &events_.back(); }
    void Clear();
    void Add(AudioEvent event);

private:
    std::vector<AudioEvent> events_;
    std::array<int, 5> kindCounts_{};
    std::map<std::string, int, std::less<>> plays_;
    long long total_ = 0;
};

}  // namespace engine
