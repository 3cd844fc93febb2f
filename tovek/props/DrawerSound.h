#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tovek {

/// Open and close sounds of a drawer fed its percentage (a slider's or lever's, by a scene event);
/// each sound plays once and re-arms when the value passes back over its threshold.
class DrawerSound : public engine::Behaviour {
public:
    engine::Ref<engine::AudioClip> DrawerOpenSound;
    /// Percentage below which the open sound plays.
    float DrawerOpenValue = 80.0f;
    engine::Ref<engine::AudioClip> DrawerCloseSound;
    /// Percentage above which the close sound plays.
    float DrawerCloseValue = 20.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnDrawerUpdate(float value);

private:
    void Play(engine::AudioClip* clip);

    // Run-time state
    bool playedOpenSound = false;
    bool playedCloseSound = false;
};

}  // namespace Tovek
