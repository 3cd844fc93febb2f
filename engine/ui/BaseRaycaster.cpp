/*
 * Puts a raycaster on its world's UiSystem list while it is enabled, where EventSystem::RaycastAll
 * finds it.
 */
#include "engine/ui/BaseRaycaster.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void BaseRaycaster::OnEnable() {
    world()->GetSystem<UiSystem>().Add(*this);
}

void BaseRaycaster::OnDisable() {
    world()->GetSystem<UiSystem>().Remove(*this);
}

}  // namespace engine
