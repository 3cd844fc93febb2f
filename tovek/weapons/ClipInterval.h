#pragma once

#include <optional>

namespace engine {
class AudioSource;
}  // namespace engine

namespace Tovek {

/// Plays the stretch of `source`'s clip from `fromSeconds` to `toSeconds`, cutting off whatever it
/// was playing, at a pitch that follows the time scale. With `volume` the source takes it first.
/// Nothing without a source.
void PlayClipInterval(engine::AudioSource* source, float fromSeconds, float toSeconds,
                      std::optional<float> volume = std::nullopt);

}  // namespace Tovek
