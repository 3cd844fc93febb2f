#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UiAssets.h"

namespace Tovek {

/// Shared services: positional one-shot sounds, and log lines written to the engine log and to an
/// optional in-world panel whose lines are coloured by severity and whose repeats are counted.
/// A scene singleton reached through Instance().
class VRUtils : public engine::Behaviour {
public:
    /// The stored instance, else the first found in the scene, else one created on a new object
    /// named "VRUtils". Null only while the world is quitting (or has none).
    static VRUtils* Instance();

    /// Font of the panel lines; null uses the UI's default font.
    engine::Ref<engine::Font> DebugFont;
    engine::Color LogTextColor{0.0f, 1.0f, 1.0f, 1.0f};
    engine::Color WarnTextColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Color ErrTextColor{1.0f, 0.0f, 0.0f, 1.0f};
    /// Parent of the panel lines; without it only the engine log is written.
    engine::Ref<engine::Transform> DebugTextHolder;
    /// The last message written to the panel.
    std::string LastDebugMsg;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Log(const std::string& message);
    void Warn(const std::string& message);
    void Error(const std::string& message);
    /// Adds a panel line, or counts a repeat of the last message on its line.
    void VRDebugLog(const std::string& message, const engine::Color& color);
    /// Removes the oldest lines beyond the most the panel keeps.
    void CullDebugPanel();

    /// Plays `clip` once at `position` (metres, world) on a temporary object; pitch is the time scale
    /// plus a random offset within ±randomizePitch. Null for a null clip.
    engine::AudioSource* PlaySpatialClipAt(engine::AudioClip* clip, const engine::Vector3& position,
                                           float volume, float spatialBlend, float randomizePitch);
    /// As above; with randomizePitch 0 and a pitch range other than [1, 1] the time scale is
    /// multiplied by a random value in [minPitch, maxPitch].
    engine::AudioSource* PlaySpatialClipAt(engine::AudioClip* clip, const engine::Vector3& position,
                                           float volume, float spatialBlend, float minPitch, float maxPitch,
                                           float randomizePitch);

    void Awake() override;

private:
    // Run-time state
    static engine::Ref<VRUtils> instance;
    float MaxDebugLines = 10.0f;
    int repeatCount = 0;
};

}  // namespace Tovek
