/*
 * Logs a message only while the caller's flag is false, then sets that flag.
 */
#include "tovek/props/WarnOnce.h"

#include "engine/core/Debug.h"

namespace Tovek {

void WarnOnce(bool& reported, std::string_view message, const engine::Object* context) {
    if (!reported) {
        engine::Debug::LogWarning(message, context);
        reported = true;
    }
}

}  // namespace Tovek
