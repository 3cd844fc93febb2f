/*
 * Keeps one process-wide settings object; a reset overwrites it in place, so references stay
 * valid.
 */
#include "engine/core/ProjectSettings.h"

namespace engine {

ProjectSettings& ProjectSettings::Current() {
    static ProjectSettings settings;
    return settings;
}

void ProjectSettings::Reset() {
    Current() = ProjectSettings();
}

}  // namespace engine
