/*
 * Registers nothing; the cast only marks the parameter as used.
 */
#include "engine/xr/XrTypes.h"

namespace engine {

void RegisterXrTypes(TypeRegistry& registry) {
    static_cast<void>(registry);
}

}  // namespace engine
