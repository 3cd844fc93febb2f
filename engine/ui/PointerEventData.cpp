/*
 * Finds the camera behind a pointer's hit by asking the raycaster stored in that hit, with null
 * when there is none.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystem.h"

namespace engine {

BaseEventData::BaseEventData(EventSystem* system) : eventSystem(system) {}

Camera* PointerEventData::enterEventCamera() const {
    const BaseRaycaster* module = pointerCurrentRaycast.module.Get();
    return module != nullptr ? module->eventCamera() : nullptr;
}

// Slider measures its drags with this camera, even after the pointer moves over something else.
Camera* PointerEventData::pressEventCamera() const {
    const BaseRaycaster* module = pointerPressRaycast.module.Get();
    return module != nullptr ? module->eventCamera() : nullptr;
}

}  // namespace engine
