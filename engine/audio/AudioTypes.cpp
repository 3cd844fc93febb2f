/*
 * Ties the audio component types and their script-callable methods to names, and two file endings
 * to the functions that load a clip.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetTypes.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    // The strings are lookup keys apart from the C++ names, so renaming a method here breaks
    // callers that use the old string.
    registry.Register<AudioSource>("AudioSource")
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("PlayDelayed", &AudioSource::PlayDelayed)
        .Method("SetVolume", &AudioSource::SetVolume)
        .Method("SetPitch", &AudioSource::SetPitch);
    registry.Register<AudioListener>("AudioListener");
    // Of the two AudioClip entries, AssetTypes::Find can return only this one, as it is added
    // first.
    AssetTypes::Register<AudioClip>(".clip.json",
                                    [](const std::filesystem::path& file) -> std::unique_ptr<Object> {
                                        return AudioClip::LoadRecord(file);
                                    });
    AssetTypes::Register<AudioClip>(".wav", [](const std::filesystem::path& file) -> std::unique_ptr<Object> {
        return AudioClip::LoadWave(file);
    });
}

}  // namespace engine
