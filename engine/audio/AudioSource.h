#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioSystem;

/// Plays clips on its object. Nothing is heard: playback advances by real time × |pitch| (the time
/// scale does not apply), so `isPlaying` ends when the clip would, and every call is recorded in
/// the world's AudioSystem. Deactivating or destroying the object stops it.
class AudioSource final : public Behaviour {
public:
    /// The clip Play starts; PlayOneShot leaves it unchanged.
    Ref<AudioClip> clip;
    /// Wrap at the end instead of stopping.
    bool loop = false;
    /// Start the clip whenever the source is enabled (on an active object).
    bool playOnAwake = true;
    /// Still plays (and is recorded), silently.
    bool mute = false;
    /// Metres; stored for spatial sources.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    /// 0 (highest) to 256.
    int priority = 128;

    /// [0, 1].
    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// [-3, 3]; playback runs at |pitch| speed and 0 holds it.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    /// 0 (2D) to 1 (fully 3D).
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);

    /// Playback position of the clip in seconds; 0 after a stop. Setting it seeks, and the next
    /// Play starts there.
    float time() const { return static_cast<float>(position_); }
    void SetTime(float seconds);

    /// True while the clip or a one-shot sounds, or a scheduled start is pending; false while paused.
    bool isPlaying() const;

    /// Starts `clip` from `time` (0 after a stop); restarts a playing source from the beginning
    /// unless `time` was set since. A disabled source logs a warning and does nothing.
    void Play();
    /// Starts `clip` after `delay` real seconds.
    void PlayDelayed(float delay);
    /// Starts `clip` at the audio-clock time (AudioSettings::dspTime).
    void PlayScheduled(double dspTime);
    /// Ends playback at the audio-clock time.
    void SetScheduledEndTime(double dspTime);
    /// Plays a clip over whatever sounds, at volume × volumeScale. A null clip logs a warning.
    void PlayOneShot(AudioClip* oneShotClip, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot; `time` returns to 0.
    void Stop();
    void Pause();
    void UnPause();

    /// Makes an object "One shot audio" at `position` with a fully 3D source playing the clip, and
    /// destroys it once the clip has played (length real seconds). A null clip does nothing.
    static void PlayClipAtPoint(AudioClip* pointClip, const Vector3& position, float volume = 1.0f);

    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    enum class State { Stopped, Scheduled, Playing };
    struct OneShot {
        Ref<AudioClip> clip;
        // Clip seconds left to play.
        double remaining = 0.0;
    };

    void Begin(AudioEventKind kind, double startDsp);
    void Record(AudioEventKind kind, const AudioClip* playedClip, float playedVolume, float startTime,
                double dsp, bool oneShot);
    void Advance(double elapsed, double now);
    void EndClip();
    void UpdateRegistration();
    AudioSystem* system() const;

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;

    // Run-time state
    State state_ = State::Stopped;
    bool paused_ = false;
    bool seekPending_ = false;
    bool registered_ = false;
    double position_ = 0.0;
    double scheduledStart_ = 0.0;
    // Negative: no scheduled end.
    double scheduledEnd_ = -1.0;
    Ref<AudioClip> playingClip_;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
