#pragma once

namespace engine {

class TypeRegistry;

/// Registers the audio components and the clip loaders (".clip.json" records and ".wav" files).
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
