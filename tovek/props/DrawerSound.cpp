/*
 * Compares each incoming drawer value with two independent thresholds, using one flag per sound to
 * play it once per crossing.
 */
#include "tovek/props/DrawerSound.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "tovek/core/VRUtils.h"

namespace Tovek {

void DrawerSound::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("DrawerOpenSound", DrawerOpenSound);
    v.Field("DrawerOpenValue", DrawerOpenValue);
    v.Field("DrawerCloseSound", DrawerCloseSound);
    v.Field("DrawerCloseValue", DrawerCloseValue);
}

void DrawerSound::Play(engine::AudioClip* clip) {
    if (VRUtils* utils = VRUtils::Instance()) {
        utils->PlaySpatialClipAt(clip, transform()->position(), 1.0f, 1.0f, 0.0f);
    }
}

void DrawerSound::OnDrawerUpdate(float value) {
    // With the defaults, falling from 85 to 75 plays the open sound, and rising from 15 to 25
    // plays the close sound. A value exactly on a threshold neither plays nor re-arms.
    if (value < DrawerOpenValue && !playedOpenSound && DrawerOpenSound) {
        Play(DrawerOpenSound.Get());
        playedOpenSound = true;
    }
    if (value > DrawerOpenValue) {
        playedOpenSound = false;
    }
    if (value > DrawerCloseValue && !playedCloseSound && DrawerCloseSound) {
        Play(DrawerCloseSound.Get());
        playedCloseSound = true;
    }
    if (value < DrawerCloseValue) {
        playedCloseSound = false;
    }
}

}  // namespace Tovek
