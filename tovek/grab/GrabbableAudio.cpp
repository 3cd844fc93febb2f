/*
 * Grab and release follow the same path: the clip is resolved first, then the VRUtils instance,
 * and the item's position at that moment goes out with the volume, blend and pitch bounds of that
 * event. A missing clip or instance skips only the sound, and the base hook still runs afterwards.
 */
#include "tovek/grab/GrabbableAudio.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "tovek/core/VRUtils.h"

namespace Tovek {

void GrabbableAudio::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("OnGrabClip", OnGrabClip);
    v.Field("OnReleaseClip", OnReleaseClip);
    v.Field("OnGrabVolume", OnGrabVolume);
    v.Field("OnReleaseVolume", OnReleaseVolume);
    v.Field("OnGrabRandomizePitchMinimun", OnGrabRandomizePitchMinimun);
    v.Field("OnGrabRandomizePitchMaximum", OnGrabRandomizePitchMaximum);
    v.Field("OnReleaseRandomizePitchMinimun", OnReleaseRandomizePitchMinimun);
    v.Field("OnReleaseRandomizePitchMaximum", OnReleaseRandomizePitchMaximum);
    v.Field("OnGrabSpatialBlend", OnGrabSpatialBlend);
    v.Field("OnReleaseSpatialBlend", OnReleaseSpatialBlend);
}

void GrabbableAudio::OnGrab(Grabber* grabber) {
    if (engine::AudioClip* clip = OnGrabClip.Get()) {
        if (VRUtils* utils = VRUtils::Instance()) {
            utils->PlaySpatialClipAt(clip, transform()->position(), OnGrabVolume, OnGrabSpatialBlend,
                                     OnGrabRandomizePitchMinimun, OnGrabRandomizePitchMaximum, 0.0f);
        }
    }
    // Kept outside the clip check so that thisGrabber is recorded for an item without a grab clip
    // too.
    GrabbableEvents::OnGrab(grabber);
}

void GrabbableAudio::OnRelease() {
    if (engine::AudioClip* clip = OnReleaseClip.Get()) {
        if (VRUtils* utils = VRUtils::Instance()) {
            // The position is read at the moment of release, so the call gets a fixed point and
            // not the moving item.
            utils->PlaySpatialClipAt(clip, transform()->position(), OnReleaseVolume, OnReleaseSpatialBlend,
                                     OnReleaseRandomizePitchMinimun, OnReleaseRandomizePitchMaximum, 0.0f);
        }
    }
    GrabbableEvents::OnRelease();
}

}  // namespace Tovek
