/*
 * Answers the item's grab event by asking the shared VRUtils for a one-shot at the item's current
 * position, then passes the event on to the base class.
 */
#include "tovek/grab/PlaySoundOnGrab.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "tovek/core/VRUtils.h"

namespace Tovek {

void PlaySoundOnGrab::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("SoundToPlay", SoundToPlay);
    v.Field("Volume", Volume);
    v.Field("RandomizePitchMinimun", RandomizePitchMinimun);
    v.Field("RandomizePitchMaximum", RandomizePitchMaximum);
    v.Field("SpatialBlend", SpatialBlend);
}

void PlaySoundOnGrab::OnGrab(Grabber* grabber) {
    // A missing clip or VRUtils instance only skips the sound; the base handler below still runs.
    if (engine::AudioClip* clip = SoundToPlay.Get()) {
        if (VRUtils* utils = VRUtils::Instance()) {
            utils->PlaySpatialClipAt(clip, transform()->position(), Volume, SpatialBlend,
                                     RandomizePitchMinimun, RandomizePitchMaximum, 0.0f);
        }
    }
    GrabbableEvents::OnGrab(grabber);
}

}  // namespace Tovek
