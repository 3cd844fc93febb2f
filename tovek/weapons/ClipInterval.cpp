/*
 * Plays a bounded stretch of a source's clip by seeking, starting it and scheduling its stop.
 */
#include "tovek/weapons/ClipInterval.h"

#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace Tovek {

void PlayClipInterval(engine::AudioSource* source, float fromSeconds, float toSeconds,
                      std::optional<float> volume) {
    if (source == nullptr) {
        return;
    }
    if (source->isPlaying()) {
        source->Stop();
    }
    source->SetPitch(engine::Time::timeScale());
    source->SetTime(fromSeconds);
    if (volume) {
        source->SetVolume(*volume);
    }
    source->Play();
    // The end is an absolute time on the audio clock: from 0.2 to 0.5 stops 0.3 seconds from now.
    source->SetScheduledEndTime(engine::AudioSettings::dspTime() + (toSeconds - fromSeconds));
}

}  // namespace Tovek
