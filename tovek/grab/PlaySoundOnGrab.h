#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "tovek/grab/GrabbableEvents.h"

namespace Tovek {

/// Plays a one-shot at the item when it is grabbed, through VRUtils.
class PlaySoundOnGrab : public GrabbableEvents {
public:
    engine::Ref<engine::AudioClip> SoundToPlay;
    /// 0..1.
    float Volume = 1.0f;
    /// Pitch factor bounds; both 1 leave the pitch at the time scale (spelled as scene files spell it).
    float RandomizePitchMinimun = 1.0f;
    float RandomizePitchMaximum = 1.0f;
    /// 0 flat, 1 fully positional.
    float SpatialBlend = 1.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnGrab(Grabber* grabber) override;
};

}  // namespace Tovek
