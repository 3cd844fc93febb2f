/*
 * Simulates playback as a state machine (stopped, scheduled, playing) with a list of one-shots
 * counted down beside it. The clip-starting calls meet in Begin, which fixes the clip and start
 * position and writes a record; Advance then moves the position on until the clip or its scheduled
 * end is reached. A source stays registered with the AudioSystem while it has something pending or
 * sounding, so code that changes the state or the one-shots must be followed by
 * UpdateRegistration.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace engine {

namespace {

// Frame times are floats summed in double; a clip due to end within this margin has ended.
constexpr double cEndTolerance = 1e-6;

// The setters pass their current value as the fallback, so NaN or infinity leaves a setting
// unchanged.
float ClampFinite(float value, float lo, float hi, float fallback) {
    return std::isfinite(value) ? Math::Clamp(value, lo, hi) : fallback;
}

}  // namespace

void AudioSource::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("clip", clip);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
    v.Field("mute", mute);
    v.Field("minDistance", minDistance);
    v.Field("maxDistance", maxDistance);
    v.Field("priority", priority);
    v.Field("volume", volume_);
    v.Field("pitch", pitch_);
    v.Field("spatialBlend", spatialBlend_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = ClampFinite(volume, 0.0f, 1.0f, volume_);
}
void AudioSource::SetPitch(float pitch) {
    pitch_ = ClampFinite(pitch, -3.0f, 3.0f, pitch_);
}
void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = ClampFinite(blend, 0.0f, 1.0f, spatialBlend_);
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) {
        Debug::LogWarning("AudioSource time must be a finite number of seconds.", this);
        return;
    }
    // Limits the seek by the clip in progress, because `clip` may have been reassigned since it
    // started. With no clip at all the position becomes 0.
    const AudioClip* current = state_ != State::Stopped && playingClip_ ? playingClip_.Get() : clip.Get();
    const double length = current != nullptr ? current->length() : 0.0;
    position_ = std::clamp(static_cast<double>(seconds), 0.0, length);
    seekPending_ = true;
}

bool AudioSource::isPlaying() const {
    return !paused_ && (state_ != State::Stopped || !oneShots_.empty());
}

AudioSystem* AudioSource::system() const {
    return world() != nullptr ? &world()->GetSystem<AudioSystem>() : nullptr;
}

void AudioSource::Play() {
    Begin(AudioEventKind::Play, AudioSettings::dspTime());
}

void AudioSource::PlayDelayed(float delay) {
    // A negative or non-finite delay counts as 0, and Begin then plays at once.
    PlayScheduled(AudioSettings::dspTime() + (std::isfinite(delay) ? std::max(delay, 0.0f) : 0.0f));
}

void AudioSource::PlayScheduled(double dspTime) {
    Begin(AudioEventKind::PlayScheduled, dspTime);
}

void AudioSource::SetScheduledEndTime(double dspTime) {
    // Call this after starting the clip, since Begin clears the end time.
    scheduledEnd_ = std::isfinite(dspTime) ? dspTime : -1.0;
}

void AudioSource::Begin(AudioEventKind kind, double startDsp) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source", this);
        return;
    }
    if (!clip) {
        return;
    }
    const double length = clip->length();
    // A source playing at 3 s restarts from 0, but after SetTime(2) it starts from 2. In other
    // states the position is kept, clamped because it may have been set for a longer clip.
    const bool restart = state_ == State::Playing && !seekPending_;
    position_ = restart ? 0.0 : std::clamp(position_, 0.0, length);
    seekPending_ = false;
    paused_ = false;
    // Held apart from `clip`, so assigning a new clip does not alter the sound in progress.
    playingClip_ = clip;
    scheduledEnd_ = -1.0;
    const double now = AudioSettings::dspTime();
    // A scheduled time that has already passed plays at once, though the record still carries the
    // requested time.
    state_ = kind == AudioEventKind::PlayScheduled && startDsp > now ? State::Scheduled : State::Playing;
    scheduledStart_ = startDsp;
    Record(kind, clip.Get(), volume_, static_cast<float>(position_),
           kind == AudioEventKind::PlayScheduled ? startDsp : now, false);
    UpdateRegistration();
}

void AudioSource::PlayOneShot(AudioClip* oneShotClip, float volumeScale) {
    if (oneShotClip == nullptr) {
        Debug::LogWarning("PlayOneShot was called with a null AudioClip.", this);
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source", this);
        return;
    }
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f;
    // Each call adds its own entry, so a clip can overlap itself, and the main clip's state is
    // untouched.
    oneShots_.push_back({Ref<AudioClip>(oneShotClip), oneShotClip->length()});
    Record(AudioEventKind::PlayOneShot, oneShotClip, volume_ * scale, 0.0f, AudioSettings::dspTime(), true);
    UpdateRegistration();
}

void AudioSource::Stop() {
    // Taken before the reset below, so stopping an idle source, as OnDisable may do, records
    // nothing.
    const bool wasSounding = state_ != State::Stopped || !oneShots_.empty();
    state_ = State::Stopped;
    paused_ = false;
    seekPending_ = false;
    position_ = 0.0;
    scheduledEnd_ = -1.0;
    oneShots_.clear();
    if (wasSounding) {
        Record(AudioEventKind::Stop, playingClip_.Get(), volume_, 0.0f, AudioSettings::dspTime(), false);
    }
    UpdateRegistration();
}

void AudioSource::Pause() {
    // An idle source stays unpaused; otherwise a later PlayOneShot would be held, as it does not
    // clear the flag.
    paused_ = state_ != State::Stopped || !oneShots_.empty();
}
void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayClipAtPoint(AudioClip* pointClip, const Vector3& position, float volume) {
    if (pointClip == nullptr || World::Current() == nullptr || World::Current()->IsQuitting()) {
        return;
    }
    GameObject* object = GameObject::Create("One shot audio");
    object->transform()->SetPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    // Set after AddComponent, so an OnEnable run during that call finds no clip and the start is
    // left to Begin.
    source->clip = pointClip;
    source->SetSpatialBlend(1.0f);
    source->SetVolume(volume);
    source->Begin(AudioEventKind::PlayClipAtPoint, AudioSettings::dspTime());
    // Game seconds that span the clip's real length; a frozen time scale still lets it go.
    Destroy(object, pointClip->length() * std::max(Time::timeScale(), 0.01f));
}

void AudioSource::Record(AudioEventKind kind, const AudioClip* playedClip, float playedVolume,
                         float startTime, double dsp, bool oneShot) {
    AudioSystem* audio = system();
    if (audio == nullptr) {
        return;
    }
    AudioEvent event;
    event.kind = kind;
    event.clip = Ref<AudioClip>(const_cast<AudioClip*>(playedClip));
    // Stop can pass null when only one-shots have played on this source.
    event.clipName = playedClip != nullptr ? playedClip->name() : std::string();
    event.source = this;
    event.objectName = name();
    event.position = transform()->position();
    event.volume = playedVolume;
    event.pitch = pitch_;
    event.spatialBlend = spatialBlend_;
    event.time = startTime;
    event.dspTime = dsp;
    event.oneShot = oneShot;
    audio->recorder().Add(std::move(event));
}

void AudioSource::Advance(double elapsed, double now) {
    // A scheduled start or end that passes during a pause takes effect on the first call after
    // UnPause.
    if (paused_) {
        return;
    }
    const double speed = std::fabs(static_cast<double>(pitch_));
    // Walks backwards because a finished entry is overwritten by the last one, which has already
    // been updated. The order of one-shots is not kept.
    for (size_t i = oneShots_.size(); i-- > 0;) {
        oneShots_[i].remaining -= elapsed * speed;
        if (oneShots_[i].remaining <= cEndTolerance || !oneShots_[i].clip) {
            oneShots_[i] = std::move(oneShots_.back());
            oneShots_.pop_back();
        }
    }
    if (state_ == State::Scheduled && now + cEndTolerance >= scheduledStart_) {
        state_ = State::Playing;
        // Only the part of the frame after the scheduled start counts.
        elapsed = std::min(elapsed, now - scheduledStart_);
    }
    if (state_ == State::Playing) {
        if (!playingClip_) {
            EndClip();
        } else {
            const double length = playingClip_->length();
            position_ += std::max(elapsed, 0.0) * speed;
            if (loop) {
                // The overshoot carries over: 2.1 s into a 2 s loop continues at 0.1. Length 0 is
                // kept away from fmod, which would return NaN.
                position_ = length > 0.0 ? std::fmod(position_, length) : 0.0;
            } else if (position_ + cEndTolerance >= length) {
                EndClip();
            }
        }
        // Applies to loops as well, and at pitch 0, where the position never reaches the end.
        if (state_ == State::Playing && scheduledEnd_ >= 0.0 && now + cEndTolerance >= scheduledEnd_) {
            EndClip();
        }
    }
    UpdateRegistration();
}

// Unlike Stop, this leaves the one-shots running and writes no record.
void AudioSource::EndClip() {
    state_ = State::Stopped;
    position_ = 0.0;
    scheduledEnd_ = -1.0;
}

void AudioSource::UpdateRegistration() {
    const bool wanted = state_ != State::Stopped || !oneShots_.empty();
    if (wanted == registered_) {
        return;
    }
    if (AudioSystem* audio = system()) {
        if (wanted) {
            audio->Add(*this);
        } else {
            audio->Remove(*this);
        }
        // Changed only once a system was reached, so without a world the next call tries again.
        registered_ = wanted;
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    state_ = State::Stopped;
    oneShots_.clear();
    // Must come after the clearing, because it decides from the state and the one-shots whether to
    // unregister.
    UpdateRegistration();
}

}  // namespace engine
