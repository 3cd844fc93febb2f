#include "tovek/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tovek/ui/UITrigger.h"

namespace Tovek {

void RegisterUiTypes(engine::TypeRegistry& registry) {
    registry.Register<UITrigger>("UITrigger");
}

}  // namespace Tovek
