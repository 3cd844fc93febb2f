/*
 * Reads the clock from the current world on each call and stores nothing.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/core/World.h"

namespace engine {

double AudioSettings::dspTime() {
    const World* world = World::Current();
    return world != nullptr ? world->time().realtimeSinceStartup : 0.0;
}

}  // namespace engine
