/*
 * Logs a message with the object's name, then destroys the whole object, not just this component.
 */
#include "tovek/core/DestroyIfPlayMode.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Tovek {

void DestroyIfPlayMode::Start() {
    engine::Debug::Log(
        name() + " is only meant for editing and should not exist while the game runs; destroying it.", this);
    engine::Destroy(gameObject());
}

}  // namespace Tovek
