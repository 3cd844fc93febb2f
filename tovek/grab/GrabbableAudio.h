#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "tovek/grab/GrabbableEvents.h"

namespace Tovek {

/// Plays a one-shot at the item when it is grabbed and when it is let go, through VRUtils.
class GrabbableAudio : public GrabbableEvents {
public:
    engine::Ref<engine::AudioClip> OnGrabClip;
    engine::Ref<engine::AudioClip> OnReleaseClip;
    /// 0..1.
    float OnGrabVolume = 1.0f;
    float OnReleaseVolume = 1.0f;
    /// Pitch factor bounds; both 1 leave the pitch at the time scale (spelled as scene files spell them).
    float OnGrabRandomizePitchMinimun = 1.0f;
    float OnGrabRandomizePitchMaximum = 1.0f;
    float OnReleaseRandomizePitchMinimun = 1.0f;
    float OnReleaseRandomizePitchMaximum = 1.0f;
    /// 0 flat, 1 fully positional.
    float OnGrabSpatialBlend = 1.0f;
    float OnReleaseSpatialBlend = 1.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;
};

}  // namespace Tovek
